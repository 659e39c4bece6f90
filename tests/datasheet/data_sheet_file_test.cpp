// Checks the data-sheet file: the line counts of each record form, the round trip of the
// records, the FFT or maths choice by language, the replay records, the kept memory records,
// the code page, the header check and the bounds that refuse odd files, reading little of
// them, before anything of the sheet changes.
#include "datasheet/data_sheet_file.h"

#include "common/interface_texts.h"
#include "common/text_file.h"
#include "common/trace_colours.h"
#include "datasheet/data_sheet_registry.h"
#include "link/link_state.h"
#include "measure/measure_window_record.h"
#include "replay/replay_record.h"
#include "waveform/data_window_record.h"
#include "waveform/wave_window_record.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "odd_files.h"

namespace {

class DataSheetFileTest : public testing::Test {
protected:
    void SetUp() override
    {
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
    static void ClearSheet()
    {
        SheetName = QStringLiteral("Untitle");
        WaveWin = {};
        MeasureWin = {};
        DataWin = {};
        ReplayWin = {};
        MemWaveKept = {};
        WaveWinCount = MeasureWinCount = DataWinCount = ReplayWinCount = MemWaveWinCount = 0;
        ScopeHasLA = false;
    }
    static qsizetype Lines(const QByteArray& bytes) { return bytes.count("\r\n"); }

    QString Save(const char* name)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QString error;
        EXPECT_TRUE(WriteFileWhole(path, DataSheetBytes(), error));
        return path;
    }
    void Put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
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

WaveWindowRecord WaveWithData(bool ch1, bool ch2, bool math, bool la)
{
    WaveWindowRecord record;
    record.Name = QStringLiteral("Wave0");
    record.HasData = true;
    record.TriggerMode = QStringLiteral("EDGE");
    record.Points = 600;
    record.TimeDivText = QStringLiteral("1.000ms");
    record.ScreenParams.FirstColumn = 3;
    record.ScreenParams.MathScale = 0.1f;
    record.ScreenParams.LaChannelRow[15] = -7;
    record.ShownCh1 = record.SelCh1 = ch1;
    record.ShownCh2 = ch2;
    record.ShownMath = math;
    record.ShownLa = la;
    record.FftDisplayText = QStringLiteral("OFF");
    const auto fill = [](WaveSamples& samples, int count, int base) {
        samples.assign(65537, 0);
        for (int i = 1; i <= count; ++i)
            samples[i] = base + i % 200;
    };
    fill(record.Ch1Data, 1024, 0);
    fill(record.Ch2Data, 1024, 1000);
    fill(record.MathData, 1024, 2000);
    fill(record.LaData, 2048, 3000);
    return record;
}

bool SameSamples(const WaveWindowRecord& a, const WaveWindowRecord& b);

bool SameStoredWave(const WaveWindowRecord& a, const WaveWindowRecord& b)
{
    return a.Name == b.Name && a.HasData == b.HasData && a.TriggerMode == b.TriggerMode && a.Points == b.Points
           && a.TimeDivText == b.TimeDivText && a.ScreenParams == b.ScreenParams && a.ShownCh1 == b.ShownCh1
           && a.ShownCh2 == b.ShownCh2 && a.ShownMath == b.ShownMath && a.ShownLa == b.ShownLa
           && a.SelCh1 == b.SelCh1 && a.FftDisplayText == b.FftDisplayText
           && (!a.HasData || SameSamples(a, b));
}

bool SameSamples(const WaveWindowRecord& a, const WaveWindowRecord& b)
{
    return (!a.ShownCh1 || a.Ch1Data == b.Ch1Data) && (!a.ShownCh2 || a.Ch2Data == b.Ch2Data)
           && (!a.ShownMath || a.MathData == b.MathData) && (!a.ShownLa || a.LaData == b.LaData);
}

TEST_F(DataSheetFileTest, WaveformRecordsTakeTheirLinesAndComeBackWhole)
{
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
    EXPECT_EQ(lines[7 + 87], "1\r");
    EXPECT_EQ(lines[7 + 88], "1001\r");
}

TEST_F(DataSheetFileTest, TheMathsBlockGoesToTheFftOrTheMathsByTheLanguageInUse)
{
    WaveWinCount = 1;
    WaveWin[0] = WaveWithData(false, false, true, false);
    WaveWin[0].FftDisplayText = QStringLiteral("ON");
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
    ScopeHasLA = true;
    const QString path = Save("la.vnl");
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
        MeasureWin[1].Items.Item[i] = {QStringLiteral("%1mV").arg(i), i % 2 == 0, 0.2 + i, 1e-7 * i, QStringLiteral("Pass")};
        MeasureWin[0].Items.Item[i].Value = QStringLiteral("kept");
    }
    EXPECT_EQ(Lines(DataSheetBytes()), 7 + 3 + 75);
    const QString path = Save("measure.vnl");
    const MeasureWindowRecord saved = MeasureWin[1];
    MeasureWin = {};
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
    DataWin[0].Points = 0;
    DataWin[1].Name = QStringLiteral("Data1");
    DataWin[1].HasData = true;
    DataWin[1].Points = 600;
    DataWin[1].InfoLine = QStringLiteral("CH1  Size=600");
    for (int k = 0; k <= 600; ++k) {
        DataWin[1].VoltTexts.push_back(QStringLiteral("%1.00E-01").arg(k % 10));
        DataWin[1].TimeTexts.push_back(QStringLiteral("%1.00E-06").arg(k % 9));
    }
    EXPECT_EQ(Lines(DataSheetBytes()), 7 + (4 + 2) + (4 + 2 * 601));
    const DataWindowRecord saved = DataWin[1];
    const QString path = Save("data.vnl");
    DataWin = {};
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_EQ(DataWin[1].InfoLine, saved.InfoLine);
    EXPECT_EQ(DataWin[1].Points, 600);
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
    bytes.replace("\r\n600\r\n", "\r\n17001\r\n");
    Put(path, bytes);
    DataWin = {};
    EXPECT_EQ(Open(path), DataSheetReadOutcome::Refused);
    EXPECT_TRUE(DataWin[1].Name.isEmpty());
}

// A kept record's lines after its name, with the guards set where their lines stand, and a
// block of `blockLines` values.
void SetKeptLines(KeptSheetRecord& record, int fixedLines, std::vector<std::pair<int, QString>> guards,
                  int blockLines)
{
    record.Lines.clear();
    for (int line = 2; line <= fixedLines; ++line)
        record.Lines.append(QStringLiteral("#FALSE#"));
    for (const auto& [line, text] : guards)
        record.Lines[line - 2] = text;
    record.BlockLines.clear();
    for (int i = 0; i < blockLines; ++i)
        record.BlockLines += QString::number(i % 97) + QStringLiteral("\r\n");
}

// A replay record as a sheet holds it: 17 lines, then `frames` lines of rows.
QByteArray ReplayLines(const char* started, const char* first, const char* last, int frames)
{
    QByteArray lines = QByteArray("\"Record0\"\r\n") + started + "\r\n#TRUE#\r\n#FALSE#\r\n\"/tmp/a.rcd\"\r\n\"CH2\"\r\n"
                       "#FALSE#\r\n" + first + "\r\n" + last + "\r\n1\r\n2\r\n#TRUE#\r\n\"500.0us\"\r\n"
                       "\"0.0000s\"\r\n\"200mV\"\r\n\"-400mV\"\r\n0.051\r\n";
    for (int i = 0; i < frames; ++i)
        lines += QByteArray::number(i % 200) + "\r\n";
    return lines;
}

TEST_F(DataSheetFileTest, ReplayRecordsOpenIntoTheirFieldsAndWriteBackTheSameBytes)
{
    const QByteArray head = "\"Tamsk Technologies,Inc. QX4400KM Data Sheet\"\r\n\"S\"\r\n0\r\n0\r\n0\r\n2\r\n0\r\n";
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

TEST_F(DataSheetFileTest, ARunningReplayIsStoredAsPausedAndItsFramesAsFarAsTheRecordHasThem)
{
    ReplayWinCount = 1;
    ReplayWindowState& r = ReplayWin[0];
    r.Name = QStringLiteral("Record0");
    r.Started = r.FileLoaded = true;
    r.Status = ReplayPlaying;
    r.FirstFrame = 1;
    r.LastFrame = 3;
    // The header promised three frames, the body held one.
    r.Frames.assign(RecordFrameBytes + 1, 7);
    const QStringList lines = QString::fromLatin1(DataSheetBytes()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 7 + 17 + 3 * 1024 + 1);
    EXPECT_EQ(lines[7 + 9], QStringLiteral("1"));
    EXPECT_EQ(r.Status, ReplayPaused);
    EXPECT_EQ(lines[7 + 17], QStringLiteral("7"));
    EXPECT_EQ(lines[7 + 17 + 1024], QStringLiteral("7"));
    EXPECT_EQ(lines[7 + 17 + 1025], QStringLiteral("0"));
}

TEST_F(DataSheetFileTest, MemoryRecordsAreKeptAndWrittenBackUnchanged)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, QString>> guards;
        int blockLines;
    } cases[] = {
        {"memory, three sources interleaved",
         {{3, "#TRUE#"}, {4, "\"EDGE\""}, {32, "#TRUE#"}, {33, "#TRUE#"}, {35, "#TRUE#"}, {67, "524288"}},
         3 * 524288},
        {"memory, three runs",
         {{3, "#TRUE#"}, {4, "\"EDGE\""}, {32, "#TRUE#"}, {33, "#TRUE#"}, {35, "#TRUE#"}, {67, "524289"}},
         2 * 524289 + 524288},
        {"memory, alternation", {{3, "#TRUE#"}, {4, "\"ALTERNATION\""}, {35, "#TRUE#"}, {68, "1000"}, {69, "2000"}}, 3000},
    };
    for (const auto& c : cases) {
        ClearSheet();
        KeptSheetRecord& record = MemWaveKept[0];
        MemWaveWinCount = 1;
        record.Name = QStringLiteral("波形文件0");
        SetKeptLines(record, 104, c.guards, c.blockLines);
        // Another record after it shows where this one ends.
        KeptSheetRecord& next = MemWaveKept[1];
        MemWaveWinCount = 2;
        next.Name = QStringLiteral("next");
        SetKeptLines(next, 104, {}, 0);
        const QString path = Save("kept.vnl");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();

        const KeptSheetRecord saved = record;
        record = {};
        next = {};
        ASSERT_EQ(Open(path), DataSheetReadOutcome::Read) << c.name;
        EXPECT_EQ(record.Name, saved.Name) << c.name;
        EXPECT_EQ(record.Lines.size(), 103) << c.name;
        EXPECT_EQ(record.BlockLines, saved.BlockLines) << c.name;
        EXPECT_EQ(next.Name, QStringLiteral("next")) << c.name;
        const QString again = Save("again.vnl");
        QFile copy(again);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), bytes) << c.name;
    }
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
    EXPECT_TRUE(bytes.contains("\r\n\"\xC8\xAB\"\r\n"));
    EXPECT_TRUE(bytes.contains("\"\xB2\xA8\xD0\xCE\"\r\n"));
    // The same sheet in UTF-8, marked as such.
    const QString utf8 = folder.filePath(QStringLiteral("utf8.vnl"));
    Put(utf8, "\xEF\xBB\xBF" + DecodeGb18030(bytes).toUtf8());
    for (const QString& each : {path, utf8}) {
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
    const QByteArray afterHeader = bytes.mid(bytes.indexOf('\n') + 1);
    const QByteArray afterCounts = [&] {
        qsizetype at = 0;
        for (int line = 0; line < 7; ++line)
            at = bytes.indexOf('\n', at) + 1;
        return bytes.mid(at);
    }();
    const QByteArray head = "\"Tamsk Technologies,Inc. QX4400KM Data Sheet\"\r\n\"S\"\r\n";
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
        SheetName = QStringLiteral("kept");
        EXPECT_EQ(Open(path), DataSheetReadOutcome::Refused) << f.name;
        EXPECT_EQ(SheetName, QStringLiteral("kept")) << f.name;
        EXPECT_EQ(WaveWinCount, 1) << f.name;
        EXPECT_EQ(WaveWin[0].Points, 600) << f.name;
    }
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
    for (const OddFile& file : files)
        cases.emplace_back(file, file.special ? 0 : headBound);
    // A sheet that would need more than the largest sheet of its counts: it is refused at the
    // bound, not read to its end.
    const qint64 memoryBound = LargestDataSheetBytes(0, 0, 0, 0, 1);
    const QString announcing = folder.filePath(QStringLiteral("announcing.vnl"));
    const QByteArray big = AnnouncingSheet(memoryBound / 13 + 400000);
    ASSERT_GT(big.size(), memoryBound + (4 << 20));
    Put(announcing, big);
    cases.push_back({{"more than the largest sheet of its counts", announcing, false}, memoryBound});
    for (const auto& [file, bound] : cases) {
        SheetName = QStringLiteral("kept");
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
    for (int line = 0; line < 9; ++line)
        at = bytes.indexOf("\r\n", at) + 2;
    const QString path = folder.filePath(QStringLiteral("cut.vnl"));
    Put(path, bytes.left(at));
    WaveWin[0] = {};
    WaveWin[0].TriggerMode = QStringLiteral("kept");
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_EQ(WaveWin[0].Name, QStringLiteral("saved"));
    EXPECT_TRUE(WaveWin[0].HasData);
    EXPECT_EQ(WaveWin[0].TriggerMode, QStringLiteral("kept"));

    // Cut inside the samples, one of them garbled: what does not read, or is not there, is 0.
    WaveWin[0] = WaveWithData(true, false, false, false);
    QByteArray samples = DataSheetBytes();
    at = 0;
    for (int line = 0; line < 7 + 87 + 2; ++line)
        at = samples.indexOf("\r\n", at) + 2;
    samples.insert(at, "x");
    Put(path, samples.left(samples.indexOf("\r\n", at) + 2 + 5));
    WaveWin[0] = {};
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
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
    Put(frames, "\"Tamsk Technologies,Inc. QX4400KM Data Sheet\"\r\n\"S\"\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"
                    + ReplayLines("#TRUE#", "1", "30000", 3));
    ASSERT_EQ(Open(frames), DataSheetReadOutcome::Read);
    ASSERT_EQ(ReplayWin[0].Frames.size(), 4u);
    EXPECT_EQ(ReplayWin[0].Frames[2], 2);
    EXPECT_EQ(ReplayWin[0].Frames[3], 0);
    EXPECT_EQ(ReplayWin[0].LastFrame, 30000);
}

TEST_F(DataSheetFileTest, ATextHoldingAMarkOrALineBreakIsWrittenWithoutIt)
{
    WaveWinCount = 1;
    WaveWin[0].Name = QStringLiteral("a\"b\r\nc");
    WaveWin[0].DateText = QStringLiteral("2026-12-19");
    const QString path = Save("marks.vnl");
    WaveWin = {};
    ASSERT_EQ(Open(path), DataSheetReadOutcome::Read);
    EXPECT_EQ(WaveWin[0].Name, QStringLiteral("abc"));
    EXPECT_EQ(WaveWin[0].DateText, QStringLiteral("2026-12-19"));
}

} // namespace
