// The memory-waveform window in the sheet's frame: adding it and its limit, the deferred
// set-up that leaves the sheet as it was, the File button reading each kind of waveform file
// (and refusing the ones that are not), Reset, reopening from the browser and after a
// removal, the data sheet keeping the samples, and nothing sent to a connected instrument.
#include "sheet_fixture.h"

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "datasheet/add_windows.h"
#include "datasheet/sheet_commands.h"
#include "datasheet/sheet_window_kinds.h"
#include "file_dialog_answer.h"
#include "memwave/memwave_window.h"
#include "modal_answerer.h"
#include "simulated_instrument.h"
#include "wfm_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

namespace {

// Fixture for the cases below. Files are written to a temporary folder that is deleted with the
// fixture, and dialogs are answered by `answerer`, so no case waits for a user.
class MemWaveWindowTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // MemWave is global and outlives a test, so records left by an earlier case are wiped here
        // before the browser is loaded.
        MemWave.fill(MemWaveRecord{});
        // The handler captures `this` and reads `choice` only when a dialog appears, so one
        // handler serves every Open call. A dialog that is not a file dialog fails the test, and
        // the ASSERT then leaves just the handler.
        answerer.SetDialogHandler([this](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            dialogTitles.push_back(files->windowTitle());
            AnswerFileDialogWith(*files, choice);
        });
        LoadBrowser(1);
    }

    // Adds a window and waits for its set-up; null when none was added.
    frmOpenWaveform* AddWindow()
    {
        // New windows go to the end, so the count before the call is the index of the new slot.
        const int slot = MemWaveWinCount;
        FrameHooks.AddNewMemoryWaveForm();
        // The count goes up at once, but InUse is set only by the deferred set-up. qWaitFor runs
        // the event loop until then, and gives up after its time limit so that a set-up that never
        // comes yields null instead of a hang.
        if (MemWaveWinCount != slot + 1 || !QTest::qWaitFor([slot] { return MemWave[slot].InUse; }))
            return nullptr;
        return frmMemWave[slot];
    }
    QString Write(const char* name, const WfmFixture& file)
    {
        // Writing under a name used before replaces that file. The path is returned even if the
        // write failed; the failed EXPECT still marks the test.
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(file.WriteTo(path));
        return path;
    }
    // The File button, answered with `path` (empty: cancelled).
    void Open(frmOpenWaveform* window, const QString& path)
    {
        // Must be set before the click: the dialog is opened and answered while mouseClick is
        // still running, and the callers check the result right after it.
        choice = path;
        QTest::mouseClick(window->FlatBttn1, Qt::LeftButton);
    }

    QTemporaryDir folder;
    ModalAnswerer answerer;
    QString choice;
    std::vector<QString> dialogTitles;
};

// A record as a file left it before each case: its samples, settings, caption and flags.
void PutLoadedState(frmOpenWaveform* window, MemWaveRecord& record)
{
    // The values are markers that the cases do not produce themselves: no case has 77 points, and
    // no position gives row 99. Whatever still holds its marker afterwards was left alone by the
    // reader.
    record.HasData = true;
    record.FilePath = QStringLiteral("/earlier.wfm");
    record.TriggerMode = QStringLiteral("EDGE");
    // Points belongs to EDGE files, Ch1Points and Ch2Points to ALTERNATION files. All three get 77
    // so that a case can see that the reader left the other kind's fields as they were.
    record.Points = record.Ch1Points = record.Ch2Points = 77;
    record.SampleRate = 1e6f;
    record.TimeDiv = record.AltCh1TimeDiv = 3e-3;
    record.Ch1On = true;
    // Three entries is also a marker: a channel that is not read keeps an array of this size,
    // which the case with the CH1 enable byte of 2 relies on.
    record.Ch1Samples.Assign(3);
    record.Ch2Samples.Assign(3);
    record.LaSamples.Assign(3);
    record.Ch1Samples[0] = record.Ch2Samples[0] = record.LaSamples[0] = 7;
    record.ScreenParams.LaChannelRow.fill(99);
    window->setWindowTitle(QStringLiteral("earlier"));
}

struct ReaderCase {
    const char* name;
    // A function and not a finished fixture, so the blocks, up to about two million bytes, exist
    // only while their own case is being written.
    std::function<WfmFixture()> file;
    // Checks the record after a file that was read; null for a file that is refused.
    std::function<void(const MemWaveRecord&)> check;
    // The message box of a refused file.
    const char* message = "The file format is error!";
};

// Everything but the point count stays at the fixture's defaults: EDGE trigger, CH1 and CH2 on, LA
// off. The cases change only what they are about.
WfmFixture Edge(std::int32_t points)
{
    WfmFixture f;
    f.points = points;
    return f;
}

TEST_F(MemWaveWindowTest, TheFileButtonReadsEachKindOfFileAndRefusesTheOthersWhole)
{
    // A case with a check function must be read, one with nullptr must be refused. The accepted
    // and refused cases include pairs just inside and just outside a limit.
    const ReaderCase cases[] = {
        {"EDGE, 16384 points of CH1 and CH2",
         [] { return Edge(16384).FillBlocks(); },
         [](const MemWaveRecord& r) {
             EXPECT_EQ(r.TriggerMode, QStringLiteral("EDGE"));
             EXPECT_FALSE(r.Alternation);
             EXPECT_EQ(r.Points, 16384);
             // The arrays hold one entry more than the point count, 16384 + 1, and the extra one
             // is filled from whatever byte follows the block. The two checks of index 16384 below
             // show both outcomes.
             ASSERT_EQ(r.Ch1Samples.size(), 16385u);
             ASSERT_EQ(r.Ch2Samples.size(), 16385u);
             EXPECT_EQ(r.Ch1Samples[199], 199);
             EXPECT_EQ(r.Ch1Samples[16384], 50) << "one past the block: the first CH2 byte";
             EXPECT_EQ(r.Ch2Samples[0], 50);
             // The CH2 fill is a ramp that starts at 50 and wraps after 200 steps: 16383 % 200 is
             // 183, so the last point is 233, still within one byte.
             EXPECT_EQ(r.Ch2Samples[16383], 50 + 16383 % 200);
             EXPECT_EQ(r.Ch2Samples[16384], 0) << "past the file's end";
             EXPECT_EQ(r.Ch1Points, 77) << "the ALTERNATION fields stay";
             EXPECT_EQ(r.ScreenParams.Ch1Shown, 1);
             EXPECT_FALSE(r.LaOn);
         }},
        {"the same behind the older header",
         [] {
             WfmFixture f = Edge(16384).FillBlocks();
             f.older = true;
             f.laEnabled = 1;
             return f;
         },
         [](const MemWaveRecord& r) {
             EXPECT_EQ(r.TriggerMode, QStringLiteral("EDGE"));
             // Samples behind the older header come out 25 higher than the bytes in the file: 199
             // becomes 224, and the first CH2 byte 50 becomes 75. The extra entry past CH1 is
             // shifted too.
             EXPECT_EQ(r.Ch1Samples[199], 199 + 25);
             EXPECT_EQ(r.Ch1Samples[16384], 50 + 25);
             EXPECT_EQ(r.Ch2Samples[0], 50 + 25);
             EXPECT_FALSE(r.LaOn) << "the older header holds no LA";
             EXPECT_EQ(r.ScreenParams.LaShown, 0);
         }},
        {"ALTERNATION, 8192 and 4096 points, the LA byte ignored",
         [] {
             WfmFixture f = Edge(8192);
             // 4 is the trigger byte that selects ALTERNATION; the cases with 3 and 5 further down
             // pin its neighbours to EDGE. Here CH2 has its own point count, time scale, delay and
             // sample rate.
             f.triggerMode = 4;
             f.ch2Points = 4096;
             // Times are in picoseconds in the file and in seconds in the record: 2'000'000
             // becomes 2e-6, -500'000 becomes -5e-7 and 250'000 becomes 2.5e-7.
             f.ch2TimeScalePs = 2'000'000;
             f.ch2DelayPs = -500'000;
             f.ch2SampleRate = 5e7f;
             f.ch2CaptureDelayPs = 250'000;
             f.laEnabled = 1;
             return f.FillBlocks();
         },
         [](const MemWaveRecord& r) {
             EXPECT_EQ(r.TriggerMode, QStringLiteral("ALTERNATION"));
             EXPECT_TRUE(r.Alternation);
             EXPECT_EQ(r.Ch1Points, 8192);
             EXPECT_EQ(r.Ch2Points, 4096);
             EXPECT_EQ(r.Ch2Samples.size(), 4097u);
             // The CH2 block is found from the CH1 count, 8192, and not from its own 4096. With
             // the wrong count this entry would come from the middle of the CH1 block.
             EXPECT_EQ(r.Ch2Samples[0], 50) << "CH2 starts 8192 bytes after the header";
             EXPECT_EQ(r.Ch1Samples[8192], 50);
             EXPECT_DOUBLE_EQ(r.AltCh2TimeDiv, 2e-6);
             EXPECT_DOUBLE_EQ(r.AltCh2Delay, -5e-7);
             EXPECT_FLOAT_EQ(r.Ch2SampleRate, 5e7f);
             EXPECT_DOUBLE_EQ(r.FileDelay[2], 2.5e-7);
             EXPECT_FALSE(r.LaOn);
             EXPECT_EQ(r.ScreenParams.LaShown, 0);
             EXPECT_EQ(r.Points, 77) << "the EDGE fields stay";
             EXPECT_DOUBLE_EQ(r.TimeDiv, 3e-3);
         }},
        {"ALTERNATION behind the older header: its fields moved into place",
         [] {
             WfmFixture f = Edge(100);
             f.older = true;
             f.triggerMode = 4;
             f.ch2Points = 60;
             f.ch2TimeScalePs = 5'000'000;
             return f.FillBlocks();
         },
         [](const MemWaveRecord& r) {
             EXPECT_TRUE(r.Alternation);
             EXPECT_EQ(r.Ch2Points, 60);
             EXPECT_DOUBLE_EQ(r.AltCh2TimeDiv, 5e-6);
             // Ramp start 50, plus index 59, plus the 25 of the older header, makes 134. A CH2
             // block looked for at the wrong offset would give another value.
             EXPECT_EQ(r.Ch2Samples[59], 50 + 59 + 25);
         }},
        {"LA at 524288 points: two bytes a point, positions 0, 1 and 15",
         [] {
             // The last count with two LA bytes a point; the case after this one has a single
             // point more and drops to one byte.
             WfmFixture f = Edge(524288);
             f.ch2Enabled = 0;
             f.laEnabled = 1;
             f.laChannelPosition[0] = 0;
             f.laChannelPosition[1] = 1;
             f.laChannelPosition[2] = 15;
             f.laSelectedChannel = 5;
             // A negative value, so the check of Reserved72 also shows that the sign survives the
             // copy.
             f.laChannelMask = -21846;
             // The two bytes differ because they land in crossed order, 140 in Reserved108 and 141
             // in Reserved107. Equal values would hide a swap.
             f.laReserved140 = 140;
             f.laReserved141 = 141;
             return f.FillBlocks();
         },
         [](const MemWaveRecord& r) {
             EXPECT_TRUE(r.LaOn);
             EXPECT_EQ(r.ScreenParams.LaShown, 1);
             // The array is sized in bytes, 524288 * 2 + 1, while each entry takes a whole 16-bit
             // word. The words therefore fill only the first 524288 entries and the rest stays
             // zero, as the check of index 524288 shows.
             ASSERT_EQ(r.LaSamples.size(), 1'048'577u);
             EXPECT_EQ(r.LaSamples[1], 1);
             // The fill stores the low 16 bits of the word's index. For 524287 these are 0xFFFF,
             // which reads as -1 in a signed entry.
             EXPECT_EQ(r.LaSamples[524287], static_cast<std::int16_t>(524287 & 0xFFFF));
             EXPECT_EQ(r.LaSamples[524288], 0);
             // A row is 222 - 12 * position: position 0 gives 222, 1 gives 210 and 15 gives 222 -
             // 180 = 42.
             EXPECT_EQ(r.ScreenParams.LaChannelRow[0], 222);
             EXPECT_EQ(r.ScreenParams.LaChannelRow[1], 210);
             EXPECT_EQ(r.ScreenParams.LaChannelRow[2], 42);
             EXPECT_EQ(r.ScreenParams.LaSelectedChannel, 5);
             EXPECT_EQ(r.ScreenParams.Reserved72, -21846);
             EXPECT_EQ(r.ScreenParams.Reserved108, 140);
             EXPECT_EQ(r.ScreenParams.Reserved107, 141);
             EXPECT_EQ(r.SavedDisplay.LaChannelRow, r.ScreenParams.LaChannelRow) << "the backup was taken";
         }},
        {"LA at 524289 points: one byte a point",
         [] {
             WfmFixture f = Edge(524289);
             f.ch2Enabled = 0;
             f.laEnabled = 1;
             // The blocks must be filled first, as the last byte is then overwritten with a value
             // that can be recognised.
             f.FillBlocks();
             // The odd last byte is the low byte of a word of its own.
             f.laBlock.back() = 0x5A;
             return f;
         },
         [](const MemWaveRecord& r) {
             ASSERT_EQ(r.LaSamples.size(), 524'290u);
             // 524289 bytes make 262144 whole words and one odd byte. Index 262143 is the last
             // whole word, 262144 holds the odd byte with a zero high half, and from 262145 on
             // nothing was read.
             EXPECT_EQ(r.LaSamples[262143], static_cast<std::int16_t>(262143 & 0xFFFF));
             EXPECT_EQ(r.LaSamples[262144], 0x5A);
             EXPECT_EQ(r.LaSamples[262145], 0);
         }},
        {"a file shorter than its blocks reads zero past its end",
         [] {
             WfmFixture f = Edge(1000).FillBlocks();
             // The blocks are cut after filling while the header still claims 1000 points. Such a
             // file is accepted, with ten real CH1 samples and zeros for the rest.
             f.ch1Block.resize(10);
             f.ch2Block.clear();
             return f;
         },
         [](const MemWaveRecord& r) {
             EXPECT_EQ(r.Ch1Samples[9], 9);
             EXPECT_EQ(r.Ch1Samples[10], 0);
             EXPECT_EQ(r.Ch2Samples[999], 0);
             EXPECT_TRUE(r.Ch2On);
         }},
        {"trigger byte 3 is EDGE, a CH1 enable byte of 2 no CH1",
         [] {
             WfmFixture f = Edge(100);
             f.triggerMode = 3;
             f.ch1Enabled = 2;
             return f.FillBlocks();
         },
         [](const MemWaveRecord& r) {
             EXPECT_EQ(r.TriggerMode, QStringLiteral("EDGE"));
             EXPECT_FALSE(r.Ch1On);
             EXPECT_EQ(r.ScreenParams.Ch1Shown, 0);
             EXPECT_EQ(r.Ch1Samples.size(), 3u) << "CH1 keeps its old memory";
             // A channel that is off takes no room in the file, so the CH2 offset must leave out
             // the CH1 count even though the header still carries it.
             EXPECT_EQ(r.Ch2Samples[0], 50) << "CH2 starts at the header's end";
         }},
        {"trigger byte 5 is EDGE",
         [] {
             WfmFixture f = Edge(100);
             f.triggerMode = 5;
             return f.FillBlocks();
         },
         [](const MemWaveRecord& r) { EXPECT_FALSE(r.Alternation); }},
        {"the largest CH1 the read length holds",
         [] {
             // This count and the refused 2'099'729 further down pin the limit from both sides.
             // The array gets the usual extra entry even at the limit.
             WfmFixture f = Edge(2'099'728);
             f.ch2Enabled = 0;
             return f.FillBlocks();
         },
         [](const MemWaveRecord& r) { EXPECT_EQ(r.Ch1Samples.size(), 2'099'729u); }},
        {"a wrong magic", [] { WfmFixture f = Edge(100).FillBlocks(); f.magic = 0x1234; return f; }, nullptr},
        {"the magic's bytes swapped", [] { WfmFixture f = Edge(100).FillBlocks(); f.magic = 0xA1A5; return f; },
         nullptr},
        {"a negative point count", [] { return Edge(-1); }, nullptr},
        {"a negative CH2 count of an ALTERNATION file",
         [] {
             WfmFixture f = Edge(100);
             f.triggerMode = 4;
             // CH2 has a count of its own only in an ALTERNATION file, so the trigger byte has to
             // be set for this count to matter. CH1's count of 100 is valid, so the refusal comes
             // from CH2 alone.
             f.ch2Points = -4;
             return f;
         },
         nullptr},
        {"CH1 one sample longer than the read length holds",
         [] {
             WfmFixture f = Edge(2'099'729);
             f.ch2Enabled = 0;
             return f.FillBlocks();
         },
         nullptr},
        {"an LA block reaching past the read length",
         [] {
             // CH1 and CH2 take 1'400'000 bytes and would fit. The LA block, at one byte a point
             // for this count, brings the sum to 2'100'000, which is 272 more than the 2'099'728
             // that fit.
             WfmFixture f = Edge(700'000);
             f.laEnabled = 1;
             return f.FillBlocks();
         },
         nullptr},
        {"CH1 shown below 1 mV/div",
         [] {
             WfmFixture f = Edge(100).FillBlocks();
             // In microvolts, so 999 is one step below the limit of 1 mV/div.
             f.ch1ScaleMicrovolts = 999;
             return f;
         },
         nullptr},
        {"CH2 captured at 0 V/div",
         [] {
             WfmFixture f = Edge(100).FillBlocks();
             // The scale at capture is a separate field from the scale shown, and it is checked
             // even when the shown one is valid.
             f.ch2CaptureScaleMicrovolts = 0;
             return f;
         },
         nullptr},
    };
    // All cases share this window and its slot, so the loop has to put back the same starting
    // state before each file.
    frmOpenWaveform* window = AddWindow();
    ASSERT_NE(window, nullptr);
    MemWaveRecord& record = MemWave[0];
    for (const ReaderCase& c : cases) {
        PutLoadedState(window, record);
        // A full copy, so that a refused file is compared on every field that takes part in the
        // record's equality. A reader that stored even one value before finding the error would
        // fail here.
        const MemWaveRecord before = record;
        SheetModified = false;
        answerer.Clear();
        const QString path = Write("case.wfm", c.file());
        Open(window, path);
        if (c.check) {
            EXPECT_TRUE(answerer.Messages().empty()) << c.name;
            EXPECT_TRUE(record.HasData) << c.name;
            EXPECT_EQ(record.FilePath, path) << c.name;
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Memory Wave0  (") + path + QLatin1Char(')')) << c.name;
            EXPECT_EQ(record.ScreenPoints, 600) << c.name;
            EXPECT_TRUE(record.YTDisplay) << c.name;
            EXPECT_EQ(record.FftDisplayText, QStringLiteral("OFF")) << c.name;
            EXPECT_TRUE(SheetModified) << c.name;
            c.check(record);
        } else {
            EXPECT_TRUE(record == before) << c.name;
            EXPECT_EQ(window->windowTitle(), QStringLiteral("earlier")) << c.name;
            EXPECT_FALSE(SheetModified) << c.name;
            // An ASSERT, because the next lines index the first message and must not run on an
            // empty list.
            ASSERT_EQ(answerer.Messages().size(), 1u) << c.name;
            EXPECT_EQ(answerer.Messages()[0].text, QString::fromLatin1(c.message)) << c.name;
            EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::NoIcon) << c.name;
        }
    }

    // A cancelled dialog changes nothing, the data flag included; so does a file that is not
    // a regular file, with the reason in a warning box.
    PutLoadedState(window, record);
    const MemWaveRecord before = record;
    answerer.Clear();
    Open(window, QString());
    EXPECT_TRUE(record == before);
    EXPECT_TRUE(answerer.Messages().empty());
    const QString pipe = folder.filePath(QStringLiteral("pipe.wfm"));
    // Opening a named pipe for reading normally blocks until someone writes to it, so a reader
    // that did not look at the file's type first could hang this test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Open(window, pipe);
    EXPECT_TRUE(record == before);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dialogTitles.back(), QStringLiteral("Open Waveform Files"));
}

TEST_F(MemWaveWindowTest, AFileWithoutBlocksKeepsCaptionAndPathButClearsTheDataFlag)
{
    frmOpenWaveform* window = AddWindow();
    ASSERT_NE(window, nullptr);
    PutLoadedState(window, MemWave[0]);
    WfmFixture empty = Edge(100);
    // With both channels off and LA off by default there is nothing to read, yet the file is not
    // refused: the sheet is marked as changed and only the caption and path stay.
    empty.ch1Enabled = empty.ch2Enabled = 0;
    SheetModified = false;
    Open(window, Write("empty.wfm", empty));
    EXPECT_FALSE(MemWave[0].HasData);
    EXPECT_EQ(MemWave[0].FilePath, QStringLiteral("/earlier.wfm"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("earlier"));
    EXPECT_TRUE(SheetModified);
    EXPECT_EQ(MemWave[0].ScreenPoints, 600);
}

TEST_F(MemWaveWindowTest, ANewWindowStartsEmptyAndTheFourthIsRefused)
{
    frmOpenWaveform* window = AddWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Memory Wave0"));
    EXPECT_EQ(MemWave[0].Name, QStringLiteral("Memory Wave0"));
    EXPECT_TRUE(MemWave[0].ColorMode);
    EXPECT_TRUE(MemWave[0].GridOn);
    EXPECT_EQ(MemWave[0].SheetNode, WindowNodes().value(0));
    EXPECT_EQ(window->MemoryWavePic->size(), QSize(700, 500));
    EXPECT_EQ(window->ZoomCombo->currentText(), QStringLiteral("200%"));
    // The casts give the braced list one element type. isHidden tells whether a control itself was
    // hidden, which isVisible cannot tell while its parent is not shown.
    for (QWidget* control : {static_cast<QWidget*>(window->txtCH1Div), static_cast<QWidget*>(window->lblCH2),
                             static_cast<QWidget*>(window->txtTimeDiv), static_cast<QWidget*>(window->framAltTimeDiv)})
        EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    EXPECT_FALSE(window->ChkCursorX->isChecked());
    EXPECT_EQ(window->FlatBttn1->toolTip(), QStringLiteral("Open waveform File"));
    // The set-up's layout carries the start positions from the picture's designed size,
    // 343 x 305 pixels, to the 700 x 500 of 200%.
    EXPECT_DOUBLE_EQ(window->CursorX1, (50 - 25) / 343.0 * 700 + 25);
    EXPECT_DOUBLE_EQ(window->LowerCursorY1, (162.5 - 25) / 305.0 * 500 + 25);
    EXPECT_EQ(window->LowerCursorY2, 400);

    ASSERT_NE(AddWindow(), nullptr);
    ASSERT_NE(AddWindow(), nullptr);
    answerer.Clear();
    SheetModified = false;
    // Called directly and not through AddWindow, since the refusal is the expected result. The
    // count must stay at 3 and the sheet unmarked.
    FrameHooks.AddNewMemoryWaveForm();
    EXPECT_EQ(MemWaveWinCount, 3);
    EXPECT_FALSE(SheetModified);
    ASSERT_EQ(answerer.Messages().size(), 1u);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Exceed maximum file numbers limit!"));

    // The browser's menu entry adds one too.
    MemWave = {};
    // Run a second time within the test to begin again with a fresh sheet; the count of 1 below
    // depends on it.
    SetUp();
    DataBrowser()->mnuAddNewMemoryWave->trigger();
    // No wait is needed: the count goes up during the trigger itself, before the deferred set-up
    // has run.
    EXPECT_EQ(MemWaveWinCount, 1);
    EXPECT_TRUE(DataBrowser()->mnuAddNewMemoryWave->isEnabled());
}

TEST_F(MemWaveWindowTest, TheWindowTakesTheTextsOfEitherLanguage)
{
    frmOpenWaveform* window = AddWindow();
    ASSERT_NE(window, nullptr);
    Open(window, Write("texts.wfm", Edge(1000).FillBlocks()));
    const struct {
        int language;
        const char16_t* file;
        const char16_t* reset;
    } cases[] = {{0, u"文件 .", u"复位"}, {1, u" File", u"Reset"}};
    for (const auto& c : cases) {
        LoadMemoryWaveLanguage(0, c.language);
        EXPECT_EQ(window->FlatBttn1->text(), QString::fromUtf16(c.file));
        EXPECT_EQ(window->Reset->text(), QString::fromUtf16(c.reset));
        // The picture is only written out to be looked at. Nothing here depends on whether the
        // save worked.
        ChildOf(window)->grab().save(QStringLiteral("/tmp/memwave_window_%1.png").arg(c.language));
    }
}

TEST_F(MemWaveWindowTest, TheSetUpLeavesAnUnchangedSheetUnchanged)
{
    frmOpenWaveform* window = AddWindow();
    ASSERT_NE(window, nullptr);
    Open(window, Write("a.wfm", Edge(1000).FillBlocks()));
    // Both flags start as true in a new window, so the set-up now has to change the controls to
    // match the record. That is the situation in which a control's own handler could mark the
    // sheet as changed.
    MemWave[0].GridOn = false;
    MemWave[0].ColorMode = false;
    SheetModified = false;
    // Form_Load only schedules the set-up: SetupPending is true on return and is cleared once the
    // event loop has run. SheetModified can be judged only after that.
    window->Form_Load();
    EXPECT_TRUE(window->SetupPending);
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->SetupPending; }));
    EXPECT_FALSE(SheetModified);
    EXPECT_FALSE(window->GridCheck->isChecked());
    EXPECT_TRUE(window->OptionColor[1]->isChecked());
    EXPECT_FALSE(window->Timer1.isActive());
}

TEST_F(MemWaveWindowTest, ResetPutsBackTheFilesValuesAndKeepsZoomAndCursors)
{
    frmOpenWaveform* window = AddWindow();
    ASSERT_NE(window, nullptr);
    WfmFixture file = Edge(1000);
    file.ch1ScaleMicrovolts = 500'000;
    file.ch1Offset = 50;
    file.laEnabled = 1;
    file.laChannelPosition[3] = 4;
    file.laSelectedChannel = 2;
    Open(window, Write("la.wfm", file.FillBlocks()));
    MemWaveRecord& record = MemWave[0];
    // ASSERTs, because the values after Reset prove nothing unless the file gave these first:
    // 500'000 microvolts are 0.5 V/div, and the raw offset 50 becomes 1.0 V at that scale.
    ASSERT_FLOAT_EQ(record.Ch1VoltDiv, 0.5f);
    ASSERT_FLOAT_EQ(record.Ch1OffsetVolts, 1.0f);
    const auto rows = record.ScreenParams.LaChannelRow;
    record.Ch1VoltDiv = 2.0f;
    record.Ch1OffsetVolts = 4.0f;
    record.Delay = 7e-6;
    record.ScreenParams.LaChannelRow[3] = 54;
    record.ScreenParams.LaSelectedChannel = 3;
    // A filler that the drawing would not leave in place, used in several tests: if it is gone
    // afterwards, the screen points were calculated again.
    record.Ch1Screen.fill(0x5A5A);
    window->ZoomFactor = 3;
    window->CursorX1 = 123;
    SheetModified = false;
    QTest::mouseClick(window->Reset, Qt::LeftButton);
    EXPECT_TRUE(SheetModified);
    EXPECT_FLOAT_EQ(record.Ch1VoltDiv, 0.5f);
    EXPECT_FLOAT_EQ(record.Ch1OffsetVolts, 1.0f);
    EXPECT_EQ(record.Delay, 0);
    EXPECT_EQ(record.ScreenParams.LaChannelRow, rows);
    // Position 4 gives 222 - 12 * 4 = 174. This checks the row itself, as the comparison with the
    // copy would also pass if the file's position had never been used.
    EXPECT_EQ(record.ScreenParams.LaChannelRow[3], 222 - 48);
    EXPECT_EQ(record.ScreenParams.LaSelectedChannel, 2);
    EXPECT_NE(record.Ch1Screen[0], 0x5A5A) << "the points were built again";
    EXPECT_EQ(window->ZoomFactor, 3);
    EXPECT_EQ(window->CursorX1, 123);
}

TEST_F(MemWaveWindowTest, AReopenedOrMovedWindowIsRebuiltFromItsSlotsRecord)
{
    frmOpenWaveform* first = AddWindow();
    frmOpenWaveform* second = AddWindow();
    ASSERT_TRUE(first && second);
    // Different ramp starts for CH1 and CH2 in each file keep the two records distinguishable.
    const QString firstPath = Write("first.wfm", Edge(1000).FillBlocks(10, 60));
    const QString secondPath = Write("second.wfm", Edge(2000).FillBlocks(20, 70));
    Open(first, firstPath);
    Open(second, secondPath);
    frmOpenWaveform* third = AddWindow();
    ASSERT_NE(third, nullptr);

    // Closed and reopened from its node: the same file and scales, the cursors from the start.
    first->CursorX1 = 123;
    MemWave[0].Ch1VoltDiv = 2.0f;
    ChildOf(first)->close();
    // Closing deletes the window later, from the event loop. The slot's pointer turns null at that
    // point, and `first` must not be used from here on.
    ASSERT_TRUE(QTest::qWaitFor([] { return !frmMemWave[0]; }));
    EXPECT_FALSE(MemWave[0].InUse);
    // Filled only after the window is gone, so that only the reopened window's set-up can replace
    // it.
    MemWave[0].Ch1Screen.fill(0x5A5A);
    DataBrowser()->DataSheetTree->setCurrentItem(MemWave[0].SheetNode);
    DataBrowser()->SetActiveForm();
    frmOpenWaveform* reopened = frmMemWave[0];
    ASSERT_NE(reopened, nullptr);
    // Cursors belong to the window and not to the record, so 123 is lost. The plain 50 is seen
    // only before the deferred set-up, whose layout scales it to the picture's size.
    EXPECT_EQ(reopened->CursorX1, 50);
    ASSERT_TRUE(QTest::qWaitFor([] { return MemWave[0].InUse; }));
    EXPECT_EQ(reopened->windowTitle(), QStringLiteral("Memory Wave0  (") + firstPath + QLatin1Char(')'));
    EXPECT_EQ(MemWave[0].FilePath, firstPath);
    // The scale changed by hand above survives because it lies in the record. Loading the file
    // again would have put its own scale back.
    EXPECT_FLOAT_EQ(MemWave[0].Ch1VoltDiv, 2.0f);
    EXPECT_NE(MemWave[0].Ch1Screen[0], 0x5A5A);

    // Removing the first window moves the second down with its record; its load runs again.
    second->CursorX1 = 123;
    second->CursorY2 = 77;
    MemWave[1].Ch1Screen.fill(0x5A5A);
    // The node goes first, while slot 0 still points to it; the removal then moves the other
    // records down over that slot.
    delete MemWave[0].SheetNode;
    RemoveMemoryWaveForm(0);
    EXPECT_EQ(MemWaveWinCount, 2);
    EXPECT_EQ(frmMemWave[0], second);
    EXPECT_EQ(second->Tag, QStringLiteral("0"));
    // The caption keeps the name Memory Wave1 although the window now sits in slot 0. The name
    // travels with the record, and only Tag follows the slot.
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Memory Wave1  (") + secondPath + QLatin1Char(')'));
    EXPECT_TRUE(second->SetupPending);
    EXPECT_EQ(second->CursorX1, 50);
    EXPECT_EQ(second->CursorY2, 239);
    ASSERT_TRUE(QTest::qWaitFor([second] { return !second->SetupPending; }));
    EXPECT_EQ(MemWave[0].FilePath, secondPath);
    EXPECT_TRUE(MemWave[0].InUse);
    EXPECT_NE(MemWave[0].Ch1Screen[0], 0x5A5A);
    EXPECT_EQ(frmMemWave[1], third);
    // After the move the last slot must be empty, or the third window's record would exist twice.
    EXPECT_FALSE(MemWave[2].HasData);
    EXPECT_FALSE(MemWave[2].InUse);
}

TEST_F(MemWaveWindowTest, ASavedAndReopenedSheetKeepsTheSamples)
{
    frmOpenWaveform* window = AddWindow();
    ASSERT_NE(window, nullptr);
    WfmFixture file = Edge(3000);
    file.laEnabled = 1;
    const QString path = Write("kept.wfm", file.FillBlocks(5, 55));
    Open(window, path);
    // Copied before the sheet is written and the filler goes in, so it holds the samples and
    // screen points as the file produced them.
    const MemWaveRecord saved = MemWave[0];
    const QString sheet = folder.filePath(QStringLiteral("sheet.vnl"));
    ASSERT_TRUE(WriteDataSheetFile(sheet));
    MemWave[0].Ch1Screen.fill(0x5A5A);
    SheetModified = false;
    OpenDataSheet(sheet);
    ASSERT_TRUE(QTest::qWaitFor([] { return MemWave[0].InUse; }));
    const MemWaveRecord& read = MemWave[0];
    EXPECT_EQ(MemWaveWinCount, 1);
    EXPECT_EQ(read.FilePath, path);
    EXPECT_TRUE(read.HasData);
    // The first sample, one in the middle and the last of 3000, which would show a block cut short
    // or shifted.
    for (std::size_t i : {0u, 1234u, 2999u}) {
        EXPECT_EQ(read.Ch1Samples[i], saved.Ch1Samples[i]);
        EXPECT_EQ(read.Ch2Samples[i], saved.Ch2Samples[i]);
        EXPECT_EQ(read.LaSamples[i], saved.LaSamples[i]);
    }
    EXPECT_EQ(read.SavedDisplay, saved.SavedDisplay);
    ASSERT_NE(frmMemWave[0], nullptr);
    EXPECT_EQ(frmMemWave[0]->windowTitle(), QStringLiteral("Memory Wave0  (") + path + QLatin1Char(')'));
    EXPECT_TRUE(std::equal(read.Ch1Screen.begin(), read.Ch1Screen.begin() + 600, saved.Ch1Screen.begin()))
        << "the screen points are built again";
}

TEST_F(MemWaveWindowTest, TheConnectedInstrumentGetsNothing)
{
    SimulatedInstrument instrument;
    // Connected before the window is added, so anything sent by the set-up is recorded as well.
    ASSERT_TRUE(instrument.Connect());
    frmOpenWaveform* window = AddWindow();
    ASSERT_NE(window, nullptr);
    Open(window, Write("quiet.wfm", Edge(5000).FillBlocks()));
    QTest::mouseClick(window->Reset, Qt::LeftButton);
    window->GridCheck->click();
    window->ZoomCombo->setCurrentIndex(2);
    // Called by hand after the index is set, so the zoom handler surely runs whether or not the
    // index change alone reaches it.
    window->ZoomCombo_Change();
    ChildOf(window)->close();
    // Deferred deletes are delivered now, so the window's destruction is covered while the
    // instrument is still connected and before the received texts are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(instrument.ReceivedTexts().empty());
}

} // namespace
