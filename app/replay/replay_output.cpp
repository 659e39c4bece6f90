// The replay window's frame picture handed out: saved as a bitmap at its on-screen size, or
// printed and previewed at 700 x 500 pixels. Each first pauses a running replay, which stays
// paused.
#include "replay/replay_drawing.h"
#include "replay/replay_window.h"

#include <QPainter>

namespace {

// The print picture's size; its plot area is then 650 x 450 and shows all 600 points.
constexpr int PrintWidth = 700;
constexpr int PrintHeight = 500;

} // namespace

void frmRecordPlay::FlatBttn1_Click()
{
    const ReplayWindowState* record = Record();
    if (record != nullptr && Replaying(*record))
        RecordReplayPause();
    ExportPicture(this, RecordWavePic->Picture);
}

void frmRecordPlay::PrintRecord(PrintCommand command)
{
    ReplayWindowState* record = Record();
    if (record == nullptr || !record->Started)
        return;
    if (Replaying(*record))
        RecordReplayPause();
    QImage picture(PrintWidth, PrintHeight, QImage::Format_RGB32);
    if (FirstTick) {
        // Before the set-up the picture holds what it held, on the print size.
        picture.fill(RecordBackground(record->ColorMode));
        QPainter(&picture).drawImage(0, 0, RecordWavePic->Picture);
    } else {
        ::DrawRecordFrame(picture, *record);
    }
    const QPointer<frmRecordPlay> alive(this);
    PrintPicture(this, picture, ReportRecord, command);
    if (alive)
        Form_Resize();
}
