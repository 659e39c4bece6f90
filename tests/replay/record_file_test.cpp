// The record file: the header's fields, the checks that refuse a file before anything is
// taken over, the rows clamped by the sample offset, the channel choice, the texts and the
// frame count; and the window's opening of a file with its messages.
#include "record_files.h"
#include "replay_fixture.h"

#include "common/frame_hooks.h"
#include "file_dialog_answer.h"
#include "replay/replay_window_texts.h"

#include <QFile>
#include <QFileDialog>
#include <QTest>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The samples run from 25 to 224, so with the default offset of 25 they become rows 0 to 199, the
// whole range a row can take, with nothing clamped.
QByteArray OneFrame()
{
    return FramesBody(1, [](int, int i) { return 25 + i % 200; });
}

// Writes the bytes to a file in a temporary folder and reads it back with `offset` as the sample
// offset. The folder is deleted on return, so the result has to hold everything by itself. The
// open is checked with EXPECT because ASSERT can only be used in functions that return void.
RecordFileRead ReadBytes(const QByteArray& bytes, std::uint8_t offset = 25)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("r.rcd"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes what QFile still buffers; the read below opens the path anew and could
    // otherwise find a shorter file.
    file.close();
    return ReadRecordFile(path, offset);
}

} // namespace

TEST(RecordFile, RefusesWhatIsNoWholeRecordAndReadsOnlyItsHead)
{
    // Each call starts from a fresh valid header and changes only what the case is about, over a
    // body of one whole frame, so a refusal can only come from that change.
    const auto with = [](auto change) {
        RecordFileHeader header = SampleHeader(1);
        change(header);
        return RecordFileBytes(header, OneFrame());
    };
    const QByteArray good = RecordFileBytes(SampleHeader(1), OneFrame());
    QByteArray badMagic = good;
    badMagic[0] = '\xBB';
    // Cutting the finished file is another fault than packing a short body: this one ends as
    // UtilityFail, while a complete file whose body lacks one byte of a frame ends as BadFormat.
    QByteArray cut = good.left(good.size() - 6);
    // One byte more than the buffer takes is enough for a refusal, whereas extra bytes behind a
    // good record are ignored.
    const QByteArray huge = RecordFileBytes(SampleHeader(1), QByteArray(RecordBufferBytes + 1, '\x40'));
    // The frame count is last minus first plus one. 5 to 4 gives 0 and is refused, -32768 to 32767
    // gives 65536 and is refused, and 0 to 32766 gives 32767 and is read, even though the body
    // holds a single frame.
    const struct {
        const char* name;
        QByteArray bytes;
        RecordFileOutcome outcome;
    } cases[] = {
        {"a valid record", good, RecordFileOutcome::Read},
        {"trailing bytes past the 2,000,001 read", good + QByteArray(2500000, '\x77'), RecordFileOutcome::Read},
        {"another magic", badMagic, RecordFileOutcome::BadFormat},
        {"the header alone", good.left(RecordHeaderBytes), RecordFileOutcome::UtilityFail},
        {"shorter than a header", good.left(10), RecordFileOutcome::UtilityFail},
        {"a cut stream", cut, RecordFileOutcome::UtilityFail},
        {"a body over 2,000,001 bytes", huge, RecordFileOutcome::UtilityFail},
        {"channel 1 without data", with([](RecordFileHeader& h) { h.Ch1On = 0; }), RecordFileOutcome::InvalidChannel},
        {"channel 2 without data",
         with([](RecordFileHeader& h) {
             // With the select at 1 the record is CH2's, so Ch2On is the flag that counts; CH1's
             // flag is left as it was.
             h.ChannelSelect = 1;
             h.Ch2On = 0;
         }),
         RecordFileOutcome::InvalidChannel},
        {"channel select 3", with([](RecordFileHeader& h) { h.ChannelSelect = 3; }), RecordFileOutcome::BadFormat},
        {"channel select -1", with([](RecordFileHeader& h) { h.ChannelSelect = -1; }), RecordFileOutcome::BadFormat},
        {"frames 5 to 4", with([](RecordFileHeader& h) { h.FirstFrame = 5, h.LastFrame = 4; }),
         RecordFileOutcome::BadFormat},
        {"frames -32768 to 32767",
         with([](RecordFileHeader& h) { h.FirstFrame = -32768, h.LastFrame = 32767; }), RecordFileOutcome::BadFormat},
        {"frames 0 to 32766", with([](RecordFileHeader& h) { h.FirstFrame = 0, h.LastFrame = 32766; }),
         RecordFileOutcome::Read},
        {"a body short of one frame", RecordFileBytes(SampleHeader(1), OneFrame().left(RecordFrameBytes - 1)),
         RecordFileOutcome::BadFormat},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadBytes(c.bytes).outcome, c.outcome) << c.name;

    // A file that cannot be opened has an outcome of its own and brings an error text, which the
    // window shows to the user.
    const RecordFileRead missing = ReadRecordFile(QStringLiteral("/nonexistent/r.rcd"), 25);
    EXPECT_EQ(missing.outcome, RecordFileOutcome::CannotRead);
    EXPECT_FALSE(missing.error.isEmpty());
    // A folder, a pipe or a device is no record file.
    EXPECT_EQ(ReadRecordFile(QStringLiteral("/tmp"), 25).outcome, RecordFileOutcome::BadFormat);
}

TEST(RecordFile, TakesTheChannelItsHeaderNames)
{
    // Select 0 means CH1 and 1 means CH2, whatever the choice says: the first two rows give a
    // choice that points the other way. Only select 2 lets the choice decide, 0 for CH1 and 7 for
    // CH2. The volts per division and the offset must come from the same channel.
    const struct {
        std::int32_t select;
        std::int32_t choice;
        const char* channel;
        const char* voltDiv;
        const char* offset;
    } cases[] = {
        {0, 7, "CH1", "200mV", "-400mV"},
        {1, 0, "CH2", "1.00V", "1.00V"},
        {2, 0, "CH1", "200mV", "-400mV"},
        {2, 7, "CH2", "1.00V", "1.00V"},
    };
    for (const auto& c : cases) {
        RecordFileHeader header = SampleHeader(1);
        header.ChannelSelect = c.select;
        header.ChannelChoice = c.choice;
        const RecordFileRead read = ReadBytes(RecordFileBytes(header, OneFrame()));
        ASSERT_EQ(read.outcome, RecordFileOutcome::Read) << c.select << c.choice;
        EXPECT_EQ(read.contents.Channel, QLatin1String(c.channel)) << c.select << c.choice;
        EXPECT_EQ(read.contents.VoltDivText, QLatin1String(c.voltDiv)) << c.select << c.choice;
        EXPECT_EQ(read.contents.OffsetText, QLatin1String(c.offset)) << c.select << c.choice;
    }
}

TEST(RecordFile, ClampsRowsByTheSampleOffsetAndCountsTheHeadersFramesThatTheBodyHolds)
{
    // Two frames' worth of samples, though the header below counts only one.
    QByteArray body(2048, '\x64');
    // The last byte is 255 and must be read as unsigned: as a signed char it would be -1 and land
    // on row 0 instead of 199.
    const char bytes[] = {0, 25, 124, '\xFF'};
    for (int i = 0; i < 4; ++i)
        body[i] = bytes[i];
    RecordFileHeader header = SampleHeader(1);
    // A range need not begin at 1: 5 to 5 is one frame, and the reader numbers it 1.
    header.FirstFrame = 5;
    header.LastFrame = 5;
    // Times are in picoseconds: 500,000,000 is 500 us, and the delay of -1,234,500,000 is -1.2345
    // ms.
    header.TimeDiv = 500000000;
    header.Delay = -1234500000;
    // A row is the byte less the offset, held within 0 to 199. With offset 25, byte 0 would be -25
    // and becomes 0, 124 becomes 99, and 255 would be 230 and becomes 199.
    for (const auto& [offset, rows] : {std::pair{25, std::array{0, 0, 99, 199}}, std::pair{0, std::array{0, 25, 124, 199}}}) {
        const RecordFileRead read = ReadBytes(RecordFileBytes(header, body), static_cast<std::uint8_t>(offset));
        ASSERT_EQ(read.outcome, RecordFileOutcome::Read);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(read.contents.Frames[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(i)]) << offset;
        // One element after the body's rows, always 0.
        ASSERT_EQ(read.contents.Frames.size(), 2049u);
        EXPECT_EQ(read.contents.Frames[2048], 0);
        // The header's count wins here, as the body holds two frames; all its rows are kept in
        // Frames nevertheless.
        EXPECT_EQ(read.contents.LastFrame, 1);
        EXPECT_EQ(read.contents.TimeDivText, QStringLiteral("500.0us"));
        EXPECT_EQ(read.contents.DelayText, QStringLiteral("-1.2345ms"));
    }
    // Three hundred frames counted over a body of two and a half: the two whole ones.
    header.FirstFrame = 1;
    header.LastFrame = 300;
    // Half a frame more must not count as a frame.
    body += QByteArray(RecordFrameBytes / 2, '\x64');
    EXPECT_EQ(ReadBytes(RecordFileBytes(header, body)).contents.LastFrame, 2);
    // With a body that holds them all, the header's 300 frames stand.
    body = FramesBody(300, [](int, int) { return 60; });
    EXPECT_EQ(ReadBytes(RecordFileBytes(header, body)).contents.LastFrame, 300);
}

// Gives the tests that go through the window their own suite name; the RecordFile tests above need
// no window.
class RecordOpen : public ReplayWindowTest {};

TEST_F(RecordOpen, StartsTheReplayOfAnOpenedFileAtFrameOne)
{
    frmRecordPlay* w = AddWindow();
    ASSERT_NE(w, nullptr);
    const QString path = WriteRecord(QStringLiteral("three hundred.rcd"), 300);
    Open(w, path);
    EXPECT_TRUE(TakeMessages().isEmpty());
    // A reference to the window's own state, so the checks after the second open see the new
    // file's values.
    const ReplayWindowState& r = RecordOf(w);
    EXPECT_TRUE(r.FileLoaded && r.Started);
    EXPECT_EQ(r.Status, ReplayPlaying);
    EXPECT_EQ(r.CurrentFrame, 1);
    EXPECT_EQ(r.LastFrame, 300);
    EXPECT_EQ(r.FilePath, path);
    EXPECT_TRUE(w->SliderFrame->isEnabled());
    EXPECT_EQ(w->SliderFrame->minimum(), 1);
    EXPECT_EQ(w->SliderFrame->maximum(), 300);
    EXPECT_EQ(w->SliderFrame->value(), 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Record0  (") + path + QLatin1Char(')'));
    EXPECT_FALSE(w->AresBtnPlay[0]->isEnabled());
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(w->AresBtnPlay[static_cast<std::size_t>(i)]->isEnabled()) << i;
    EXPECT_TRUE(w->TimerInterval.isActive());
    EXPECT_TRUE(SheetModified);

    // One frame: the slider rests disabled at 1 and the replay shows that frame.
    RecordFileHeader single = SampleHeader(1);
    // The slider must show 1 for this frame, not the 5 the header numbers it with.
    single.FirstFrame = single.LastFrame = 5;
    Open(w, WriteFile(QStringLiteral("single.rcd"), RecordFileBytes(single, FramesBody(1, [](int, int) { return 60; }))));
    EXPECT_EQ(r.LastFrame, 1);
    EXPECT_FALSE(w->SliderFrame->isEnabled());
    EXPECT_EQ(w->SliderFrame->value(), 1);
    EXPECT_EQ(r.Status, ReplayPlaying);
    // The next open proposes the file chosen last.
    Open(w, QString());
    // The empty path cancels the dialog, but the name it proposed has been noted by then.
    EXPECT_EQ(proposedName, QStringLiteral("single.rcd"));
}

TEST_F(RecordOpen, ARefusedFileLeavesTheWindowWholeWithItsMessage)
{
    frmRecordPlay* w = AddWindow();
    ASSERT_NE(w, nullptr);
    const QString path = WriteRecord(QStringLiteral("good.rcd"), 120);
    Open(w, path);
    ASSERT_TRUE(TakeMessages().isEmpty());
    // One tick by hand moves the replay to frame 2, so that a refused open which restarted it at
    // frame 1 would be noticed.
    w->TimerInterval_Timer();
    // A copy, unlike the reference taken in the loop below, so it keeps the rows from before the
    // refused opens.
    const ReplayWindowState before = RecordOf(w);
    const QString caption = w->windowTitle();
    // Opening the good file set this flag; it is cleared so that the check after the loop sees
    // only what the refused files did.
    SheetModified = false;

    // These files differ from the loaded one in channel, frame count and samples, so anything
    // taken over before the refusal would show in the checks.
    const auto with = [](auto change) {
        RecordFileHeader header = SampleHeader(40);
        header.ChannelSelect = 1;
        change(header);
        return RecordFileBytes(header, FramesBody(40, [](int, int) { return 90; }));
    };
    QByteArray badMagic = with([](RecordFileHeader&) {});
    badMagic[1] = 'A';
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"another magic", badMagic, "The file format is error!"},
        {"the header alone", with([](RecordFileHeader&) {}).left(RecordHeaderBytes), "File utility fail!"},
        {"no channel data", with([](RecordFileHeader& h) { h.Ch2On = 0; }), "The channel's data is invalid!"},
        {"channel select 5", with([](RecordFileHeader& h) { h.ChannelSelect = 5; }), "The file format is error!"},
        {"no frame", with([](RecordFileHeader& h) { h.LastFrame = 0; }), "The file format is error!"},
    };
    // The window is not reset between the cases: each refused file meets the state the previous
    // one left, which must still be that of the good record.
    for (const auto& c : cases) {
        Open(w, WriteFile(QStringLiteral("bad.rcd"), c.bytes));
        // Exactly one message for each file; taking it empties the list for the next case.
        EXPECT_EQ(TakeMessages(), QStringList{QLatin1String(c.message)}) << c.name;
        const ReplayWindowState& r = RecordOf(w);
        EXPECT_EQ(r.Frames, before.Frames) << c.name;
        EXPECT_EQ(r.Channel, QStringLiteral("CH1")) << c.name;
        EXPECT_EQ(r.LastFrame, 120) << c.name;
        EXPECT_EQ(r.CurrentFrame, 2) << c.name;
        EXPECT_EQ(r.FilePath, path) << c.name;
        EXPECT_EQ(r.Status, ReplayPlaying) << c.name;
        EXPECT_EQ(w->windowTitle(), caption) << c.name;
        EXPECT_EQ(w->SliderFrame->maximum(), 120) << c.name;
        EXPECT_TRUE(w->TimerInterval.isActive()) << c.name;
    }
    // Checked once after the loop, which covers all the cases, since nothing clears the flag in
    // between.
    EXPECT_FALSE(SheetModified);

    // A cancelled dialog changes nothing either, and the replay runs on.
    Open(w, QString());
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(RecordOf(w).CurrentFrame, 2);
    EXPECT_TRUE(w->TimerInterval.isActive());

    // A file gone between the dialog and the read: the system's reason in a warning box.
    const QString gone = WriteRecord(QStringLiteral("gone.rcd"), 3);
    // The file is removed only after the dialog has been answered with it, so the choice succeeds
    // and the read that follows fails.
    answerer.SetDialogHandler([gone](QDialog* dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(dialog))
            AnswerFileDialogWith(*files, gone);
        QFile::remove(gone);
    });
    QTest::mouseClick(w->cmdRun, Qt::LeftButton);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("No such file or directory"));
    // The record loaded first survives this failure too.
    EXPECT_EQ(RecordOf(w).LastFrame, 120);
}
