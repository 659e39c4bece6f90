// Checks the data-sheet file: the line counts of each record form, the round trip of the
// records, the FFT or maths choice by language, the replay and memory-waveform records, the
// code page, the header check and the bounds that refuse odd files, reading little of them,
// before anything of the sheet changes.
#include "datasheet/data_sheet_file.h"

#include "common/interface_texts.h"
#include "common/text_file.h"
#include "common/trace_colours.h"
#include "datasheet/data_sheet_registry.h"
#include "link/link_state.h"
#include "measure/measure_window_record.h"
#include "memwave/memwave_record.h"
#include "replay/replay_record.h"
#include "waveform/data_window_record.h"
#include "waveform/wave_window_record.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "odd_files.h"

namespace {

// DataSheetBytes writes the global records and counts, and Apply fills them, so a typical test
// sets them, saves, blanks them and opens the file again. Save stores the sheet as it stands, Put
// stores any bytes as a file, and Open loads a file and takes it over if it was read. The sheet is
// cleared before and after each test because the globals outlive it.
class DataSheetFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // These two make up the header line that the written files carry and that Load compares.
        CompanyName = QStringLiteral("Tamsk Technologies,Inc.");
        ModelName = QStringLiteral("QX4400KM");
        LoadSettingValueNames(1);
        ClearSheet();
    }
    void TearDown() override
    {
        ClearSheet();
        LoadSettingValueNames(1);
    }
    // The counts have to go with the records, since they tell DataSheetBytes how many records of a
    // kind to write.
    static void ClearSheet()
    {
        SheetName = QStringLiteral("Untitle");
        WaveWin = {};
        MeasureWin = {};
        DataWin = {};
        ReplayWin = {};
        MemWave = {};
        WaveWinCount = MeasureWinCount = DataWinCount = ReplayWinCount = MemWaveWinCount = 0;
        ScopeHasLA = false;
    }
    // Counts line ends, so a last line without one would not be counted.
    static qsizetype Lines(const QByteArray& bytes) { return bytes.count("\r\n"); }

    QString Save(const char* name)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QString error;
        EXPECT_TRUE(WriteFileWhole(path, DataSheetBytes(), error));
        return path;
    }
    // Opening for writing empties the file, so loops can use one path again and again. The bytes
    // are flushed when the QFile goes out of scope, which is before the caller opens the path.
    void Put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Load reads into the contents object and leaves the globals alone; they change in Apply,
    // which runs only after the outcome Read. This is what lets the tests on refused files expect
    // an untouched sheet.
    static DataSheetReadOutcome Open(const QString& path)
    {
        DataSheetContents contents;
        const DataSheetReadOutcome outcome = contents.Load(path).outcome;
        if (outcome == DataSheetReadOutcome::Read)
            contents.Apply();
        return outcome;
    }

    QTemporaryDir folder;
};

// Gives each source its own range, so a sample in the wrong array is noticed: CH1 starts from 0,
// CH2 from 1000, maths from 2000 and LA from 3000. Ch2Data[1], for example, is 1001.
WaveWindowRecord WaveWithData(bool ch1, bool ch2, bool math, bool la)
{
    WaveWindowRecord record;
    record.Name = QStringLiteral("Wave0");
    record.HasData = true;
    record.TriggerMode = QStringLiteral("EDGE");
    record.Points = 600;
    record.TimeDivText = QStringLiteral("1.000ms");
    record.ScreenParams.FirstColumn = 3;
    // 0.1 has no exact binary form, so the later comparison for equality shows that the text in
    // the file has enough digits.
    record.ScreenParams.MathScale = 0.1f;
    record.ScreenParams.LaChannelRow[15] = -7;
    record.ShownCh1 = record.SelCh1 = ch1;
    record.ShownCh2 = ch2;
    record.ShownMath = math;
    record.ShownLa = la;
    record.FftDisplayText = QStringLiteral("OFF");
    const auto fill = [](WaveSamples& samples, int count, int base) {
        // The samples begin at index 1 and index 0 stays 0. The length is the one a read gives
        // back, so whole arrays can be compared.
        samples.assign(65537, 0);
        for (int i = 1; i <= count; ++i)
            samples[i] = base + i % 200;
    };
    fill(record.Ch1Data, 1024, 0);
    fill(record.Ch2Data, 1024, 1000);
    fill(record.MathData, 1024, 2000);
    // LA has 2048 samples where the others have 1024. A record with all four sources therefore
    // takes 87 + 3 * 1024 + 2048 = 5207 lines.
    fill(record.LaData, 2048, 3000);
    return record;
}

bool SameSamples(const WaveWindowRecord& a, const WaveWindowRecord& b);

// Samples count only for a record with data, because one without is written without them.
bool SameStoredWave(const WaveWindowRecord& a, const WaveWindowRecord& b)
{
    return a.Name == b.Name && a.HasData == b.HasData && a.TriggerMode == b.TriggerMode && a.Points == b.Points
           && a.TimeDivText == b.TimeDivText && a.ScreenParams == b.ScreenParams && a.ShownCh1 == b.ShownCh1
           && a.ShownCh2 == b.ShownCh2 && a.ShownMath == b.ShownMath && a.ShownLa == b.ShownLa
           && a.SelCh1 == b.SelCh1 && a.FftDisplayText == b.FftDisplayText
           && (!a.HasData || SameSamples(a, b));
}

// A source that is not shown is not written, so its arrays may differ.
bool SameSamples(const WaveWindowRecord& a, const WaveWindowRecord& b)
{
    return (!a.ShownCh1 || a.Ch1Data == b.Ch1Data) && (!a.ShownCh2 || a.Ch2Data == b.Ch2Data)
           && (!a.ShownMath || a.MathData == b.MathData) && (!a.ShownLa || a.LaData == b.LaData);
}

TEST_F(DataSheetFileTest, WaveformRecordsTakeTheirLinesAndComeBackWhole)
{
    // Even an empty sheet has seven lines: the header, the sheet's name and the five window
    // counts.
    EXPECT_EQ(Lines(DataSheetBytes()), 7);
    const struct {
        const char* name;
        bool hasData, ch1, ch2, math, la;
        qsizetype lines;
    } cases[] = {
        {"without data", false, true, true, true, true, 87},
        {"CH1", true, true, false, false, false, 87 + 1024},
        {"CH2", true, false, true, false, false, 87 + 1024},
        {"CH1 and CH2", true, true, true, false, false, 87 + 2048},
        {"all four", true, true, true, true, true, 5207},
    };
    for (const auto& c : cases) {
        ClearSheet();
        WaveWinCount = 1;
        WaveWin[0] = WaveWithData(c.ch1, c.ch2, c.math, c.la);
        WaveWin[0].HasData = c.hasData;
        // Kept aside because the global record is blanked before the file is read back.
        const WaveWindowRecord saved = WaveWin[0];
        EXPECT_EQ(Lines(DataSheetBytes()), 7 + c.lines) << c.name;
        const QString path = Save("wave.vnl");
        WaveWin = {};
        ASSERT_EQ(Open(path), DataSheetReadOutcome::Read) << c.name;
        EXPECT_EQ(WaveWinCount, 1);
        EXPECT_TRUE(SameStoredWave(WaveWin[0], saved)) << c.name;
    }
    // CH1 and CH2 alternate, element by element.
    const QList<QByteArray> lines = DataSheetBytes().split('\n');
    // Counted from 0, indices 0 to 6 are the file's head and 7 to 93 the record's 87 field lines,
    // so 94 is the first sample line. It holds element 1 of CH1, then comes element 1 of CH2;
    // index 0 is not stored. Splitting at the line feed leaves the carriage return on each piece.
    EXPECT_EQ(lines[7 + 87], "1\r");
    EXPECT_EQ(lines[7 + 88], "1001\r");
}

// The file has a single block for the two arrays. Its place on reading depends on whether the
// stored display text equals the on word of the language loaded at that time.
TEST_F(DataSheetFileTest, TheMathsBlockGoesToTheFftOrTheMathsByTheLanguageInUse)
{
    WaveWinCount = 1;
    WaveWin[0] = WaveWithData(false, false, true, false);
    WaveWin[0].FftDisplayText = QStringLiteral("ON");
    // With MathData emptied, the samples in the file can have come only from FftData, so the
    // choice is checked for writing as well.
    WaveWin[0].FftData = WaveWin[0].MathData;
    WaveWin[0].MathData.clear();
    const QString path = Save("fft.vnl");

    WaveWin = {};
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_EQ(WaveWin[0].FftData.size(), 65537u);
    EXPECT_TRUE(WaveWin[0].MathData.empty());

    // Read under Chinese, "ON" is not the on word: the same block lands in the maths array.
    LoadSettingValueNames(0);
    WaveWin = {};
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_TRUE(WaveWin[0].FftData.empty());
    EXPECT_EQ(WaveWin[0].MathData.size(), 65537u);
}

TEST_F(DataSheetFileTest, LineTwentySixHoldsTheConnectedInstrumentsAnalyser)
{
    WaveWinCount = 2;
    WaveWin[0].SavedHasLA = false;
    WaveWin[1].SavedHasLA = false;
    // The records themselves say false, so the true read back shows that the writer takes the
    // global value for both of them.
    ScopeHasLA = true;
    const QString path = Save("la.vnl");
    // Put back before reading, so that the true found in the records comes from the file and not
    // from the global.
    ScopeHasLA = false;
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_TRUE(WaveWin[0].SavedHasLA);
    EXPECT_TRUE(WaveWin[1].SavedHasLA);
}

TEST_F(DataSheetFileTest, MeasurementsStoreTheirItemsOnlyWithData)
{
    MeasureWinCount = 2;
    MeasureWin[0].Name = QStringLiteral("测量0");
    MeasureWin[0].InfoLine = QStringLiteral("CH1 ...");
    MeasureWin[1].Name = QStringLiteral("Measure1");
    MeasureWin[1].HasData = true;
    for (int i = 0; i < MeasureItemCount; ++i) {
        // Result is filled here but is not stored, so it has to be empty after reading. The limits
        // are compared for exact equality, which needs all their digits in the file.
        MeasureWin[1].Items.Item[i] = {QStringLiteral("%1mV").arg(i), i % 2 == 0, 0.2 + i, 1e-7 * i, QStringLiteral("Pass")};
        MeasureWin[0].Items.Item[i].Value = QStringLiteral("kept");
    }
    // A record without data takes 3 lines; the items of the other add 72, which makes 75.
    EXPECT_EQ(Lines(DataSheetBytes()), 7 + 3 + 75);
    const QString path = Save("measure.vnl");
    const MeasureWindowRecord saved = MeasureWin[1];
    MeasureWin = {};
    // The file holds no items for this record, so the reader has to leave them alone: "before"
    // stays and is neither blanked nor replaced by the "kept" of the saved sheet.
    MeasureWin[0].Items.Item[3].Value = QStringLiteral("before");
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_EQ(MeasureWin[0].Name, QStringLiteral("测量0"));
    EXPECT_EQ(MeasureWin[0].Items.Item[3].Value, QStringLiteral("before"));
    for (int i = 0; i < MeasureItemCount; ++i) {
        EXPECT_EQ(MeasureWin[1].Items.Item[i].Value, saved.Items.Item[i].Value);
        EXPECT_EQ(MeasureWin[1].Items.Item[i].Enabled, saved.Items.Item[i].Enabled);
        EXPECT_EQ(MeasureWin[1].Items.Item[i].OverLimit, saved.Items.Item[i].OverLimit);
        EXPECT_EQ(MeasureWin[1].Items.Item[i].UnderLimit, saved.Items.Item[i].UnderLimit);
        EXPECT_TRUE(MeasureWin[1].Items.Item[i].Result.isEmpty());
    }
}

TEST_F(DataSheetFileTest, DataRecordsStorePointZeroToPointsThroughTheListArrays)
{
    DataWinCount = 2;
    DataWin[0].Name = QStringLiteral("Data0");
    DataWin[0].HasData = true;
    // Points = 0 still stands for one point, number 0. The text lists are empty here, so the
    // writer has to manage with lists shorter than the count.
    DataWin[0].Points = 0;
    DataWin[1].Name = QStringLiteral("Data1");
    DataWin[1].HasData = true;
    DataWin[1].Points = 600;
    DataWin[1].InfoLine = QStringLiteral("CH1  Size=600");
    for (int k = 0; k <= 600; ++k) {
        DataWin[1].VoltTexts.push_back(QStringLiteral("%1.00E-01").arg(k % 10));
        DataWin[1].TimeTexts.push_back(QStringLiteral("%1.00E-06").arg(k % 9));
    }
    // Four lines come first, then a volt and a time text for each point from 0 to Points: 2 lines
    // for the first record and 2 * 601 = 1202 for the second.
    EXPECT_EQ(Lines(DataSheetBytes()), 7 + (4 + 2) + (4 + 2 * 601));
    const DataWindowRecord saved = DataWin[1];
    const QString path = Save("data.vnl");
    DataWin = {};
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_EQ(DataWin[1].InfoLine, saved.InfoLine);
    EXPECT_EQ(DataWin[1].Points, 600);
    // The lists have their full length after reading, whatever Points says. Their last index is
    // 17000, so a count of 17001 would run past the end.
    ASSERT_EQ(DataWin[1].VoltTexts.size(), 17001u);
    for (int k : {0, 1, 600}) {
        EXPECT_EQ(DataWin[1].VoltTexts[k], saved.VoltTexts[k]);
        EXPECT_EQ(DataWin[1].TimeTexts[k], saved.TimeTexts[k]);
    }

    // A point list longer than the list arrays refuses the file.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The line ends around the number limit the change to the line of the point count; the 600
    // inside the info line is left as it is.
    bytes.replace("\r\n600\r\n", "\r\n17001\r\n");
    Put(path, bytes);
    DataWin = {};
    EXPECT_EQ(Open(path), DataSheetReadOutcome::Refused);
    EXPECT_TRUE(DataWin[1].Name.isEmpty());
}

// A replay record as a sheet holds it: 17 lines, then `frames` lines of rows.
QByteArray ReplayLines(const char* started, const char* first, const char* last, int frames)
{
    // Of the 17 lines, the 2nd tells whether the replay was started, the 8th and 9th are the first
    // and last frame, the 10th is the state, with 1 for paused, and the 11th is the current frame.
    QByteArray lines = QByteArray("\"Record0\"\r\n") + started + "\r\n#TRUE#\r\n#FALSE#\r\n\"/tmp/a.rcd\"\r\n\"CH2\"\r\n"
                       "#FALSE#\r\n" + first + "\r\n" + last + "\r\n1\r\n2\r\n#TRUE#\r\n\"500.0us\"\r\n"
                       "\"0.0000s\"\r\n\"200mV\"\r\n\"-400mV\"\r\n0.051\r\n";
    for (int i = 0; i < frames; ++i)
        lines += QByteArray::number(i % 200) + "\r\n";
    return lines;
}

TEST_F(DataSheetFileTest, ReplayRecordsOpenIntoTheirFieldsAndWriteBackTheSameBytes)
{
    // The fourth count is that of the replay records, here 2.
    const QByteArray head = "\"Tamsk Technologies,Inc. QX4400KM Data Sheet\"\r\n\"S\"\r\n0\r\n0\r\n0\r\n2\r\n0\r\n";
    // Rows are stored only for a started record, 1024 for each frame from first to last: 3 to 4
    // makes 2048 lines, and 5 to 4 makes none. The first case counts 40 frames but was not
    // started, so no rows follow it.
    const struct {
        const char* name;
        const char* started;
        const char* first;
        const char* last;
        int frameLines;
    } cases[] = {
        {"loaded, never played", "#FALSE#", "1", "40", 0},
        {"started, two frames", "#TRUE#", "3", "4", 2 * 1024},
        {"started, no frame counted", "#TRUE#", "5", "4", 0},
    };
    for (const auto& c : cases) {
        ClearSheet();
        // A second record follows the first. If the reader took one row too many or too few, the
        // second record's lines would shift and its last frame would no longer be 1.
        const QByteArray bytes = head + ReplayLines(c.started, c.first, c.last, c.frameLines)
                                 + ReplayLines("#FALSE#", "1", "1", 0);
        const QString path = folder.filePath(QStringLiteral("replay.vnl"));
        Put(path, bytes);
        ASSERT_EQ(Open(path), DataSheetReadOutcome::Read) << c.name;
        ASSERT_EQ(ReplayWinCount, 2) << c.name;
        const ReplayWindowState& r = ReplayWin[0];
        EXPECT_EQ(r.Name, QStringLiteral("Record0")) << c.name;
        EXPECT_EQ(r.FilePath, QStringLiteral("/tmp/a.rcd")) << c.name;
        EXPECT_EQ(r.Channel, QStringLiteral("CH2")) << c.name;
        EXPECT_TRUE(r.FileLoaded && !r.ColorMode && r.LoopPlay) << c.name;
        EXPECT_EQ(r.Status, ReplayPaused) << c.name;
        EXPECT_EQ(r.CurrentFrame, 2) << c.name;
        EXPECT_EQ(r.OffsetText, QStringLiteral("-400mV")) << c.name;
        EXPECT_DOUBLE_EQ(r.IntervalSec, 0.051) << c.name;
        if (c.frameLines > 0) {
            // Indices 0 to n, the last one never read.
            ASSERT_EQ(r.Frames.size(), static_cast<std::size_t>(c.frameLines) + 1) << c.name;
            EXPECT_EQ(r.Frames[1023], 1023 % 200) << c.name;
            EXPECT_EQ(r.Frames[static_cast<std::size_t>(c.frameLines)], 0) << c.name;
        }
        EXPECT_EQ(ReplayWin[1].LastFrame, 1) << c.name;
        QFile copy(Save("again.vnl"));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), bytes) << c.name;
    }
}

// What is written depends on the whole frames in memory and not on the counted ones, and the range
// is numbered from 1. Frames 1 to 3 with one whole frame and 500 more rows become 1 to 1; frames 2
// to 30001 with 3 rows become 1 to 0, which counts none.
TEST_F(DataSheetFileTest, ARunningReplayIsStoredAsPausedWithOnlyTheFramesItHolds)
{
    const struct {
        const char* name;
        std::int16_t first, last;
        std::size_t rows;
        const char* storedFirst;
        const char* storedLast;
        int storedFrames;
    } cases[] = {
        {"every frame held", 1, 3, 3 * RecordFrameBytes, "1", "3", 3},
        // A sheet cut inside its rows leaves records that count more frames than they hold.
        {"one of three held whole", 1, 3, RecordFrameBytes + 500, "1", "1", 1},
        {"none of thirty thousand held", 2, 30001, 3, "1", "0", 0},
    };
    for (const auto& c : cases) {
        ClearSheet();
        ReplayWinCount = 1;
        ReplayWindowState& r = ReplayWin[0];
        r.Name = QStringLiteral("Record0");
        r.Started = r.FileLoaded = true;
        r.Status = ReplayPlaying;
        r.FirstFrame = c.first;
        r.LastFrame = c.last;
        // The array has one element more than its rows, and that last one does not count as held.
        r.Frames.assign(c.rows + 1, 7);
        const QStringList lines = QString::fromLatin1(DataSheetBytes()).split(QStringLiteral("\r\n"));
        // Splitting leaves an empty piece after the last line end, hence the + 1.
        ASSERT_EQ(lines.size(), 7 + 17 + c.storedFrames * RecordFrameBytes + 1) << c.name;
        EXPECT_EQ(lines[7 + 7], QLatin1String(c.storedFirst)) << c.name;
        EXPECT_EQ(lines[7 + 8], QLatin1String(c.storedLast)) << c.name;
        EXPECT_EQ(lines[7 + 9], QStringLiteral("1")) << c.name;
        // Making the bytes also pauses the running replay in the global record, so a caller finds
        // its state changed after saving.
        EXPECT_EQ(r.Status, ReplayPaused) << c.name;
        if (c.storedFrames > 0) {
            EXPECT_EQ(lines[7 + 17 + c.storedFrames * RecordFrameBytes - 1], QStringLiteral("7")) << c.name;
        }

        const QString path = Save("held.vnl");
        ReplayWin = {};
        ASSERT_EQ(Open(path), DataSheetReadOutcome::Read) << c.name;
        EXPECT_EQ(ReplayFrameCount(ReplayWin[0]), c.storedFrames) << c.name;
        EXPECT_EQ(ReplayFramesHeld(ReplayWin[0]), c.storedFrames) << c.name;
    }
}

// A memory-waveform record with every stored field set apart and memories whose elements tell
// their source and index.
MemWaveRecord MemoryRecord(const char* mode, std::int32_t points, bool ch1, bool ch2, bool la,
                           std::int32_t ch2Points = 0)
{
    MemWaveRecord r;
    r.Name = QStringLiteral("波形文件0");
    r.FilePath = QStringLiteral("/data/run 7.wfm");
    r.HasData = true;
    r.TriggerMode = QLatin1String(mode);
    r.ScreenPoints = 600;
    r.YTDisplay = true;
    r.Ch1OffsetVolts = -0.25f;
    r.Ch2VoltDiv = 0.005f;
    r.Ch1FileVoltDiv = 0.1f;
    r.Ch2Position = -37;
    r.SampleRate = 2.5e8f;
    r.FileDelay = {1e-6, -2.5e-9, 3.125e-3};
    r.AltCh2Delay = -4e-7;
    r.GridOn = true;
    r.Reserved3792 = true;
    r.Ch1On = ch1;
    r.Ch2On = ch2;
    r.LaOn = la;
    r.ScreenParams.Ch1Shown = ch1;
    r.ScreenParams.Reserved72 = -3856;
    r.ScreenParams.LaChannelRow[15] = 42;
    r.ScreenParams.LaSelectedChannel = 9;
    r.ScreenParams.Reserved108 = 200;
    r.Reserved3928 = QStringLiteral("x");
    r.FftDisplayText = QStringLiteral("OFF");
    r.Points = points;
    r.Ch1Points = points;
    r.Ch2Points = ch2Points;
    r.SavedDisplay.Ch2OffsetVolts = 1.5f;
    r.SavedDisplay.FileDelay[2] = 7e-9;
    r.SavedDisplay.LaChannelRow[0] = 222;
    r.SavedDisplay.LaSelectedChannel = 3;
    const auto fill = [](MemorySamples& samples, std::int32_t count, int base) {
        samples.Assign(static_cast<std::size_t>(count) + 1);
        // The loop includes index count, so the element past the stored ones is not 0 in memory.
        // The round trip can then show that it was left out of the file.
        for (std::int32_t i = 0; i <= count; ++i)
            samples[i] = static_cast<std::int16_t>(base + i % 97);
    };
    // In this mode CH2 has a point count of its own; otherwise it shares that of CH1.
    const bool alternation = QLatin1String(mode) == QLatin1String("ALTERNATION");
    fill(r.Ch1Samples, points, 0);
    fill(r.Ch2Samples, alternation ? ch2Points : points, 100);
    // Up to 524288 points the LA array is filled with twice as many samples as there are points,
    // although the file takes no more than one for each point.
    fill(r.LaSamples, points > 524288 ? points : 2 * points, 1000);
    return r;
}

TEST_F(DataSheetFileTest, MemoryRecordsTakeTheirSampleLinesAndComeBackWhole)
{
    // Sources with equal counts are written element by element in turn, others one after the
    // other. LA stops at 524288 samples, so 524289 points make the counts unequal and give three
    // runs: 2 * 524289 + 524288 lines. In alternation mode CH1 and CH2 are stored even with their
    // flags off and LA is left out: 1000 + 2000 = 3000.
    const struct {
        const char* name;
        MemWaveRecord record;
        qsizetype sampleLines;
        // The first sample lines, in their order.
        std::vector<int> first;
    } cases[] = {
        {"without data", [] { auto r = MemoryRecord("EDGE", 100, true, true, true); r.HasData = false; return r; }(),
         0, {}},
        {"three sources interleaved", MemoryRecord("EDGE", 524288, true, true, true), 3 * 524288,
         {0, 100, 1000, 1, 101, 1001}},
        {"CH2 and LA interleaved", MemoryRecord("EDGE", 1000, false, true, true), 2000, {100, 1000, 101}},
        {"three runs", MemoryRecord("EDGE", 524289, true, true, true), 2 * 524289 + 524288, {0, 1, 2}},
        {"alternation, two runs", MemoryRecord("ALTERNATION", 1000, false, false, true, 2000), 3000, {0, 1, 2}},
        {"alternation, equal counts", MemoryRecord("ALTERNATION", 1000, true, true, false, 1000), 2000,
         {0, 100, 1, 101}},
    };
    for (const auto& c : cases) {
        ClearSheet();
        MemWaveWinCount = 2;
        MemWave[0] = c.record;
        // A record behind the first: its name comes back right only if the reader took exactly the
        // first one's sample lines.
        MemWave[1].Name = QStringLiteral("next");
        const QString path = Save("memory.vnl");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        // Seven head lines, then 104 field lines for each of the two records, with the samples of
        // the first between them. The piece after the last line end is taken off.
        EXPECT_EQ(lines.size() - 1, 7 + 104 + c.sampleLines + 104) << c.name;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(lines[7 + 104 + static_cast<qsizetype>(i)], QString::number(c.first[i])) << c.name;

        MemWave = {};
        ASSERT_EQ(Open(path), DataSheetReadOutcome::Read) << c.name;
        const MemWaveRecord& read = MemWave[0];
        EXPECT_EQ(read.Name, c.record.Name) << c.name;
        EXPECT_EQ(read.FilePath, c.record.FilePath) << c.name;
        EXPECT_EQ(read.ScreenParams.Reserved72, -3856) << c.name;
        EXPECT_EQ(read.SavedDisplay, c.record.SavedDisplay) << c.name;
        EXPECT_EQ(read.FileDelay, c.record.FileDelay) << c.name;
        EXPECT_EQ(MemWave[1].Name, QStringLiteral("next")) << c.name;
        if (c.record.HasData && c.record.TriggerMode == QLatin1String("EDGE")) {
            const std::int32_t n = c.record.Points;
            // Indices 0 to points: the stored elements, and the one past them as zero.
            for (const auto& [on, got, want] :
                 {std::tuple{c.record.Ch1On, &read.Ch1Samples, &c.record.Ch1Samples},
                  std::tuple{c.record.Ch2On, &read.Ch2Samples, &c.record.Ch2Samples}}) {
                if (!on)
                    continue;
                ASSERT_EQ(got->size(), static_cast<std::size_t>(n) + 1) << c.name;
                EXPECT_EQ((*got)[n - 1], (*want)[n - 1]) << c.name;
                EXPECT_EQ((*got)[n], 0) << c.name;
            }
            // LA has its limit of 524288 on reading too, so for 524289 points its array is one
            // element shorter than those of the channels.
            EXPECT_EQ(read.LaSamples.size(), static_cast<std::size_t>(std::min(n, 524288)) + 1) << c.name;
        }
        // Written back, the same bytes.
        const QString again = Save("again.vnl");
        QFile copy(again);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), bytes) << c.name;
    }
}

TEST_F(DataSheetFileTest, EachLineOfAMemoryRecordGoesToItsField)
{
    // The 104 lines of a record without data, every value told apart by its line number.
    QStringList lines = {QStringLiteral("\"Memory Wave0\""), QStringLiteral("\"/w/a.wfm\""), QStringLiteral("#FALSE#"),
                         QStringLiteral("\"EDGE\""), QStringLiteral("600"), QStringLiteral("#TRUE#")};
    for (int line = 7; line <= 27; ++line)
        lines.append(QString::number(line) + QStringLiteral(".5"));
    // These two lines are positions, which are whole numbers, so they replace the halves put there
    // above.
    for (int line = 13; line <= 14; ++line)
        lines[line - 1] = QString::number(-line);
    // Even lines are true and odd ones false, so a shift by one line would turn the flags round.
    for (int line = 28; line <= 40; ++line)
        lines.append(line % 2 == 0 ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"));
    for (int line = 41; line <= 63; ++line)
        lines.append(QString::number(line));
    lines.append(QStringLiteral("#TRUE#"));
    lines.append(QStringLiteral("\"r\""));
    lines.append(QStringLiteral("\"OFF\""));
    for (int line = 67; line <= 104; ++line)
        lines.append(QString::number(line));
    for (int line = 70; line <= 87; ++line)
        lines[line - 1] = QString::number(line) + QStringLiteral(".25");
    lines[76 - 1] = QStringLiteral("-76");
    lines[77 - 1] = QStringLiteral("-77");
    // Line n of the record is lines[n - 1]. The count guards the blocks built above, since one
    // line too many would move every later field.
    ASSERT_EQ(lines.size(), 104);
    const QByteArray file = "\"Tamsk Technologies,Inc. QX4400KM Data Sheet\"\r\n\"S\"\r\n0\r\n0\r\n0\r\n0\r\n1\r\n"
                            + lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
    const QString path = folder.filePath(QStringLiteral("fields.vnl"));
    Put(path, file);
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    const MemWaveRecord& r = MemWave[0];
    EXPECT_EQ(r.FilePath, QStringLiteral("/w/a.wfm"));
    EXPECT_EQ(r.ScreenPoints, 600);
    EXPECT_TRUE(r.YTDisplay);
    EXPECT_FLOAT_EQ(r.Ch1OffsetVolts, 7.5f);
    EXPECT_FLOAT_EQ(r.Ch2FileVoltDiv, 12.5f);
    EXPECT_EQ(r.Ch1Position, -13);
    EXPECT_EQ(r.Ch2Position, -14);
    EXPECT_FLOAT_EQ(r.Ch2SampleRate, 17.5f);
    EXPECT_DOUBLE_EQ(r.FileTimeDiv, 18.5);
    EXPECT_DOUBLE_EQ(r.FileDelay[2], 21.5);
    EXPECT_DOUBLE_EQ(r.AltCh2Delay, 27.5);
    EXPECT_TRUE(r.ColorMode);
    EXPECT_FALSE(r.GridOn);
    EXPECT_TRUE(r.Ch1On);
    EXPECT_TRUE(r.Reserved3792);
    EXPECT_FALSE(r.Reserved3794);
    // The number 41 has to stay as it is. Reducing it to true or false would lose it, and the
    // bytes written back would differ.
    EXPECT_EQ(r.ScreenParams.Ch1Shown, 41);
    EXPECT_EQ(r.ScreenParams.LaShown, 43);
    EXPECT_EQ(r.ScreenParams.Reserved72, 44);
    EXPECT_EQ(r.ScreenParams.LaChannelRow[0], 45);
    EXPECT_EQ(r.ScreenParams.LaChannelRow[15], 60);
    EXPECT_EQ(r.ScreenParams.LaSelectedChannel, 61);
    EXPECT_EQ(r.ScreenParams.Reserved108, 63);
    EXPECT_TRUE(r.XYMode);
    EXPECT_EQ(r.Reserved3928, QStringLiteral("r"));
    EXPECT_EQ(r.Points, 67);
    EXPECT_EQ(r.Ch2Points, 69);
    EXPECT_FLOAT_EQ(r.SavedDisplay.Ch1OffsetVolts, 70.25f);
    EXPECT_EQ(r.SavedDisplay.Ch1Position, -76);
    EXPECT_DOUBLE_EQ(r.SavedDisplay.FileTimeDiv, 78.25);
    EXPECT_DOUBLE_EQ(r.SavedDisplay.AltCh2Delay, 87.25);
    EXPECT_EQ(r.SavedDisplay.LaChannelRow[0], 88);
    EXPECT_EQ(r.SavedDisplay.LaChannelRow[15], 103);
    EXPECT_EQ(r.SavedDisplay.LaSelectedChannel, 104);
    // And written back line for line.
    QFile again(Save("fields-again.vnl"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), file);
}

// Both lines stand for XYMode, and the later one overwrites the earlier. Just the second is turned
// to true here, so a reader that went by the first would give false.
TEST_F(DataSheetFileTest, AMemoryRecordsSecondXYModeLineIsTheOneThatStays)
{
    MemWaveWinCount = 1;
    MemWave[0] = MemoryRecord("EDGE", 10, true, false, false);
    QStringList lines = DecodeGb18030(DataSheetBytes()).split(QStringLiteral("\r\n"));
    // Line 40 and line 64 of the record, which starts at the file's line 8.
    ASSERT_EQ(lines[7 + 39], QStringLiteral("#FALSE#"));
    ASSERT_EQ(lines[7 + 63], QStringLiteral("#FALSE#"));
    lines[7 + 63] = QStringLiteral("#TRUE#");
    const QString path = folder.filePath(QStringLiteral("xy.vnl"));
    Put(path, EncodeGb18030(lines.join(QStringLiteral("\r\n"))));
    MemWave = {};
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_TRUE(MemWave[0].XYMode);
}

TEST_F(DataSheetFileTest, AMemoryRecordWhosePointsNoFileCouldHoldIsRefused)
{
    // A file can hold 2099728 channel samples. CH1 alone is refused with one more than that, two
    // channels with 1049865 points each make 2099730, and alternation adds its two counts: 2000000
    // + 99729 = 2099729.
    const struct {
        const char* name;
        MemWaveRecord record;
        std::int32_t points, ch2Points;
    } cases[] = {
        {"negative points", MemoryRecord("EDGE", 10, true, false, false), -5, 0},
        {"CH1 beyond the read length", MemoryRecord("EDGE", 10, true, false, false), 2'099'729, 0},
        {"CH1 and CH2 beyond it", MemoryRecord("EDGE", 10, true, true, false), 1'049'865, 0},
        {"alternation beyond it", MemoryRecord("ALTERNATION", 10, true, true, false, 10), 2'000'000, 99'729},
        {"a negative CH2 count", MemoryRecord("ALTERNATION", 10, true, true, false, 10), 10, -1},
    };
    for (const auto& c : cases) {
        ClearSheet();
        MemWaveWinCount = 1;
        MemWave[0] = c.record;
        // The record is written with counts that fit and the count lines are changed afterwards,
        // so the files are sound apart from those numbers.
        QStringList lines = DecodeGb18030(DataSheetBytes()).split(QStringLiteral("\r\n"));
        // Lines 67 to 69 of the record: the point counts.
        lines[7 + 66] = QString::number(c.points);
        lines[7 + 67] = QString::number(c.points);
        lines[7 + 68] = QString::number(c.ch2Points);
        const QString path = folder.filePath(QStringLiteral("points.vnl"));
        Put(path, EncodeGb18030(lines.join(QStringLiteral("\r\n"))));
        MemWave = {};
        // A name that is not in the file, so its survival shows that a refused file has not
        // reached the record.
        MemWave[0].Name = QStringLiteral("kept");
        EXPECT_EQ(Open(path), DataSheetReadOutcome::Refused) << c.name;
        EXPECT_EQ(MemWave[0].Name, QStringLiteral("kept")) << c.name;
    }
    // The largest a file holds is taken.
    ClearSheet();
    MemWaveWinCount = 1;
    // Two channels of 1049864 points make 2099728 samples, exactly the limit. The array has one
    // element more than the points.
    MemWave[0] = MemoryRecord("EDGE", 1'049'864, true, true, false);
    const QString largest = Save("largest.vnl");
    MemWave = {};
    ASSERT_EQ(Open(largest), DataSheetReadOutcome::Read);
    EXPECT_EQ(MemWave[0].Ch2Samples.size(), 1'049'865u);
}

TEST_F(DataSheetFileTest, ShortChineseNamesComeBackAsWrittenAndOnlyAMarkedFileIsUtf8)
{
    // 全 is C8 AB in GB18030, which is also valid UTF-8 (for "ȫ"): the file must not be taken
    // for UTF-8 because it reads as UTF-8.
    SheetName = QStringLiteral("全");
    WaveWinCount = 1;
    WaveWin[0].Name = QStringLiteral("全");
    DataWinCount = 1;
    DataWin[0].Name = QStringLiteral("波形");
    const QString path = Save("zh.vnl");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The names are written in GB18030 with no mark in front of the file; the two characters on
    // the next line become B2 A8 D0 CE.
    EXPECT_TRUE(bytes.contains("\r\n\"\xC8\xAB\"\r\n"));
    EXPECT_TRUE(bytes.contains("\"\xB2\xA8\xD0\xCE\"\r\n"));
    // The same sheet in UTF-8, marked as such.
    const QString utf8 = folder.filePath(QStringLiteral("utf8.vnl"));
    // The three bytes EF BB BF in front are the UTF-8 mark, the one thing that makes the reader
    // take the file for UTF-8.
    Put(utf8, "\xEF\xBB\xBF" + DecodeGb18030(bytes).toUtf8());
    for (const QString& each : {path, utf8}) {
        // Emptied for each of the two files, so that the names checked below have been read and
        // are not left from before.
        SheetName.clear();
        WaveWin = {};
        DataWin = {};
        ASSERT_EQ(Open(each), DataSheetReadOutcome::Read);
        EXPECT_EQ(SheetName, QStringLiteral("全"));
        EXPECT_EQ(WaveWin[0].Name, QStringLiteral("全"));
        EXPECT_EQ(DataWin[0].Name, QStringLiteral("波形"));
    }
    // Saved again, the sheet read from UTF-8 is GB18030 as before.
    EXPECT_EQ(DataSheetBytes(), bytes);
}

TEST_F(DataSheetFileTest, OddFilesAreRefusedAndChangeNothing)
{
    WaveWinCount = 1;
    WaveWin[0] = WaveWithData(true, false, false, false);
    const QString good = Save("good.vnl");
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The good file without its header line: put behind a different header, it leaves the header
    // as the file's one fault.
    const QByteArray afterHeader = bytes.mid(bytes.indexOf('\n') + 1);
    // What follows the seven head lines. Each step moves past the next line feed, so after seven
    // of them the position is the start of the first record.
    const QByteArray afterCounts = [&] {
        qsizetype at = 0;
        for (int line = 0; line < 7; ++line)
            at = bytes.indexOf('\n', at) + 1;
        return bytes.mid(at);
    }();
    const QByteArray head = "\"Tamsk Technologies,Inc. QX4400KM Data Sheet\"\r\n\"S\"\r\n";
    // Each file breaks one rule: a header of another company or model, a window count out of
    // range, or no text at all. Seventeen is one above the sixteen waveform windows of a full
    // sheet.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"another model", "\"Tamsk Technologies,Inc. QX4400 Data Sheet\"\r\n" + afterHeader},
        {"another company", "\"Tamsk,Inc. QX4400KM Data Sheet\"\r\n" + afterHeader},
        {"seventeen waveform windows", head + "17\r\n0\r\n0\r\n0\r\n0\r\n" + afterCounts},
        {"a negative count", head + "1\r\n-1\r\n0\r\n0\r\n0\r\n" + afterCounts},
        {"five replay windows", head + "0\r\n0\r\n0\r\n5\r\n0\r\n"},
        {"binary", QByteArray(1 << 20, '\0')},
    };
    for (const auto& f : files) {
        const QString path = folder.filePath(QStringLiteral("bad.vnl"));
        Put(path, f.bytes);
        // Set again for every file. Together with the record saved above, it shows that neither
        // the name nor a count or record has changed.
        SheetName = QStringLiteral("kept");
        EXPECT_EQ(Open(path), DataSheetReadOutcome::Refused) << f.name;
        EXPECT_EQ(SheetName, QStringLiteral("kept")) << f.name;
        EXPECT_EQ(WaveWinCount, 1) << f.name;
        EXPECT_EQ(WaveWin[0].Points, 600) << f.name;
    }
    // A file that cannot be opened has an outcome of its own and is not reported as refused.
    EXPECT_EQ(Open(folder.filePath(QStringLiteral("missing.vnl"))), DataSheetReadOutcome::CannotOpen);
}

// A sheet whose memory record announces two thousand million samples, followed by `lines`
// short sample lines.
QByteArray AnnouncingSheet(qsizetype lines)
{
    QByteArray bytes = "\"Tamsk Technologies,Inc. QX4400KM Data Sheet\"\r\n\"S\"\r\n0\r\n0\r\n0\r\n0\r\n1\r\n\"M\"\r\n";
    for (int line = 2; line <= 104; ++line) {
        if (line == 3 || line == 32)
            bytes += "#TRUE#\r\n";
        else if (line == 4)
            bytes += "\"EDGE\"\r\n";
        else if (line == 67)
            bytes += "2000000000\r\n";
        else
            bytes += "0\r\n";
    }
    // Eleven digits and the line end make 13 bytes, the number the test divides by to get its line
    // count.
    QByteArray sample = "10000000000\r\n";
    bytes += sample.repeated(lines);
    return bytes;
}

TEST_F(DataSheetFileTest, EndlessStreamsPipesAndHugeFilesAreRefusedReadingLittle)
{
    WaveWinCount = 1;
    WaveWin[0] = WaveWithData(true, false, false, false);
    std::vector<OddFile> files = MakeOddFiles(folder.path());
    // Lines 1 to 7 bound what is read of a file before its counts are known.
    const qint64 headBound = LargestDataSheetBytes(0, 0, 0, 0, 0);
    std::vector<std::pair<OddFile, qint64>> cases;
    // Special files must not be read at all, so their allowance is 0; ordinary ones may be read up
    // to the bound of the head.
    for (const OddFile& file : files)
        cases.emplace_back(file, file.special ? 0 : headBound);
    // A sheet that would need more than the largest sheet of its counts: it is refused at the
    // bound, not read to its end.
    const qint64 memoryBound = LargestDataSheetBytes(0, 0, 0, 0, 1);
    const QString announcing = folder.filePath(QStringLiteral("announcing.vnl"));
    // The division gives the lines that fill the bound, and 400000 more add 5200000 bytes. That is
    // above the 4 << 20 = 4194304 the next check asks for, so there is plenty left to read for a
    // reader that does not stop.
    const QByteArray big = AnnouncingSheet(memoryBound / 13 + 400000);
    ASSERT_GT(big.size(), memoryBound + (4 << 20));
    Put(announcing, big);
    cases.push_back({{"more than the largest sheet of its counts", announcing, false}, memoryBound});
    for (const auto& [file, bound] : cases) {
        SheetName = QStringLiteral("kept");
        // The counter is for the whole process, so the difference around Open tells how much that
        // call has read.
        const qint64 before = BytesReadByProcess();
        EXPECT_EQ(Open(file.path), DataSheetReadOutcome::Refused) << file.name;
        // A little more for what else the process reads meanwhile.
        EXPECT_LE(BytesReadByProcess() - before, bound + 4096) << file.name;
        EXPECT_EQ(SheetName, QStringLiteral("kept")) << file.name;
        EXPECT_EQ(WaveWinCount, 1) << file.name;
        EXPECT_EQ(WaveWin[0].Points, 600) << file.name;
    }

    // An empty sheet followed by much more: only its seven lines are read.
    const QString trailing = folder.filePath(QStringLiteral("trailing.vnl"));
    QByteArray empty = "\"Tamsk Technologies,Inc. QX4400KM Data Sheet\"\r\n\"E\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    // The file is 2 GiB long but sparse, so it takes little room on the disk. The 1 is made 64
    // bits wide before the shift because the result does not fit a 32-bit int.
    ASSERT_TRUE(PutSparseFile(trailing, empty + QByteArray("1\r\n").repeated(1 << 20), qint64{1} << 31));
    const qint64 before = BytesReadByProcess();
    ASSERT_EQ(Open(trailing), DataSheetReadOutcome::Read);
    EXPECT_LE(BytesReadByProcess() - before, headBound + 4096);
    EXPECT_EQ(SheetName, QStringLiteral("E"));
    EXPECT_EQ(WaveWinCount, 0);
}

TEST_F(DataSheetFileTest, AFileCutShortLoadsWhatPrecedesTheCut)
{
    WaveWinCount = 1;
    WaveWin[0] = WaveWithData(true, false, false, false);
    WaveWin[0].Name = QStringLiteral("saved");
    const QByteArray bytes = DataSheetBytes();
    // Cut after the record's first two lines.
    qsizetype at = 0;
    // Seven head lines and two of the record make nine, so the name and the data flag are in the
    // file and the trigger mode is not.
    for (int line = 0; line < 9; ++line)
        at = bytes.indexOf("\r\n", at) + 2;
    const QString path = folder.filePath(QStringLiteral("cut.vnl"));
    Put(path, bytes.left(at));
    WaveWin[0] = {};
    // A field whose line is missing keeps the value it has, which this mark makes visible.
    WaveWin[0].TriggerMode = QStringLiteral("kept");
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_EQ(WaveWin[0].Name, QStringLiteral("saved"));
    EXPECT_TRUE(WaveWin[0].HasData);
    EXPECT_EQ(WaveWin[0].TriggerMode, QStringLiteral("kept"));

    // Cut inside the samples, one of them garbled: what does not read, or is not there, is 0.
    WaveWin[0] = WaveWithData(true, false, false, false);
    QByteArray samples = DataSheetBytes();
    at = 0;
    // Passing 7 + 87 + 2 lines leads to the third sample. The inserted letter turns its line into
    // "x3", which does not read and gives 0.
    for (int line = 0; line < 7 + 87 + 2; ++line)
        at = samples.indexOf("\r\n", at) + 2;
    samples.insert(at, "x");
    // Five bytes are kept after the garbled line: the whole line of sample 4 and "5\r" of the
    // next. Sample 5 still reads although its line feed is gone, and sample 6 has no line and
    // stays 0.
    Put(path, samples.left(samples.indexOf("\r\n", at) + 2 + 5));
    WaveWin[0] = {};
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    // Waveform arrays get their full length even if the file ends early, unlike the replay rows
    // below.
    ASSERT_EQ(WaveWin[0].Ch1Data.size(), 65537u);
    EXPECT_EQ(WaveWin[0].Ch1Data[1], 1);
    EXPECT_EQ(WaveWin[0].Ch1Data[2], 2);
    EXPECT_EQ(WaveWin[0].Ch1Data[3], 0);
    EXPECT_EQ(WaveWin[0].Ch1Data[4], 4);
    EXPECT_EQ(WaveWin[0].Ch1Data[5], 5);
    EXPECT_EQ(WaveWin[0].Ch1Data[6], 0);


    // Thirty thousand frames announced in a short file: read as far as the file goes, the
    // array as long as what was read.
    ClearSheet();
    const QString frames = folder.filePath(QStringLiteral("frames.vnl"));
    // Frames 1 to 30000 would need 30000 * 1024 = 30720000 rows, but 3 follow. The array gets
    // those 3 and the one extra element, so its length is 4.
    Put(frames, "\"Tamsk Technologies,Inc. QX4400KM Data Sheet\"\r\n\"S\"\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"
                    + ReplayLines("#TRUE#", "1", "30000", 3));
    ASSERT_EQ(Open(frames), DataSheetReadOutcome::Read);
    ASSERT_EQ(ReplayWin[0].Frames.size(), 4u);
    EXPECT_EQ(ReplayWin[0].Frames[2], 2);
    EXPECT_EQ(ReplayWin[0].Frames[3], 0);
    // The count stays as the file gives it, so a record can announce more frames than it holds.
    // Code that uses the rows has to go by what is held.
    EXPECT_EQ(ReplayWin[0].LastFrame, 30000);
}

TEST_F(DataSheetFileTest, SampleLinesReadInTheWritersFormOrAsAnItemAndOtherwiseAsZero)
{
    // A line reads as a minus sign and digits, or as an item, where blanks in front and quotes are
    // allowed and a comma ends it: 8,9 gives 8. 40000 does not fit 16 bits and gives 0 and not the
    // wrapped -25536. A carriage return alone does not end a line, so "1\r2" takes up one row.
    const struct {
        const char* line;
        std::int16_t row;
    } lines[] = {
        {"-12", -12}, {"007", 7}, {" 5", 5}, {"\"6\"", 6}, {"8,9", 8}, {"40000", 0},
        {"+3", 0}, {"", 0}, {"12x", 0}, {"1\r2", 0}, {"-", 0},
    };
    // These lines fill the first eleven rows of one frame, and plain zeros follow up to its last
    // row.
    QByteArray rows;
    for (const auto& l : lines)
        rows += QByteArray(l.line) + "\r\n";
    // The rest of the frame, its last line without a line end.
    for (std::size_t i = std::size(lines); i < RecordFrameBytes; ++i)
        rows += i + 1 < RecordFrameBytes ? "0\r\n" : "4";
    const QString path = folder.filePath(QStringLiteral("rows.vnl"));
    Put(path, "\"Tamsk Technologies,Inc. QX4400KM Data Sheet\"\r\n\"S\"\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"
                  + ReplayLines("#TRUE#", "1", "1", 0) + rows);
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    const std::vector<std::int16_t>& frames = ReplayWin[0].Frames;
    ASSERT_EQ(frames.size(), RecordFrameBytes + 1u);
    for (std::size_t i = 0; i < std::size(lines); ++i)
        EXPECT_EQ(frames[i], lines[i].row) << lines[i].line;
    // The last row has no line end and still has to be read.
    EXPECT_EQ(frames[RecordFrameBytes - 1], 4);
}

// Single and Double lines read as a sign, digits with a point and fraction, and an exponent,
// whatever the letters' case; infinity and NaN in any spelling keep the field, and a sample
// line reads only as a whole number.
TEST_F(DataSheetFileTest, NumberLinesReadOnlyInTheirDecimalForm)
{
    constexpr float KeptSingle = 0.25f;
    constexpr double KeptDouble = 0.5;
    // One line is read in three ways. "1e3" is 1000 as a Single or Double but no whole number, so
    // the sample is 0. "3.5e38" is above the largest Single, about 3.4e38, so that field keeps its
    // value while the Double takes it.
    const struct {
        const char* line;
        float single;
        double real;
        std::int16_t sample;
    } forms[] = {
        {"INF", KeptSingle, KeptDouble, 0},
        {"inf", KeptSingle, KeptDouble, 0},
        {"-Inf", KeptSingle, KeptDouble, 0},
        {"NaN", KeptSingle, KeptDouble, 0},
        {"nAn", KeptSingle, KeptDouble, 0},
        {"Infinity", KeptSingle, KeptDouble, 0},
        {"+3", 3, 3, 0},
        {"1e3", 1000, 1000, 0},
        {"1E-2", 0.01f, 0.01, 0},
        {".5", 0.5f, 0.5, 0},
        {"5.", 5, 5, 0},
        {"3.4e38", 3.4e38f, 3.4e38, 0},
        {"3.5e38", KeptSingle, 3.5e38, 0},
        {"-12", -12, -12, -12},
        {"+-3", KeptSingle, KeptDouble, 0},
        {".", KeptSingle, KeptDouble, 0},
        {"1e", KeptSingle, KeptDouble, 0},
    };
    // A replay record with one frame (its interval a Double, its frame lines samples) and a
    // memory record (its CH1 volts/div a Single, its file time/div a Double).
    ReplayWinCount = 1;
    ReplayWin[0].Started = true;
    ReplayWin[0].Status = 1;
    // First and last are the same, so one frame's rows are written between the replay's lines and
    // the memory record.
    ReplayWin[0].FirstFrame = ReplayWin[0].LastFrame = 1;
    ReplayWin[0].Frames.assign(RecordFrameBytes + 1, 7);
    MemWaveWinCount = 1;
    MemWave[0] = MemoryRecord("EDGE", 10, false, false, false);
    // Without data the record has its 104 field lines and no samples, so nothing follows the lines
    // changed below.
    MemWave[0].HasData = false;
    const QStringList written = DecodeGb18030(DataSheetBytes()).split(QStringLiteral("\r\n"));
    // Positions counted from 0: after 7 head lines come the replay's 17, the interval being the
    // last of them, then the rows of its frame, then the memory record with CH1 volts/div on its
    // 9th line and file time/div on its 18th.
    constexpr qsizetype Interval = 7 + 16;
    constexpr qsizetype FirstFrame = 7 + 17;
    constexpr qsizetype Memory = FirstFrame + RecordFrameBytes;
    constexpr qsizetype Ch1VoltDiv = Memory + 8;
    constexpr qsizetype FileTimeDiv = Memory + 17;
    // Checks two of the positions before lines are replaced: the interval has not been set and is
    // 0, and the memory record starts with its name.
    ASSERT_EQ(written[Interval], QStringLiteral("0"));
    ASSERT_EQ(written[Memory], QStringLiteral("\"波形文件0\""));
    for (const auto& form : forms) {
        QStringList lines = written;
        for (const qsizetype line : {Interval, FirstFrame, Ch1VoltDiv, FileTimeDiv})
            lines[line] = QLatin1String(form.line);
        const QString path = folder.filePath(QStringLiteral("forms.vnl"));
        Put(path, EncodeGb18030(lines.join(QStringLiteral("\r\n"))));
        // Set anew in each round, because a line that does not read leaves its field alone: the
        // value expected then is the one put here.
        ReplayWin[0].IntervalSec = KeptDouble;
        MemWave[0].Ch1VoltDiv = KeptSingle;
        MemWave[0].FileTimeDiv = KeptDouble;
        ASSERT_EQ(Open(path), DataSheetReadOutcome::Read) << form.line;
        EXPECT_EQ(MemWave[0].Ch1VoltDiv, form.single) << form.line;
        EXPECT_EQ(MemWave[0].FileTimeDiv, form.real) << form.line;
        EXPECT_EQ(ReplayWin[0].IntervalSec, form.real) << form.line;
        ASSERT_EQ(ReplayWin[0].Frames.size(), RecordFrameBytes + 1u) << form.line;
        EXPECT_EQ(ReplayWin[0].Frames[0], form.sample) << form.line;
        // The row after the changed one is still 7, so a line that does not read costs just its
        // own row.
        EXPECT_EQ(ReplayWin[0].Frames[1], 7) << form.line;
        // What was read is written back in a form that reads again.
        const QStringList again = DecodeGb18030(DataSheetBytes()).split(QStringLiteral("\r\n"));
        // Any spelling of infinity or NaN has an n in it, so a line without that letter is
        // neither.
        for (const qsizetype line : {Interval, Ch1VoltDiv, FileTimeDiv})
            EXPECT_FALSE(again[line].contains(QLatin1Char('n'), Qt::CaseInsensitive)) << form.line;
    }
}

// A sheet is read before the old sheet's windows close and put in place after: what closing
// them changes in fields the file does not hold stays, and so does all the file leaves alone.
TEST_F(DataSheetFileTest, WhatClosingTheOldWindowsChangesBetweenReadingAndTakingOverStays)
{
    WaveWinCount = MeasureWinCount = DataWinCount = ReplayWinCount = MemWaveWinCount = 1;
    ReplayWin[0].Name = QStringLiteral("Record0");
    ReplayWin[0].Started = true;
    ReplayWin[0].Status = ReplayStopped;
    // Taken while the records say stopped and not open, so the file's state differs from both the
    // playing and the paused state set later.
    const QByteArray bytes = DataSheetBytes();
    // The lines of the file up to the replay record's state line, which is the 10th.
    const qsizetype replayAt = bytes.indexOf("\"Record0\"");
    // Starting at the record's name, ten steps past a line feed end just behind the state line.
    // That line is one digit and its line end, three bytes, so cutting at stateEnd - 3 removes it
    // whole.
    qsizetype stateEnd = replayAt;
    for (int line = 0; line < 10; ++line)
        stateEnd = bytes.indexOf('\n', stateEnd) + 1;
    const struct {
        const char* name;
        QByteArray bytes;
        std::uint8_t state;
    } cases[] = {
        {"the whole file: its state", bytes, ReplayStopped},
        {"cut before the state: the closing's pause", bytes.left(stateEnd - 3), ReplayPaused},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(QStringLiteral("over.vnl"));
        Put(path, c.bytes);
        // The old sheet's windows are open, two of them refreshing, the replay running.
        WaveWin[0].InUse = MeasureWin[0].InUse = DataWin[0].InUse = ReplayWin[0].InUse = MemWave[0].InUse = true;
        WaveWin[0].AutoRefreshOn = MeasureWin[0].AutoRefreshOn = true;
        WaveWin[0].Ch1Data = {0, 1, 2};
        // Playing, paused by the closing and stopped in the file are three different states, so
        // the final one tells which step set it.
        ReplayWin[0].Status = ReplayPlaying;
        ReplayWin[0].Message = QStringLiteral("Play");
        // The contents hold what was read while the old windows close, so Load has to come before
        // the changes below and Apply after them.
        DataSheetContents contents;
        ASSERT_EQ(contents.Load(path).outcome, DataSheetReadOutcome::Read) << c.name;
        // Closing them.
        WaveWin[0].InUse = MeasureWin[0].InUse = DataWin[0].InUse = ReplayWin[0].InUse = MemWave[0].InUse = false;
        WaveWin[0].AutoRefreshOn = MeasureWin[0].AutoRefreshOn = false;
        ReplayWin[0].Status = ReplayPaused;
        ReplayWin[0].Message = QStringLiteral("Pause");
        contents.Apply();
        EXPECT_FALSE(WaveWin[0].InUse || MeasureWin[0].InUse || DataWin[0].InUse || ReplayWin[0].InUse
                     || MemWave[0].InUse)
            << c.name;
        EXPECT_FALSE(WaveWin[0].AutoRefreshOn || MeasureWin[0].AutoRefreshOn) << c.name;
        // With the whole file the stored state wins over the pause. With the cut file there is no
        // line for it, and the pause stays.
        EXPECT_EQ(ReplayWin[0].Status, c.state) << c.name;
        // The message is not in the file, so the text set by the closing stays in both cases.
        EXPECT_EQ(ReplayWin[0].Message, QStringLiteral("Pause")) << c.name;
        // A waveform record without data keeps the samples it had.
        EXPECT_EQ(WaveWin[0].Ch1Data, (WaveSamples{0, 1, 2})) << c.name;
    }
}

TEST_F(DataSheetFileTest, ATextHoldingAMarkOrALineBreakIsWrittenWithoutIt)
{
    WaveWinCount = 1;
    // A quote mark inside would end the text early, and a line break would move each later field
    // down one line. The date stored in the same record shows that the lines after the name still
    // fit their fields.
    WaveWin[0].Name = QStringLiteral("a\"b\r\nc");
    WaveWin[0].DateText = QStringLiteral("2026-12-19");
    const QString path = Save("marks.vnl");
    WaveWin = {};
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_EQ(WaveWin[0].Name, QStringLiteral("abc"));
    EXPECT_EQ(WaveWin[0].DateText, QStringLiteral("2026-12-19"));
}

} // namespace
