// Checks the control file on disk: the round trip of the default record in both languages, the
// header check, the item rule and the bounds that keep odd files from doing harm.
#include "controller/ctrl_file.h"

#include "common/interface_texts.h"
#include "common/text_file.h"
#include "common/trace_colours.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "odd_files.h"

namespace {

// Records are written through CtrlFileText and WriteTextFileWhole, or raw bytes are put in place
// of a control file, and ReadCtrlFileInto then reads them into a second record. The tests compare
// the outcome, the fields and at times the bytes on disk. The expected header line is made of the
// company and model names set in SetUp, and the default words follow the language last loaded.
// Some tests load the Chinese words, so TearDown loads the English ones again for whatever runs
// next.
class CtrlFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        CompanyName = QStringLiteral("Tamsk Technologies,Inc.");
        ModelName = QStringLiteral("QX4400KM");
        LoadSettingValueNames(1);
    }
    void TearDown() override { LoadSettingValueNames(1); }

    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    void Put(const QString& path, const QByteArray& bytes)
    {
        // The file is closed when this object goes out of scope, so the bytes are on disk once Put
        // returns.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty array, the same as an empty file; callers
        // therefore assert the write first.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool Write(const QString& path, CtrlSettingsRecord& record)
    {
        QString error;
        return WriteTextFileWhole(path, CtrlFileText(record), error);
    }

    QTemporaryDir folder;
};

std::vector<QString> SavedTexts(CtrlSettingsRecord& record)
{
    // CtrlSavedTexts hands out pointers into the record. Copying the texts lets two records be
    // compared by content and not by address.
    std::vector<QString> texts;
    for (const QString* text : CtrlSavedTexts(record))
        texts.push_back(*text);
    return texts;
}

TEST_F(CtrlFileTest, TheDefaultRecordComesBackTextForTextInBothLanguages)
{
    for (const int language : {0, 1}) {
        LoadSettingValueNames(language);
        CtrlSettingsRecord saved;
        ResetCtrlSettings(saved);
        ASSERT_TRUE(Write(Path("default.rmt"), saved));
        CtrlSettingsRecord read;
        ASSERT_EQ(ReadCtrlFileInto(Path("default.rmt"), read).outcome, CtrlFileReadOutcome::Read);
        EXPECT_EQ(SavedTexts(read), SavedTexts(saved));
        // The comparison above would also pass if both records held the same wrong text, so these
        // two slots are checked by themselves.
        EXPECT_TRUE(read.PatternCode[0].isEmpty());
        EXPECT_TRUE(read.PatternCode[17].isEmpty());
    }
}

TEST_F(CtrlFileTest, LinesAreQuotedItemsEndedByCrLfInGb18030)
{
    LoadSettingValueNames(0);
    CtrlSettingsRecord record;
    ResetCtrlSettings(record);
    ASSERT_TRUE(Write(Path("zh.rmt"), record));
    // Splitting at the line feed leaves the carriage return on each piece, which is why the
    // expected lines end in \r.
    const QList<QByteArray> lines = Bytes(Path("zh.rmt")).split('\n');
    ASSERT_EQ(lines.size(), 195); // 194 lines and what follows the last line feed
    EXPECT_EQ(lines[0], QByteArray("\"Tamsk Technologies,Inc. QX4400KM Controller\"\r"));
    // RUN in Chinese (运行) in GB18030.
    EXPECT_EQ(lines[1], QByteArray("\"\xD4\xCB\xD0\xD0\"\r"));
    EXPECT_EQ(lines[3], QByteArray("\"1.00V\"\r"));
    // SpareSwitch is empty before the first upload or download.
    EXPECT_EQ(lines[1 + 31 + 30], QByteArray("\"\"\r"));
    // An empty last piece means that the last line, too, is ended by a line feed.
    EXPECT_TRUE(lines.back().isEmpty());

    // Opened in English, the Chinese words stay as they were saved.
    LoadSettingValueNames(1);
    CtrlSettingsRecord read;
    ASSERT_EQ(ReadCtrlFileInto(Path("zh.rmt"), read).outcome, CtrlFileReadOutcome::Read);
    EXPECT_EQ(read.RunState, QStringLiteral("运行"));
}

TEST_F(CtrlFileTest, AnotherHeaderOrABinaryFileLeavesTheRecordAlone)
{
    CtrlSettingsRecord saved;
    ResetCtrlSettings(saved);
    ASSERT_TRUE(Write(Path("good.rmt"), saved));
    QByteArray body = Bytes(Path("good.rmt"));
    // The header is cut off and the valid settings lines are kept, so in the first two cases
    // nothing but the header can be the reason for the refusal.
    body = body.mid(body.indexOf('\n') + 1);
    const struct {
        const char* name;
        // A byte array keeps its length, whereas a plain C string would end at the first zero of
        // the binary case.
        QByteArray bytes;
    } files[] = {
        {"unquoted", "Tamsk Technologies,Inc. QX4400KM Controller\r\n" + body},
        {"other model", "\"Tamsk Technologies,Inc. QX4400 Controller\"\r\n" + body},
        {"empty", ""},
        {"binary", QByteArray(300000, '\0')},
        {"one long line", QByteArray(1 << 20, 'x')},
    };
    for (const auto& file : files) {
        Put(Path("bad.rmt"), file.bytes);
        CtrlSettingsRecord record;
        // The marker would be overwritten if items were stored before the header had been
        // accepted.
        record.RunState = QStringLiteral("kept");
        EXPECT_EQ(ReadCtrlFileInto(Path("bad.rmt"), record).outcome, CtrlFileReadOutcome::BadHeader) << file.name;
        EXPECT_EQ(record.RunState, QStringLiteral("kept")) << file.name;
    }
    CtrlSettingsRecord record;
    const CtrlFileReadResult missing = ReadCtrlFileInto(Path("missing.rmt"), record);
    EXPECT_EQ(missing.outcome, CtrlFileReadOutcome::CannotOpen);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST_F(CtrlFileTest, ShortChineseTextsComeBackAsWritten)
{
    // 全 is C8 AB in GB18030, also valid UTF-8: the file is still read as GB18030.
    CtrlSettingsRecord saved;
    ResetCtrlSettings(saved);
    saved.RunState = QStringLiteral("全");
    saved.TimeDiv = QStringLiteral("全");
    ASSERT_TRUE(Write(Path("short-zh.rmt"), saved));
    // The round trip below would succeed in another encoding as well, so the bytes themselves are
    // checked: two for the character, where UTF-8 would have three.
    EXPECT_TRUE(Bytes(Path("short-zh.rmt")).contains("\r\n\"\xC8\xAB\"\r\n"));
    CtrlSettingsRecord read;
    ASSERT_EQ(ReadCtrlFileInto(Path("short-zh.rmt"), read).outcome, CtrlFileReadOutcome::Read);
    EXPECT_EQ(SavedTexts(read), SavedTexts(saved));
}

TEST_F(CtrlFileTest, PipesDevicesFoldersAndHugeFilesAreRefusedAtOnce)
{
    for (const OddFile& file : MakeOddFiles(folder.path())) {
        CtrlSettingsRecord record;
        record.RunState = QStringLiteral("kept");
        // The counter covers the whole process, so it is taken right before each read and only the
        // difference counts. An ordinary file may cost 194 * 4098 + 4096 = 799108 bytes, a special
        // one just the 4096 of slack.
        const qint64 before = BytesReadByProcess();
        EXPECT_EQ(ReadCtrlFileInto(file.path, record).outcome, CtrlFileReadOutcome::BadHeader) << file.name;
        // At most the 194 lines of a control file, and nothing of a pipe, device or folder.
        EXPECT_LE(BytesReadByProcess() - before, (file.special ? 0 : 194 * 4098) + 4096) << file.name;
        EXPECT_EQ(record.RunState, QStringLiteral("kept")) << file.name;
    }
}

TEST_F(CtrlFileTest, AShortFileFillsWhatItHoldsAndExtraLinesAreIgnored)
{
    CtrlSettingsRecord record;
    ResetCtrlSettings(record);
    record.TimeDiv = QStringLiteral("kept");
    // The header is followed by two items: the first goes to RunState and the second to
    // Ch1Display. TimeDiv lies beyond them and keeps its marker, and the outcome is still Read.
    Put(Path("short.rmt"), "\"Tamsk Technologies,Inc. QX4400KM Controller\"\r\n\"STOP\"\r\n\"OFF\"\r\n");
    ASSERT_EQ(ReadCtrlFileInto(Path("short.rmt"), record).outcome, CtrlFileReadOutcome::Read);
    EXPECT_EQ(record.RunState, QStringLiteral("STOP"));
    EXPECT_EQ(record.Ch1Display, QStringLiteral("OFF"));
    EXPECT_EQ(record.TimeDiv, QStringLiteral("kept"));

    CtrlSettingsRecord saved;
    ResetCtrlSettings(saved);
    ASSERT_TRUE(Write(Path("long.rmt"), saved));
    QFile file(Path("long.rmt"));
    // Appending puts the two lines after the 194 that a full file has.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\"extra\"\r\n\"more\"\r\n");
    file.close();
    CtrlSettingsRecord read;
    ASSERT_EQ(ReadCtrlFileInto(Path("long.rmt"), read).outcome, CtrlFileReadOutcome::Read);
    EXPECT_EQ(SavedTexts(read), SavedTexts(saved));
}

TEST_F(CtrlFileTest, SavedTextsNeverCarryMarksOrControlCharactersAndItemsEndAtTheirLine)
{
    // An unclosed mark on one line does not swallow the next; a slot holding a mark or a
    // control character is written without it.
    CtrlSettingsRecord record;
    ResetCtrlSettings(record);
    // Written without the mark and the line feed, this becomes CH1.
    record.EdgeSource = QStringLiteral("CH\"1\n");
    ASSERT_TRUE(Write(Path("marks.rmt"), record));
    CtrlSettingsRecord read;
    ASSERT_EQ(ReadCtrlFileInto(Path("marks.rmt"), read).outcome, CtrlFileReadOutcome::Read);
    EXPECT_EQ(read.EdgeSource, QStringLiteral("CH1"));
    // A line feed that reached the file would split the item in two and shift the ones after it;
    // another slot is compared to see that they still line up.
    EXPECT_EQ(read.EdgeSweep, record.EdgeSweep);

    // Of the three items, STOP has no closing mark and ends with its line, ON is read normally,
    // and the last holds a control character and is refused, so Ch1VoltDiv, the third slot, keeps
    // what it had.
    Put(Path("unclosed.rmt"), "\"Tamsk Technologies,Inc. QX4400KM Controller\"\r\n\"STOP\r\n\"ON\"\r\n\"bad\x01\"\r\n");
    CtrlSettingsRecord partial;
    partial.Ch1VoltDiv = QStringLiteral("kept");
    ASSERT_EQ(ReadCtrlFileInto(Path("unclosed.rmt"), partial).outcome, CtrlFileReadOutcome::Read);
    EXPECT_EQ(partial.RunState, QStringLiteral("STOP"));
    EXPECT_EQ(partial.Ch1Display, QStringLiteral("ON"));
    EXPECT_EQ(partial.Ch1VoltDiv, QStringLiteral("kept"));
}

} // namespace
