// The memory-waveform window's cursor overlay. A pass copies the picture into the overlay
// objects the waveform windows use as well, clamps and draws the cursors and their read-outs
// there, and puts the copy back in one piece.
#include "memwave/memwave_readouts.h"
#include "memwave/memwave_window.h"
#include "waveform/cursor_overlay.h"
#include "waveform/cursor_readouts.h"
#include "waveform/wave_canvas.h"

#include <QPainter>

void frmOpenWaveform::DrawCursorOverlay()
{
    const MemWaveRecord* record = Record();
    QImage& picture = MemoryWavePic->Picture;
    if (record == nullptr || picture.isNull()) {
        MemoryWavePic->update();
        return;
    }
    CreateCursorDC(picture, record->ColorMode);
    {
        WaveCanvas canvas(*CursorOverlay.OverlayDC);
        DrawCursorLines(canvas, Cursors, record->Alternation, ZoomFactor);
    }
    DisplayCursorM();
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, *CursorOverlay.OverlayDC);
    painter.end();
    FreeCursorDC();
    MemoryWavePic->update();
}

void frmOpenWaveform::DisplayCursorM()
{
    const MemWaveRecord* record = Record();
    if (record == nullptr || !CursorOverlay.OverlayDC)
        return;
    WaveCanvas canvas(*CursorOverlay.OverlayDC);
    DrawReadouts(canvas, MemWaveReadouts(Cursors, *record, ZoomFactor));
}
