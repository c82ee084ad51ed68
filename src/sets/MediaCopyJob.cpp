#include "sets/MediaCopyJob.h"

#include "files/FolderItemAtomicReplace.h"
#include "files/FolderItemTempFiles.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Large enough that the kernel copies at full speed, small enough that
// progress and a stop request are seen several times a second.
constexpr qint64 kPieceBytes = 8 * 1024 * 1024;

MediaCopyJob::PieceHook& PieceHookForTesting()
{
    static MediaCopyJob::PieceHook hook;
    return hook;
}

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The buffer of the read-and-write fallback. Made when first needed: a
// thread-local array would be zeroed in every thread the program starts.
constexpr size_t kBufferBytes = 1024 * 1024;

// Copies up to count bytes by the kernel; falls back to read and write where
// the file systems do not support that. The bytes copied, 0 at the end, or -1
// with errno set.
ssize_t CopyPiece(int from, int to, qint64 count, bool& plain, std::vector<char>& buffer)
{
    if (!plain) {
        const ssize_t done = ::copy_file_range(from, nullptr, to, nullptr, static_cast<size_t>(count), 0);
        if (done >= 0 || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP))
            return done;
        plain = true;
    }
    if (buffer.empty())
        buffer.resize(kBufferBytes);
    const ssize_t read = ::read(from, buffer.data(), buffer.size());
    if (read <= 0)
        return read;
    return FolderItemExtension::WriteAllVLX(to, QByteArrayView(buffer.data(), read)) ? read : -1;
}

void SyncFolder(const QString& folder)
{
    const int fd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

MediaCopyJob::MediaCopyJob(QString source, QString destination, Mode mode)
    : mSource(std::move(source))
    , mDestination(std::move(destination))
    , mMode(mode)
{
}

MediaCopyJob::~MediaCopyJob()
{
    Abandon();
}

void MediaCopyJob::SetPieceHookForTesting(PieceHook hook)
{
    PieceHookForTesting() = std::move(hook);
}

int MediaCopyJob::Prepare()
{
    mSourceFd = ::open(Encoded(mSource).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (mSourceFd < 0)
        return errno;
    struct stat info
    {
    };
    if (::fstat(mSourceFd, &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::fcntl(mSourceFd, F_SETFL, 0);
    mSize = info.st_size;

    const QString folder = QFileInfo(mDestination).absolutePath();
    FolderItemExtension::RemoveStaleTempFilesVLX(folder, QString());
    mStagingFd = FolderItemExtension::CreateLockedTempFileInVLX(folder, mStaging);
    return mStagingFd < 0 ? errno : 0;
}

int MediaCopyJob::Run(const std::atomic<bool>& stop, std::atomic<qint64>& copied)
{
    if (mSourceFd < 0 || mStagingFd < 0)
        return EBADF;
    bool plain = false;
    std::vector<char> buffer;
    qint64 total = 0;
    for (;;) {
        if (stop.load())
            return ECANCELED;
        const ssize_t done = CopyPiece(mSourceFd, mStagingFd, kPieceBytes, plain, buffer);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (done == 0)
            break;
        total += done;
        copied.store(total);
        if (PieceHookForTesting() && !PieceHookForTesting()(total))
            return EIO;
    }
    return ::fsync(mStagingFd) == 0 ? 0 : errno;
}

int MediaCopyJob::Commit()
{
    if (mStagingFd < 0)
        return EBADF;
    const QByteArray staging = Encoded(mStaging);
    const QByteArray destination = Encoded(mDestination);
    struct stat old
    {
    };
    const bool existed = ::lstat(destination.constData(), &old) == 0;
    if (!existed && errno != ENOENT)
        return errno;

    if (mMode == Mode::Replace && existed) {
        if (!S_ISREG(old.st_mode))
            return EEXIST;
        if (::fchown(mStagingFd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not a member of that group: the copy keeps the user's own.
        }
        if (::fchmod(mStagingFd, old.st_mode & 07777) != 0)
            return errno;
        if (::rename(staging.constData(), destination.constData()) != 0)
            return errno;
    } else {
        if (existed)
            return EEXIST;
        if (::fchmod(mStagingFd, FolderItemExtension::NewFileModeVLX()) != 0)
            return errno;
        // Never over a name that appeared since it was checked.
        if (::renameat2(AT_FDCWD, staging.constData(), AT_FDCWD, destination.constData(), RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS)
                return errno;
            if (::link(staging.constData(), destination.constData()) != 0)
                return errno;
            ::unlink(staging.constData());
        }
    }
    mStaging.clear();
    ::close(mStagingFd);
    mStagingFd = -1;
    SyncFolder(QFileInfo(mDestination).absolutePath());
    return 0;
}

void MediaCopyJob::Abandon()
{
    if (mStagingFd >= 0) {
        if (!mStaging.isEmpty())
            ::unlink(Encoded(mStaging).constData());
        ::close(mStagingFd);
        mStagingFd = -1;
    }
    if (mSourceFd >= 0) {
        ::close(mSourceFd);
        mSourceFd = -1;
    }
}
