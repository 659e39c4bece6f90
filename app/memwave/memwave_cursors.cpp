// The memory-waveform window's cursors and mouse dragging. Minimal form until the cursors
// are built: the two check boxes switch the cursors and redraw.
#include "memwave/memwave_window.h"

#include <QCheckBox>

void frmOpenWaveform::ChkCursorX_Click()
{
    CursorXOn = ChkCursorX->isChecked();
    RedrawMemoryView();
}

void frmOpenWaveform::ChkCursorY_Click()
{
    CursorYOn = ChkCursorY->isChecked();
    RedrawMemoryView();
}

void frmOpenWaveform::MemoryWavePic_MouseDown(QPointF)
{
}

void frmOpenWaveform::MemoryWavePic_MouseMove(QPointF)
{
}

void frmOpenWaveform::MemoryWavePic_MouseUp(QPointF)
{
}

void frmOpenWaveform::ScaleCursorYForSplit(bool, bool)
{
}

void frmOpenWaveform::HitTestTraces(float, float)
{
}
