// The memory-waveform window's bitmap export, print and preview. Minimal form until the
// output commands are built.
#include "memwave/memwave_window.h"

void frmOpenWaveform::FlatBttn4_Click()
{
}

void frmOpenWaveform::cmdPrint_Click()
{
}

void frmOpenWaveform::cmdPreview_Click()
{
}
