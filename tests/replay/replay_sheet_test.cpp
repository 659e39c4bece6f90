// Record-replay windows in the data sheet: a sheet saved and opened again brings the windows
// back with their frames and without their record files, captions naming the file; removing
// a window moves the later one down a slot.
#include "replay_fixture.h"

#include "common/frame_hooks.h"
#include "common/trace_colours.h"
#include "datasheet/data_sheet_registry.h"
#include "datasheet/sheet_commands.h"
#include "datasheet/sheet_window_kinds.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace {

int Count(const QImage& picture, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

class ReplaySheet : public ReplayWindowTest {
protected:
    // Opens `sheet`, answering the question whether to save the sheet in place with No.
    void OpenWithoutSaving(const QString& sheet)
    {
        answerer.QueueAnswers({QMessageBox::No});
        OpenDataSheet(sheet);
        ASSERT_EQ(SheetFileName, sheet);
    }
};

TEST_F(ReplaySheet, ASavedSheetReopensItsReplayWindowsFromTheirFrames)
{
    frmRecordPlay* first = AddWindow();
    frmRecordPlay* second = AddWindow();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const QString record = WriteRecord(QStringLiteral("kept.rcd"), 30);
    Open(first, record);
    first->SliderFrame->setValue(12);
    const QString sheet = folder.filePath(QStringLiteral("sheet.vnl"));
    ASSERT_TRUE(WriteDataSheetFile(sheet));
    EXPECT_EQ(ReplayWin[0].Status, ReplayPaused);
    // The record file is not needed to show the frames again.
    QFile::remove(record);

    OpenWithoutSaving(sheet);
    ASSERT_EQ(ReplayWinCount, 2);
    frmRecordPlay* back = frmReplayWin[0];
    ASSERT_NE(back, nullptr);
    back->Timer1_Timer();
    EXPECT_EQ(back->windowTitle(), QStringLiteral("Record0  (") + record + QLatin1Char(')'));
    ASSERT_NE(ReplayWin[0].SheetNode, nullptr);
    EXPECT_EQ(ReplayWin[0].SheetNode->text(0), QStringLiteral("Record0"));
    EXPECT_EQ(back->SliderFrame->maximum(), 30);
    EXPECT_EQ(back->SliderFrame->value(), 12);
    EXPECT_FALSE(back->AresBtnPlay[1]->isEnabled());
    EXPECT_GT(Count(back->RecordWavePic->Picture, Ch1Colour), 300);
    EXPECT_FALSE(back->TimerInterval.isActive());
    QTest::mouseClick(back->AresBtnPlay[0], Qt::LeftButton);
    EXPECT_TRUE(back->TimerInterval.isActive());
    EXPECT_EQ(frmReplayWin[1]->windowTitle(), QStringLiteral("Record1"));

    // Removing the first window moves the second into its slot.
    frmReplayWin[1]->Timer1_Timer();
    delete ReplayWin[0].SheetNode;
    ReplayWin[0].SheetNode = nullptr;
    RemoveRecordForm(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ReplayWinCount, 1);
    EXPECT_EQ(ReplayWin[0].Name, QStringLiteral("Record1"));
    ASSERT_NE(frmReplayWin[0], nullptr);
    EXPECT_EQ(frmReplayWin[0]->Tag, QStringLiteral("0"));
    EXPECT_EQ(frmReplayWin[0]->windowTitle(), QStringLiteral("Record1"));
    EXPECT_TRUE(frmReplayWin[1].isNull());
    EXPECT_FALSE(ReplayWin[1].Started);
}

TEST_F(ReplaySheet, ARecordCountingMoreFramesThanItsBodyHoldsReplaysAndStoresOnlyThoseHeld)
{
    frmRecordPlay* w = AddWindow();
    ASSERT_NE(w, nullptr);
    // The header counts 32767 frames over a body of three.
    const QString record = WriteFile(QStringLiteral("promising.rcd"),
                                     RecordFileBytes(SampleHeader(32767), FramesBody(3, [](int k, int) { return 25 + k; })));
    Open(w, record);
    EXPECT_TRUE(TakeMessages().isEmpty());
    const ReplayWindowState& r = RecordOf(w);
    EXPECT_EQ(r.LastFrame, 3);
    EXPECT_EQ(w->SliderFrame->maximum(), 3);
    // The replay runs through the three frames and loops back to the first.
    for (const int frame : {2, 3, 1}) {
        w->TimerInterval_Timer();
        EXPECT_EQ(r.CurrentFrame, frame);
    }

    const QString sheet = folder.filePath(QStringLiteral("small.vnl"));
    ASSERT_TRUE(WriteDataSheetFile(sheet));
    // The three frames' rows and the lines around them, not 32767 frames of rows.
    EXPECT_LT(QFileInfo(sheet).size(), 3 * RecordFrameBytes * 5 + 1024);
    OpenWithoutSaving(sheet);
    ASSERT_EQ(ReplayWinCount, 1);
    const ReplayWindowState& back = ReplayWin[0];
    EXPECT_EQ(back.LastFrame, 3);
    ASSERT_EQ(back.Frames.size(), 3u * RecordFrameBytes + 1);
    EXPECT_EQ(back.Frames[2 * RecordFrameBytes], 3);
    frmReplayWin[0]->Timer1_Timer();
    EXPECT_EQ(frmReplayWin[0]->SliderFrame->maximum(), 3);
}

TEST_F(ReplaySheet, ASheetOpenedOverARunningReplayTakesTheStateItStored)
{
    frmRecordPlay* w = AddWindow();
    ASSERT_NE(w, nullptr);
    Open(w, WriteRecord(QStringLiteral("kept.rcd"), 30));
    QTest::mouseClick(w->AresBtnPlay[2], Qt::LeftButton);
    ASSERT_EQ(RecordOf(w).Status, ReplayStopped);
    const QString sheet = folder.filePath(QStringLiteral("stopped.vnl"));
    ASSERT_TRUE(WriteDataSheetFile(sheet));
    QTest::mouseClick(w->AresBtnPlay[0], Qt::LeftButton);
    ASSERT_TRUE(w->TimerInterval.isActive());

    // The running window closes, which pauses it; the record takes the stopped state of the
    // file and the closing's rest.
    OpenWithoutSaving(sheet);
    ASSERT_EQ(ReplayWinCount, 1);
    EXPECT_EQ(ReplayWin[0].Status, ReplayStopped);
    EXPECT_FALSE(ReplayWin[0].InUse);
    frmRecordPlay* back = frmReplayWin[0];
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back, w);
    back->Timer1_Timer();
    EXPECT_TRUE(ReplayWin[0].InUse);
    EXPECT_FALSE(back->TimerInterval.isActive());
    EXPECT_FALSE(back->AresBtnPlay[2]->isEnabled());
}
