// Files that no reader of the program may take or hang on, made for the readers' tests: endless
// devices, a named pipe, a folder, a large sparse file of NUL bytes and a large file of one
// line; and the count of bytes the process has read, to show that a reader stopped early.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct OddFile {
    const char* name;
    QString path;
    // A device, a pipe or a folder, which is refused before a byte is read.
    bool special;
};

// Makes the pipe and the large files in `folder` (the large files are holes, so this is quick).
std::vector<OddFile> MakeOddFiles(const QString& folder);

// A file of `size` bytes that begins with `head`; the rest is a hole of NUL bytes.
bool PutSparseFile(const QString& path, const QByteArray& head, qint64 size);

// The bytes this process has read from files, pipes and devices so far.
qint64 BytesReadByProcess();
