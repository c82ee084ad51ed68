#include "files/FolderItemReading.h"

#include <QtCore/QFile>
#include <QtCore/QIODevice>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtension {

namespace {

// The reservation follows the size the file gives; beyond this the bytes
// simply grow as they arrive.
constexpr qint64 kMaxReserve = qint64(1) << 30;

OpenedFile FromErrno(int error)
{
    return error == ENOENT || error == ENOTDIR ? OpenedFile::Missing : OpenedFile::Unreadable;
}

} // namespace

OpenedFile OpenRegularFileVLX(const QString& path, QFile& file)
{
    if (path.isEmpty())
        return OpenedFile::Missing;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info
    {
    };
    // Looking first keeps devices from seeing an open at all; the descriptor's
    // own check below is the one that counts.
    if (::stat(encoded.constData(), &info) != 0)
        return FromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return OpenedFile::NotRegular;

    int fd = -1;
    do {
        fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return FromErrno(errno);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return OpenedFile::NotRegular;
    }
    // O_NONBLOCK stays: it changes nothing for a regular file's data, and a
    // /proc file that would wait for data fails its read instead.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return OpenedFile::Unreadable;
    }
    return OpenedFile::Regular;
}

bool ReadToEndVLX(QIODevice& stream, QByteArray& bytes)
{
    bytes.clear();
    const qint64 expected = stream.isSequential() ? 0 : stream.size() - stream.pos();
    if (expected > 0 && expected <= kMaxReserve)
        bytes.reserve(static_cast<qsizetype>(expected));
    char chunk[65536];
    for (;;) {
        const qint64 count = stream.read(chunk, sizeof chunk);
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        bytes.append(chunk, static_cast<qsizetype>(count));
    }
}

} // namespace FolderItemExtension
