// Permission bits, and for root the immutable flag through the file system's own ioctl.
#include "unwritable_folder.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

bool SetImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only the one bit changes; the folder's other flags are written back as they were read.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

bool CanCreateIn(const QString& path)
{
    QFile probe(path + QStringLiteral("/.probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

} // namespace

UnwritableFolder::UnwritableFolder(const QString& path) : path_(path)
{
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
    // Root may write despite the permission bits, so a real attempt to create a file decides
    // whether the immutable flag is needed.
    if (CanCreateIn(path_))
        immutable_ = SetImmutable(path_, true);
    // Probed again, since setting the flag can fail, for instance on a file system without it.
    active_ = !CanCreateIn(path_);
}

UnwritableFolder::~UnwritableFolder()
{
    // The flag goes first: while it is set, the permissions cannot be changed back.
    if (immutable_)
        SetImmutable(path_, false);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
