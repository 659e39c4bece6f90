// Checks the text-file reader and writer: GB18030 on disk and read back, UTF-8 only behind its
// mark, the old file kept when a write fails or stops short, and the bounds that keep a binary, huge or
// endless file out after reading little of it.
#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "file_size_limit.h"
#include "odd_files.h"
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

TEST(TextFileTest, ReadsGb18030AndUtf8OnlyWhenTheFileBeginsWithItsMark)
{
    QTemporaryDir folder;
    const QString gbPath = folder.filePath(QStringLiteral("gb.txt"));
    QString error;
    ASSERT_TRUE(WriteTextFileWhole(gbPath, QStringLiteral("\"波形\"\r\n全\r\nWave0\r\n"), error));
    // 波 is B2 A8, 形 D0 CE and 全 C8 AB in GB18030; ASCII stays as it is. C8 AB is also valid
    // UTF-8, which must not make the file UTF-8.
    EXPECT_EQ(Bytes(gbPath), QByteArray("\"\xB2\xA8\xD0\xCE\"\r\n\xC8\xAB\r\nWave0\r\n"));

    const QString utf8Path = folder.filePath(QStringLiteral("utf8.txt"));
    Put(utf8Path, "\xEF\xBB\xBF" + QStringLiteral("\"波形\"\r\n全\r\nWave0").toUtf8());
    for (const QString& path : {gbPath, utf8Path}) {
        const TextFileRead read = ReadTextFileLines(path, 100, 100);
        ASSERT_EQ(read.outcome, TextFileOutcome::Read) << path.toStdString();
        EXPECT_EQ(read.lines, QStringList({QStringLiteral("\"波形\""), QStringLiteral("全"), QStringLiteral("Wave0")}));
    }
    // UTF-8 without the mark is read as GB18030, as every unmarked file is.
    Put(utf8Path, QStringLiteral("全").toUtf8());
    EXPECT_EQ(ReadTextFileLines(utf8Path, 1, 100).lines, QStringList({DecodeGb18030("\xE5\x85\xA8")}));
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

// A file system that stops the file anywhere short of the whole content, as a full disk does,
// fails the save with the system's reason, keeps the old file as it was and leaves nothing
// beside it; from the content's size up the file is written whole. A small content is written
// in one piece, a large one in many, so that only its last part may fail.
TEST(TextFileTest, AWriteStoppedShortAnywhereKeepsTheOldFileAndGivesTheSystemsReason)
{
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const qsizetype size : {qsizetype{6000}, qsizetype{700000}}) {
        QByteArray content;
        for (int line = 0; content.size() < size; ++line)
            content += QByteArray::number(line).rightJustified(8, '0') + "\r\n";
        content.truncate(size);
        const bool inPieces = size > 16384;
        const auto save = [&](const QString& path, QString& error) {
            if (!inPieces)
                return WriteFileWhole(path, content, error);
            TextFileWriter writer(path);
            if (!writer.Open(error))
                return false;
            for (qsizetype at = 0; at < size; at += 1000)
                writer.WriteBytes(QByteArrayView(content).sliced(at, std::min<qsizetype>(1000, size - at)));
            return writer.Commit(error);
        };
        for (const qsizetype limit : {qsizetype{0}, qsizetype{1}, qsizetype{4095}, qsizetype{4096}, size / 2, size - 1,
                                      size, size + 1}) {
            SCOPED_TRACE(testing::Message() << size << " bytes stopped at " << limit);
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("kept.txt"));
            Put(path, "old");
            QString error;
            bool saved = false;
            {
                const FileSizeLimit stop(static_cast<rlim_t>(limit));
                saved = save(path, error);
            }
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.txt")});
            if (limit < size) {
                EXPECT_FALSE(saved);
                EXPECT_EQ(error, tooLarge);
                EXPECT_EQ(Bytes(path), QByteArray("old"));
            } else {
                EXPECT_TRUE(saved) << error.toStdString();
                EXPECT_EQ(Bytes(path), content);
            }
        }
    }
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
        TextFileOutcome outcome;
        qsizetype lines;
    } cases[] = {
        {"a\nb\nc\nd\n", TextFileOutcome::Read, 3},
        {"a\r\nb", TextFileOutcome::Read, 2},
        {"", TextFileOutcome::Read, 0},
        {QByteArray("a\0b\n", 4), TextFileOutcome::Refused, 0},
        {QByteArray(11, 'x') + "\n", TextFileOutcome::Refused, 0},
        {QByteArray(10, 'x') + "\r\n", TextFileOutcome::Read, 1},
        {QByteArray(10, 'x') + "\r", TextFileOutcome::Read, 1},
    };
    for (const Case& c : cases) {
        Put(path, c.bytes);
        const TextFileRead read = ReadTextFileLines(path, 3, 10);
        EXPECT_EQ(read.outcome, c.outcome) << c.bytes.toStdString();
        EXPECT_EQ(read.lines.size(), c.lines) << c.bytes.toStdString();
    }
    const TextFileRead missing = ReadTextFileLines(folder.filePath(QStringLiteral("none")), 3, 10);
    EXPECT_EQ(missing.outcome, TextFileOutcome::CannotOpen);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST(TextFileTest, OddFilesAreRefusedAtOnceReadingLittle)
{
    QTemporaryDir folder;
    for (const OddFile& file : MakeOddFiles(folder.path())) {
        const qint64 before = BytesReadByProcess();
        EXPECT_EQ(ReadTextFileLines(file.path, 200, 4096).outcome, TextFileOutcome::Refused) << file.name;
        // No more than the lines asked for can take, and nothing of a pipe, device or folder.
        EXPECT_LE(BytesReadByProcess() - before, (file.special ? 0 : 200 * 4098) + 4096) << file.name;
    }
}

TEST(TextFileTest, TheLineReaderNeverReadsPastItsBound)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lines.txt"));
    // 4 MB of short lines.
    Put(path, QByteArray("12\r\n").repeated(1 << 20));
    const qint64 before = BytesReadByProcess();
    TextLineReader reader(path, 1000);
    qsizetype lines = 0;
    while (reader.NextLine(10))
        ++lines;
    EXPECT_EQ(reader.Outcome(), TextFileOutcome::Refused);
    EXPECT_EQ(lines, 250);
    EXPECT_LE(BytesReadByProcess() - before, 1000 + 4096);

    // A run of lines in one pass, its line ends as they stand; a bound that the file fits in.
    Put(path, "1\r\n22\n333\r\n4444");
    TextLineReader runs(path, 1000);
    const TextLineRun first = runs.NextLines(2, 3);
    EXPECT_EQ(first.bytes, "1\r\n22\n");
    EXPECT_EQ(first.lines, 2);
    EXPECT_FALSE(first.crLfEnded);
    const TextLineRun rest = runs.NextLines(5, 4);
    EXPECT_EQ(rest.bytes, "333\r\n4444");
    EXPECT_EQ(rest.lines, 2);
    EXPECT_EQ(runs.Outcome(), TextFileOutcome::Read);
    EXPECT_FALSE(runs.NextLine(10));
    // A line over the width, or a NUL byte, refuses the run.
    for (const QByteArray& bytes : {QByteArray("1\r\n12345\r\n"), QByteArray("1\r\n1\0\r\n", 7)}) {
        Put(path, bytes);
        TextLineReader refusing(path, 1000);
        EXPECT_TRUE(refusing.NextLines(2, 4).bytes.isEmpty());
        EXPECT_EQ(refusing.Outcome(), TextFileOutcome::Refused);
    }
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

} // namespace
