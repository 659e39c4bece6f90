// Checks that only regular files are opened for reading, that a pipe never blocks the open,
// and that a file's head is read within its bound.
#include "common/regular_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(RegularFileTest, ReadsAtMostTheBoundFromARegularFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("head.bin"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100, 'x'));
    }
    const BinaryFileHead cut = ReadBinaryFileHead(path, 40);
    EXPECT_EQ(cut.outcome, RegularFileOpen::Opened);
    EXPECT_EQ(cut.bytes.size(), 40);
    const BinaryFileHead whole = ReadBinaryFileHead(path, 1000);
    EXPECT_EQ(whole.bytes.size(), 100);
}

TEST(RegularFileTest, RefusesPipesDevicesAndFoldersAtOnceAndSaysWhyAMissingFileFails)
{
    QTemporaryDir folder;
    const QString pipe = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // No writer ever opens the pipe: a blocking open would never return.
    for (const QString& path : {pipe, QStringLiteral("/dev/zero"), folder.path()}) {
        const BinaryFileHead head = ReadBinaryFileHead(path, 1 << 20);
        EXPECT_EQ(head.outcome, RegularFileOpen::NotRegular) << path.toStdString();
        EXPECT_TRUE(head.bytes.isEmpty());
    }
    const BinaryFileHead missing = ReadBinaryFileHead(folder.filePath(QStringLiteral("none")), 10);
    EXPECT_EQ(missing.outcome, RegularFileOpen::CannotOpen);
    EXPECT_FALSE(missing.error.isEmpty());
}

} // namespace
