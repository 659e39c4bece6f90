// Opens only regular files, without blocking on a pipe, and reads a file's head within a bound.
#include "common/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFileOpen OpenRegularFileForReading(QFile& file, QString& error)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    // O_NONBLOCK keeps the open of a pipe from waiting for its writer; it is cleared again
    // for the regular file, whose reads it would not change anyway.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return RegularFileOpen::CannotOpen;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return RegularFileOpen::NotRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Unbuffered: every read goes to the file as asked, so a reader's bound is what it reads.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        error = file.errorString();
        ::close(fd);
        return RegularFileOpen::CannotOpen;
    }
    return RegularFileOpen::Opened;
}

BinaryFileHead ReadBinaryFileHead(const QString& path, qsizetype maxBytes)
{
    BinaryFileHead head;
    QFile file(path);
    head.outcome = OpenRegularFileForReading(file, head.error);
    if (head.outcome != RegularFileOpen::Opened)
        return head;
    head.bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        head.outcome = RegularFileOpen::CannotOpen;
        head.error = file.errorString();
        head.bytes.clear();
    }
    return head;
}
