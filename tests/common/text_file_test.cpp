// Checks the text-file reader and writer: GB18030 on disk, UTF-8 and GB18030 read alike, the
// old file kept when a write fails, and the bounds that keep a binary or huge file out.
#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "unwritable_folder.h"

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(TextFileTest, WritesGb18030AndReadsItBackLikeTheSameTextInUtf8)
{
    QTemporaryDir folder;
    const QString gbPath = folder.filePath(QStringLiteral("gb.txt"));
    QString error;
    ASSERT_TRUE(WriteTextFileWhole(gbPath, QStringLiteral("\"波形\"\r\nWave0\r\n"), error));
    // 波 is B2 A8 and 形 is D0 CE in GB18030; ASCII stays as it is.
    EXPECT_EQ(Bytes(gbPath), QByteArray("\"\xB2\xA8\xD0\xCE\"\r\nWave0\r\n"));

    const QString utf8Path = folder.filePath(QStringLiteral("utf8.txt"));
    Put(utf8Path, QStringLiteral("\"波形\"\r\nWave0").toUtf8());
    for (const QString& path : {gbPath, utf8Path}) {
        const TextFileRead read = ReadTextFileLines(path, 100, 100);
        ASSERT_EQ(read.outcome, TextFileRead::Outcome::Read) << path.toStdString();
        EXPECT_EQ(read.lines, QStringList({QStringLiteral("\"波形\""), QStringLiteral("Wave0")}));
    }
}

TEST(TextFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/file.txt"));
    QString error;
    EXPECT_FALSE(WriteTextFileWhole(missing, QStringLiteral("x"), error));
    EXPECT_FALSE(error.isEmpty());

    const QString path = folder.filePath(QStringLiteral("kept.txt"));
    Put(path, "old");
    {
        const UnwritableFolder locked(folder.path());
        if (!locked.Active())
            GTEST_SKIP() << "this file system cannot make a folder unwritable";
        error.clear();
        EXPECT_FALSE(WriteTextFileWhole(path, QStringLiteral("new"), error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(Bytes(path), QByteArray("old"));
}

TEST(TextFileTest, AWriterPutsManyPiecesInTheFileOnlyWhenItCommits)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pieces.csv"));
    Put(path, "old");
    QByteArray expected;
    {
        TextFileWriter writer(path);
        QString error;
        ASSERT_TRUE(writer.Open(error));
        // Far more than one block of the writer, with a Chinese piece among the ASCII ones.
        for (int i = 0; i < 40000; ++i) {
            const QString line = QString::number(i) + QStringLiteral(",1.00E+00\r\n");
            writer.Write(line);
            expected += line.toLatin1();
        }
        writer.Write(QStringLiteral("波形"));
        expected += "\xB2\xA8\xD0\xCE";
        EXPECT_EQ(Bytes(path), QByteArray("old"));
        ASSERT_TRUE(writer.Commit(error)) << error.toStdString();
    }
    EXPECT_EQ(Bytes(path), expected);

    // Given up without a commit: the file stays as it was.
    {
        TextFileWriter writer(path);
        QString error;
        ASSERT_TRUE(writer.Open(error));
        writer.Write(QStringLiteral("new"));
    }
    EXPECT_EQ(Bytes(path), expected);
}

TEST(TextFileTest, ReadingIsBoundedAndRefusesBinaryFiles)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("f.txt"));
    struct Case {
        QByteArray bytes;
        TextFileRead::Outcome outcome;
        qsizetype lines;
    } cases[] = {
        {"a\nb\nc\nd\n", TextFileRead::Outcome::Read, 3},
        {"a\r\nb", TextFileRead::Outcome::Read, 2},
        {"", TextFileRead::Outcome::Read, 0},
        {QByteArray("a\0b\n", 4), TextFileRead::Outcome::NotText, 0},
        {QByteArray(11, 'x') + "\n", TextFileRead::Outcome::NotText, 0},
        {QByteArray(10, 'x') + "\r\n", TextFileRead::Outcome::Read, 1},
    };
    for (const Case& c : cases) {
        Put(path, c.bytes);
        const TextFileRead read = ReadTextFileLines(path, 3, 10);
        EXPECT_EQ(read.outcome, c.outcome) << c.bytes.toStdString();
        EXPECT_EQ(read.lines.size(), c.lines) << c.bytes.toStdString();
    }
    EXPECT_EQ(ReadTextFileLines(folder.filePath(QStringLiteral("none")), 3, 10).outcome,
              TextFileRead::Outcome::CannotOpen);
}

TEST(TextFileTest, ItemsEndAtTheirLineAndFailOnControlCharacters)
{
    const struct {
        const char* text;
        std::vector<std::pair<const char*, bool>> items;
    } cases[] = {
        {"  \"1.00V\"\r\nnext", {{"1.00V", true}, {"next", true}}},
        {"\"a,b\" , c", {{"a,b", true}, {"c", true}}},
        {"plain,text\n\"x\"", {{"plain", true}, {"text", true}, {"x", true}}},
        {"\"unclosed\r\n\"closed\"", {{"unclosed", true}, {"closed", true}}},
        {"\"tab\there\"", {{"tab\there", false}}},
        {"\n\"\"", {{"", true}, {"", true}}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        TextItemCursor cursor(text);
        for (const auto& [expected, ok] : c.items) {
            ASSERT_FALSE(cursor.AtEnd()) << c.text;
            const TextItem item = cursor.Next();
            EXPECT_EQ(item.text.toString(), QString::fromUtf8(expected)) << c.text;
            EXPECT_EQ(item.ok, ok) << c.text;
        }
        EXPECT_TRUE(cursor.AtEnd()) << c.text;
    }
}

TEST(TextFileTest, WholeFilesRefuseNulBytesAndOverlongLines)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("f.txt"));
    Put(path, "\"\xB2\xA8\"\r\n12\r\n");
    const TextFileWhole read = ReadWholeTextFile(path, 10);
    ASSERT_EQ(read.outcome, TextFileRead::Outcome::Read);
    EXPECT_EQ(read.text, QStringLiteral("\"波\"\r\n12\r\n"));
    Put(path, QByteArray("1\n2\0", 5));
    EXPECT_EQ(ReadWholeTextFile(path, 10).outcome, TextFileRead::Outcome::NotText);
    Put(path, QByteArray(11, 'x'));
    EXPECT_EQ(ReadWholeTextFile(path, 10).outcome, TextFileRead::Outcome::NotText);
    EXPECT_EQ(ReadWholeTextFile(folder.filePath(QStringLiteral("none")), 10).outcome,
              TextFileRead::Outcome::CannotOpen);
}

} // namespace
