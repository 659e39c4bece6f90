// Opening the files the program reads. Only a regular file is opened: a named pipe would block
// the program until a writer came, and a device or a folder is never one of its files. Readers
// then read within a bound of their own kind, so no file can fill the memory.
#pragma once

#include <QByteArray>
#include <QString>

class QFile;

enum class RegularFileOpen {
    Opened,
    CannotOpen, // the system's reason is in the error text
    NotRegular, // a pipe, a device, a socket or a folder: not a file of the program's
};

// Opens `file` (its file name set) read-only and unbuffered when it names a regular file. A
// pipe is opened without waiting for a writer and closed again at once.
RegularFileOpen OpenRegularFileForReading(QFile& file, QString& error);

struct BinaryFileHead {
    RegularFileOpen outcome = RegularFileOpen::CannotOpen;
    // The first `maxBytes` bytes of the file, or the whole of a shorter one.
    QByteArray bytes;
    QString error;
};

// Reads at most `maxBytes` bytes from the start of a regular file, in one go.
BinaryFileHead ReadBinaryFileHead(const QString& path, qsizetype maxBytes);
