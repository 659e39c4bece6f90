// The memory-waveform window's bitmap export, print and preview. Print and preview draw the
// picture at zoom 2 (700 x 500 pixels) with the cursors where they stand on the screen,
// scaled to that size, so that the printed read-outs equal the window's; the window then
// comes back at its own zoom, and its resize scales the cursors back.
#include "memwave/memwave_window.h"
#include "waveform/picture_output.h"

#include <QPointer>

namespace {

constexpr double PrintZoom = 2.0;
constexpr int PrintWidth = 700;
constexpr int PrintHeight = 500;

void PrintMemoryWave(frmOpenWaveform& window, PrintCommand command)
{
    const double zoom = window.ZoomFactor;
    window.ZoomFactor = PrintZoom;
    window.MemoryWavePic->resize(PrintWidth, PrintHeight);
    RescaleCursors(window.Cursors, window.LastPicWidth, window.LastPicHeight, PrintWidth, PrintHeight);
    window.LastPicWidth = PrintWidth;
    window.LastPicHeight = PrintHeight;
    if (!window.SetupPending) {
        window.DrawScrGrid();
        window.DrawOSC();
        window.DrawCursorOverlay();
    }
    const QPointer<frmOpenWaveform> alive(&window);
    PrintPicture(&window, window.MemoryWavePic->Picture, ReportMemWave, command);
    // The print's boxes let events run: the window may have closed meanwhile.
    if (!alive)
        return;
    window.MemoryWavePic->Picture = QImage();
    window.ZoomFactor = zoom;
    window.Form_Resize();
}

} // namespace

void frmOpenWaveform::FlatBttn4_Click()
{
    ExportPicture(this, MemoryWavePic->Picture);
}

void frmOpenWaveform::cmdPrint_Click()
{
    PrintMemoryWave(*this, PrintCommand::Print);
}

void frmOpenWaveform::cmdPreview_Click()
{
    PrintMemoryWave(*this, PrintCommand::Preview);
}
