// The memory-waveform window's cursor overlay. Minimal form until the overlay is built: it
// only shows the picture.
#include "memwave/memwave_window.h"

void frmOpenWaveform::DrawCursorOverlay()
{
    MemoryWavePic->update();
}

void frmOpenWaveform::DisplayCursorM()
{
}
