/*
 * Holds an O_PATH descriptor on a file or folder, opened in the constructor and closed in the
 * destructor, and answers every question from it. IsAt compares the held item's device and inode
 * with those at a path. CurrentPath reads the descriptor's link under /proc/self/fd and keeps that
 * path only when IsAt confirms it, so a stale path comes back empty.
 */
#include "platform/FileLocationHandle.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SameItem(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

FileLocationHandle::FileLocationHandle(const QString& path)
{
    if (!path.isEmpty())
        mDescriptor = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
}

FileLocationHandle::~FileLocationHandle()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

bool FileLocationHandle::IsAt(const QString& path) const
{
    struct stat held = {};
    struct stat there = {};
    return mDescriptor >= 0 && !path.isEmpty() && ::fstat(mDescriptor, &held) == 0
        && ::stat(QFile::encodeName(path).constData(), &there) == 0 && SameItem(held, there);
}

QString FileLocationHandle::CurrentPath() const
{
    if (mDescriptor < 0)
        return QString();
    // The kernel keeps the descriptor's path current across renames; a
    // deleted item's path gains a suffix and no longer leads to it.
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(mDescriptor);
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), static_cast<size_t>(target.size()));
    // A length that fills the whole 4096-byte buffer may have been cut short, and a target without
    // a leading slash is no path, so both give empty.
    if (length <= 0 || length >= target.size() || target.at(0) != '/')
        return QString();
    target.truncate(length);
    const QString path = QFile::decodeName(target);
    return IsAt(path) ? path : QString();
}
