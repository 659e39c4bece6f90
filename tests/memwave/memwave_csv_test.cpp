// The memory-waveform window's CSV export: the six layouts, the values and their format,
// the checks that refuse a record before any file is made, the rows of an ALTERNATION file
// with channels of unequal length; and through the CSV button the dialog, the progress window
// that cannot be closed while lines are written, the refused second export, an export that
// writes its copy whatever happens to the record meanwhile, and failures that keep the old
// file.
#include "memwave_output_fixture.h"

#include "common/message_box.h"
#include "memwave/memwave_csv_export.h"
#include "memwave/memwave_csv_progress.h"
#include "unwritable_folder.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>

namespace {

// The record the reader makes of `content`, with its display backup taken.
MemWaveRecord Read(const WfmContent& content)
{
    MemWaveRecord record;
    EXPECT_TRUE(ReadWaveformFile(WfmBytes(content), record));
    SaveDisplayBackup(record);
    return record;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's lines without their CR LF; a file that does not end in CR LF, or holds a bare LF,
// gives nothing.
QStringList CsvLines(const QString& path)
{
    const QByteArray bytes = FileBytes(path);
    if (!bytes.endsWith("\r\n") || bytes.count('\n') != bytes.count("\r\n"))
        return {};
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

bool Export(const MemWaveRecord& record, const QString& path)
{
    const auto source = CsvSourceOf(record);
    if (!source)
        return false;
    QString error;
    return WriteMemWaveCsv(path, *source, [] {}, [](std::int32_t) {}, error);
}

frmPrgressSave* ShownProgress()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("frmPrgressSave") && widget->isVisible())
            return static_cast<frmPrgressSave*>(widget);
    return nullptr;
}

} // namespace

class MemWaveCsv : public MemWaveWindowTest {
protected:
    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }
    QTemporaryDir folder;
};

TEST_F(MemWaveCsv, WritesTheSixLayoutsWithTwoHeaderLinesAndOneLinePerPoint)
{
    struct Case {
        bool alternation, ch1, ch2;
        const char* names;
        const char* units;
        int fields;
    } cases[] = {
        {false, true, true, "X,CH1,CH2", "Second,Voltage,Voltage", 3},
        {false, true, false, "X,CH1", "Second,Voltage", 2},
        {false, false, true, "X,CH2", "Second,Voltage", 2},
        {true, true, true, "X(CH1),CH1,X(CH2),CH2", "Second[S],Voltage[V],Second[S],Voltage[V]", 4},
        {true, true, false, "X(CH1),CH1", "Second[S],Voltage[V]", 2},
        {true, false, true, "X(CH1),X(CH2),CH2", "Second[S],Second[S],Voltage[V]", 3},
    };
    for (const Case& c : cases) {
        WfmContent content;
        content.alternation = c.alternation;
        content.ch1 = c.ch1;
        content.ch2 = c.ch2;
        content.points = content.ch2Points = 7;
        const QString path = Path("layout.csv");
        ASSERT_TRUE(Export(Read(content), path)) << c.names;
        const QStringList lines = CsvLines(path);
        ASSERT_EQ(lines.size(), 7 + 2) << c.names;
        EXPECT_EQ(lines[0], QLatin1String(c.names));
        EXPECT_EQ(lines[1], QLatin1String(c.units));
        for (int i = 2; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].split(QLatin1Char(',')).size(), c.fields) << c.names << " line " << i;
    }
}

TEST_F(MemWaveCsv, TimesAndVoltsComeFromTheFileAndTheValuesAfterLoading)
{
    WfmContent content;
    content.points = 5;
    content.sampleRate = 1;
    // The capture delay lies on the line i = H = 2 exactly.
    content.captureDelayPs = 1'230'000'000;
    content.ch2 = true;
    const std::uint8_t ch1[] = {125, 150, 100, 125, 0};
    content.ch1Sample = [&](std::int32_t i) { return ch1[i]; };
    // CH2 one division up: the stored value 100 is 0 volts, larger values negative.
    content.ch2Offset = 25;
    content.ch2Sample = [](std::int32_t i) { return static_cast<std::uint8_t>(100 + i); };
    MemWaveRecord record = Read(content);
    const QString path = Path("values.csv");
    ASSERT_TRUE(Export(record, path));
    const QStringList lines = CsvLines(path);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2], QStringLiteral("-2.00E00,0.00E00,0.00E00"));
    EXPECT_EQ(lines[3], QStringLiteral("-9.99E-01,-1.00E00,-4.00E-02"));
    EXPECT_EQ(lines[4], QStringLiteral("1.23E-03,1.00E+00,-8.00E-02"));
    EXPECT_EQ(lines[5], QStringLiteral("1.00E+00,0.00E00,-1.20E-01"));
    EXPECT_EQ(lines[6], QStringLiteral("2.00E+00,5.00E+00,-1.60E-01"));

    // The view's scales, offsets, time base and zoom do not reach the file.
    record.Ch1VoltDiv = 0.2F;
    record.Ch2OffsetVolts = 3;
    record.TimeDiv = 5e-3;
    record.Delay = 1;
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(Export(record, path));
    EXPECT_EQ(FileBytes(path), before);

    // Whole seconds: 0 is 0.00E00, 1 s 1.00E+00, -2 s -2.00E00.
    EXPECT_EQ(CsvNumber(0), QStringLiteral("0.00E00"));
    EXPECT_EQ(CsvNumber(1), QStringLiteral("1.00E+00"));
    EXPECT_EQ(CsvNumber(-2), QStringLiteral("-2.00E00"));
    EXPECT_EQ(CsvNumber(23.5F), QStringLiteral("2.35E+01"));
    EXPECT_EQ(CsvNumber(-5e-4F), QStringLiteral("-5.00E-04"));
}

TEST_F(MemWaveCsv, RefusesARecordItCannotWriteBeforeAnyFileIsMade)
{
    WfmContent edge;
    edge.ch2 = true;
    edge.points = 10;
    const MemWaveRecord good = Read(edge);
    ASSERT_TRUE(CsvSourceOf(good));
    const std::function<void(MemWaveRecord&)> faults[] = {
        [](MemWaveRecord& r) { r.ScreenParams.Ch1Shown = r.ScreenParams.Ch2Shown = 0; },
        [](MemWaveRecord& r) { r.SampleRate = 0; },
        [](MemWaveRecord& r) { r.SampleRate = std::numeric_limits<float>::infinity(); },
        [](MemWaveRecord& r) { r.SavedDisplay.Ch2VoltDiv = 0; },
        [](MemWaveRecord& r) { r.SavedDisplay.Ch1OffsetVolts = 2000; },
        // A data sheet's record with the shown bytes but fewer samples than points.
        [](MemWaveRecord& r) { r.Ch2Samples.Assign(5); },
        [](MemWaveRecord& r) { r.Points = -1; },
    };
    for (const auto& fault : faults) {
        MemWaveRecord bad = good;
        fault(bad);
        EXPECT_FALSE(CsvSourceOf(bad));
    }
    // Only what is written is checked: CH2's scale of a file without CH2 does not matter.
    MemWaveRecord ch1Only = good;
    ch1Only.ScreenParams.Ch2Shown = 0;
    ch1Only.SavedDisplay.Ch2VoltDiv = 0;
    EXPECT_TRUE(CsvSourceOf(ch1Only));

    WfmContent split;
    split.alternation = true;
    split.ch2 = true;
    MemWaveRecord alternation = Read(split);
    alternation.Ch2SampleRate = 0;
    EXPECT_FALSE(CsvSourceOf(alternation));
    alternation.ScreenParams.Ch2Shown = 0;
    EXPECT_TRUE(CsvSourceOf(alternation));
}

TEST_F(MemWaveCsv, AlternationRowsRunToTheLongerChannelWithEmptyFieldsPastTheShorter)
{
    for (const auto& [ch1Points, ch2Points] : {std::pair{4, 6}, std::pair{6, 4}}) {
        WfmContent content;
        content.alternation = true;
        content.ch2 = true;
        content.points = ch1Points;
        content.ch2Points = ch2Points;
        content.sampleRate = 1;
        content.ch2SampleRate = 2;
        const QString path = Path("alternation.csv");
        ASSERT_TRUE(Export(Read(content), path));
        const QStringList lines = CsvLines(path);
        ASSERT_EQ(lines.size(), 6 + 2);
        // H is half CH1's count: CH1's time runs at 1 s a line, CH2's at 0.5 s.
        if (ch1Points < ch2Points) {
            EXPECT_EQ(lines[2], QStringLiteral("-2.00E00,0.00E00,-1.00E00,0.00E00"));
            EXPECT_EQ(lines[7], QStringLiteral("3.00E+00,,1.50E+00,0.00E00"));
        } else {
            EXPECT_EQ(lines[2], QStringLiteral("-3.00E00,0.00E00,-1.50E00,0.00E00"));
            EXPECT_EQ(lines[7], QStringLiteral("2.00E+00,0.00E00,,"));
        }
    }
    // CH2 alone still leads with the CH1 time, for CH2's points.
    WfmContent ch2Only;
    ch2Only.alternation = true;
    ch2Only.ch1 = false;
    ch2Only.ch2 = true;
    ch2Only.points = 2;
    ch2Only.ch2Points = 3;
    ch2Only.sampleRate = ch2Only.ch2SampleRate = 1;
    ASSERT_TRUE(Export(Read(ch2Only), Path("ch2.csv")));
    EXPECT_EQ(CsvLines(Path("ch2.csv")),
              (QStringList{QStringLiteral("X(CH1),X(CH2),CH2"), QStringLiteral("Second[S],Second[S],Voltage[V]"),
                           QStringLiteral("-1.00E00,-1.00E00,0.00E00"), QStringLiteral("0.00E00,0.00E00,0.00E00"),
                           QStringLiteral("1.00E+00,1.00E+00,0.00E00")}));
}

TEST_F(MemWaveCsv, TheProgressStepIsATenthAndEveryLineForFewerThanSixPoints)
{
    EXPECT_EQ(CsvProgressStep(1'048'576), 104'858);
    EXPECT_EQ(CsvProgressStep(25), 2);
    EXPECT_EQ(CsvProgressStep(15), 2);
    EXPECT_EQ(CsvProgressStep(6), 1);
    EXPECT_EQ(CsvProgressStep(5), 1);
    EXPECT_EQ(CsvProgressStep(0), 1);
}

TEST_F(MemWaveCsv, AnLaOnlyFileGivesMessage28AndNoDialog)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    WfmContent la;
    la.ch1 = false;
    la.la = true;
    ASSERT_TRUE(Load(w, la));
    AnswerFileDialogs(Path("la.csv"));
    QTest::mouseClick(w->FlatBttn3, Qt::LeftButton);
    ASSERT_EQ(answerer.Messages().size(), 1U);
    EXPECT_EQ(answerer.Messages()[0].text, QStringLiteral("Invalid waveform data!"));
    EXPECT_EQ(answerer.Messages()[0].title, AppTitle);
    EXPECT_EQ(answerer.DialogsSeen(), 0);
    EXPECT_FALSE(QFile::exists(Path("la.csv")));
}

TEST_F(MemWaveCsv, TheButtonWritesFromACopyWhileTheProgressWindowStaysAndASecondExportIsRefused)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    WfmContent content;
    content.points = 3000;
    content.ch1Sample = [](std::int32_t i) { return static_cast<std::uint8_t>(i % 200); };
    ASSERT_TRUE(Load(w, content));
    const QString expected = Path("expected.csv");
    ASSERT_TRUE(Export(*w->Record(), expected));
    const QString path = Path("out.csv");
    AnswerFileDialogs(path);

    bool busySeen = false;
    bool closeRefused = false;
    bool buttonDisabled = false;
    int dialogsDuring = -1;
    QString progressTitle;
    QSize progressSize;
    int barValue = -1;
    QTimer during;
    during.setInterval(0);
    QObject::connect(&during, &QTimer::timeout, [&] {
        frmPrgressSave* progress = ShownProgress();
        if (!CsvExportBusy || progress == nullptr || busySeen)
            return;
        busySeen = true;
        progressTitle = progress->windowTitle();
        progressSize = progress->size();
        progress->grab().save(QStringLiteral("/tmp/memwave_csv_progress.png"));
        progress->close();
        closeRefused = progress->isVisible();
        buttonDisabled = !w->FlatBttn3->isEnabled();
        // A second export, and a new file read into the record meanwhile, change nothing.
        const int seen = answerer.DialogsSeen();
        w->FlatBttn3_Click();
        dialogsDuring = answerer.DialogsSeen() - seen;
        w->Record()->Ch1Samples.Assign(3001);
        w->Record()->SavedDisplay.Ch1VoltDiv = 5;
        barValue = progress->ProgressBar->value();
    });
    during.start();
    QTest::mouseClick(w->FlatBttn3, Qt::LeftButton);
    during.stop();

    EXPECT_TRUE(busySeen);
    EXPECT_TRUE(closeRefused);
    EXPECT_TRUE(buttonDisabled);
    EXPECT_EQ(dialogsDuring, 0);
    EXPECT_EQ(progressTitle, QStringLiteral("Progress"));
    EXPECT_EQ(progressSize, QSize(299, 41));
    EXPECT_GE(barValue, 0);
    EXPECT_EQ(dialogTitles, std::vector<QString>{QStringLiteral("Save To CSV file")});
    EXPECT_EQ(dialogFilters, QStringList{QStringLiteral("CSV Files (*.csv)")});
    EXPECT_TRUE(answerer.Messages().empty());
    EXPECT_FALSE(CsvExportBusy);
    EXPECT_TRUE(w->FlatBttn3->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownProgress(), nullptr);
    EXPECT_EQ(FileBytes(path), FileBytes(expected));
}

TEST_F(MemWaveCsv, AWindowClosedWhileItsExportWritesLeavesTheExportWhole)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    WfmContent content;
    content.points = 2000;
    ASSERT_TRUE(Load(w, content));
    const QString expected = Path("expected.csv");
    ASSERT_TRUE(Export(*w->Record(), expected));
    AnswerFileDialogs(Path("out.csv"));
    QTimer::singleShot(0, w, [w] {
        if (CsvExportBusy)
            w->close();
    });
    QTest::mouseClick(w->FlatBttn3, Qt::LeftButton);
    EXPECT_EQ(FileBytes(Path("out.csv")), FileBytes(expected));
    EXPECT_FALSE(CsvExportBusy);
}

TEST_F(MemWaveCsv, FailuresAreReportedAndKeepTheOldFile)
{
    frmOpenWaveform* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    WfmContent content;
    content.points = 20000;
    ASSERT_TRUE(Load(w, content));
    QDir().mkpath(Path("locked"));
    const QString path = Path("locked/old.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old lines");
    }
    AnswerFileDialogs(path);

    // A write that fails part way (the file size limit of the process): the lines written so
    // far never replace the old file.
    {
        struct rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        QTest::mouseClick(w->FlatBttn3, Qt::LeftButton);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    // The replace question first, as every save asks it, then the failure.
    ASSERT_EQ(answerer.Messages().size(), 2U);
    EXPECT_TRUE(answerer.Messages()[0].text.contains(QStringLiteral("old.csv")));
    EXPECT_EQ(answerer.Messages()[1].icon, QMessageBox::Critical);
    EXPECT_FALSE(answerer.Messages()[1].text.isEmpty());
    EXPECT_EQ(FileBytes(path), QByteArray("old lines"));
    EXPECT_FALSE(CsvExportBusy);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownProgress(), nullptr);

    // A folder that cannot be written: the file cannot even be made.
    UnwritableFolder locked(Path("locked"));
    if (!locked.Active())
        GTEST_SKIP() << "the folder cannot be made unwritable here";
    answerer.Clear();
    QTest::mouseClick(w->FlatBttn3, Qt::LeftButton);
    ASSERT_EQ(answerer.Messages().size(), 2U);
    EXPECT_EQ(answerer.Messages()[1].icon, QMessageBox::Critical);
    EXPECT_EQ(FileBytes(path), QByteArray("old lines"));
}
