// The memory-waveform window's layout and value boxes. Minimal form until the layout is
// built: the picture takes its size from the zoom inside the picture area, and the value bar
// stays as designed.
#include "memwave/memwave_window.h"

void frmOpenWaveform::Form_Resize()
{
    MemoryWavePic->move(0, 0);
    if (SetupPending)
        return;
    MemoryWavePic->resize(static_cast<int>(ZoomFactor * 350), static_cast<int>(ZoomFactor * 250));
    RedrawMemoryView();
}

void frmOpenWaveform::LayoutValueBar()
{
    FillValueBoxes();
}

void frmOpenWaveform::FillValueBoxes()
{
}
