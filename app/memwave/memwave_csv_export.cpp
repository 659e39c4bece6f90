// The memory-waveform window's CSV export. Minimal form until the export is built.
#include "memwave/memwave_window.h"

void frmOpenWaveform::FlatBttn3_Click()
{
}
