// The data list's export file: its nine heading lines, one line per point, the line ends and
// the fixed header words, written whole.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/interface_texts.h"
#include "common/text_file.h"
#include "common/trace_colours.h"
#include "waveform/data_export.h"
#include "waveform/data_window_record.h"

namespace {

// Index into the shared DataWin array of the record the tests fill and export.
constexpr int Slot = 5;

// Opened without text mode, so the line ends arrive as they are in the file. A file that can't be
// opened reads as empty, which the callers' checks then reject.
QByteArray Exported(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DataExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // DataWin outlives each test, so the slot is emptied before the line is set.
        DataWin[Slot] = {};
        DataWin[Slot].InfoLine = QStringLiteral("CH1 1.00V  500.0us 100.0kSa  Size=600  [Date:19/12/2026]");
    }

    // The texts count from 1: point i is at index i and index 0 stays empty. 17001 entries
    // therefore hold points 1 to 17000.
    void Fill(int points)
    {
        DataWindowRecord& record = DataWin[Slot];
        record.Points = points;
        record.TimeTexts.assign(17001, QString());
        record.VoltTexts.assign(17001, QString());
        for (int i = 1; i <= points; ++i) {
            record.TimeTexts[i] = QStringLiteral("t%1").arg(i);
            record.VoltTexts[i] = QStringLiteral("v%1").arg(i);
        }
    }

    QString Path() const { return folder.filePath(QStringLiteral("list.txt")); }

    QTemporaryDir folder;
};

TEST_F(DataExportTest, WritesNineHeadingLinesAndOneLinePerPointEndedByCrLf)
{
    const struct {
        int points;
        int language;
    } cases[] = {{0, 1}, {600, 1}, {600, 0}};
    for (const auto& c : cases) {
        Fill(c.points);
        Language = c.language;
        QString error;
        ASSERT_TRUE(ExportDataFile(Path(), Slot, error)) << error.toStdString();
        const QByteArray bytes = Exported(Path());
        // Checked first because chopped(2) below takes the last line end off, so that the split
        // gives no empty line after the last point.
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        // Equal counts mean that no line feed stands without its carriage return.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        const QStringList lines = QString::fromUtf8(bytes.chopped(2)).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 9 + c.points) << c.points;
        EXPECT_EQ(lines[0], CompanyName + QStringLiteral(" -[Data]"));
        EXPECT_EQ(lines[4], DataWin[Slot].InfoLine);
        // The header words are the same in both languages, and not the list's.
        EXPECT_EQ(lines[7], QStringLiteral("NO.\tTime\tVoltage"));
        // Together with the heading at 0, the settings line at 4 and the column words at 7, these
        // make up the nine heading lines. Point i follows at index 8 + i, so point 600 is at 608.
        for (const int empty : {1, 2, 3, 5, 6, 8})
            EXPECT_TRUE(lines[empty].isEmpty()) << empty;
        if (c.points == 600) {
            EXPECT_EQ(lines[9], QStringLiteral(" 1 \tt1\tv1"));
            EXPECT_EQ(lines[608], QStringLiteral(" 600 \tt600\tv600"));
        }
    }
}

TEST_F(DataExportTest, APointCountBeyondTheTextsExportsOnlyWhatTheyHold)
{
    Fill(3);
    // Three entries are the unused index 0 and points 1 and 2, so two lines are written although
    // Points says 40000 and the voltage texts go further.
    DataWin[Slot].TimeTexts.resize(3);
    DataWin[Slot].Points = 40000;
    QString error;
    ASSERT_TRUE(ExportDataFile(Path(), Slot, error));
    EXPECT_EQ(Exported(Path()).count("\r\n"), 9 + 2);

    // A negative count exports the headings alone and still succeeds.
    DataWin[Slot].Points = -5;
    ASSERT_TRUE(ExportDataFile(Path(), Slot, error));
    EXPECT_EQ(Exported(Path()).count("\r\n"), 9);
}

TEST_F(DataExportTest, ChineseTextIsWrittenInGb18030)
{
    Fill(1);
    DataWin[Slot].InfoLine = QStringLiteral("数据");
    QString error;
    ASSERT_TRUE(ExportDataFile(Path(), Slot, error));
    // The line ends around the text make sure that it is a whole line of the file.
    EXPECT_TRUE(Exported(Path()).contains(EncodeGb18030(QStringLiteral("\r\n数据\r\n"))));
}

} // namespace
