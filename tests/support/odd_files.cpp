// Odd files for the readers' tests and the process's read counter from /proc/self/io.
#include "odd_files.h"

#include <QFile>

#include <sys/stat.h>

bool PutSparseFile(const QString& path, const QByteArray& head, qint64 size)
{
    // The bytes past the head come from the resize alone, which writes no data. A size below the
    // head's length would cut the head.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() && file.resize(size);
}

std::vector<OddFile> MakeOddFiles(const QString& folder)
{
    const QString pipe = folder + QStringLiteral("/pipe");
    ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
    const QString zeros = folder + QStringLiteral("/zeros");
    // 2 << 30 is 2,147,483,648, one more than a 32-bit int holds, hence the qint64.
    PutSparseFile(zeros, {}, qint64{2} << 30);
    // 1.5 GB without a line feed: 100 kB of text, then the hole.
    const QString oneLine = folder + QStringLiteral("/one-line");
    // 3 << 29 is 1,610,612,736 bytes, 1.5 times 2^30.
    PutSparseFile(oneLine, QByteArray(100000, 'x'), qint64{3} << 29);
    return {
        {"endless zeros", QStringLiteral("/dev/zero"), true},
        {"endless random bytes", QStringLiteral("/dev/urandom"), true},
        {"a named pipe without a writer", pipe, true},
        {"a folder", folder, true},
        {"2 GB of NUL bytes", zeros, false},
        {"one line of 1.5 GB", oneLine, false},
    };
}

qint64 BytesReadByProcess()
{
    // The counter is a running total that includes reads of this file, so compare two calls.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    // Returned when the file has no such line, as when it cannot be opened.
    return -1;
}
