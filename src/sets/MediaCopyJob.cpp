#include "sets/MediaCopyJob.h"

#include "files/FolderItemAtomicReplace.h"
#include "files/FolderItemContainment.h"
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

} // namespace

MediaCopyJob::MediaCopyJob(QString source, QString destination, Mode mode, QString within)
    : mSource(std::move(source))
    , mDestination(std::move(destination))
    , mWithin(std::move(within))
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
    mFolderFd = mWithin.isEmpty() ? ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                                  : FolderItemExtension::OpenFolderWithinVLX(folder, mWithin);
    if (mFolderFd < 0)
        return errno;
    FolderItemExtension::RemoveStaleTempFilesAtVLX(mFolderFd, QString());
    mStagingFd = FolderItemExtension::CreateLockedTempFileAtVLX(mFolderFd, mStaging);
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
    const QByteArray name = Encoded(QFileInfo(mDestination).fileName());
    struct stat old
    {
    };
    const bool existed = ::fstatat(mFolderFd, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!existed && errno != ENOENT)
        return errno;

    if (mMode == Mode::Replace && existed) {
        // A link is replaced itself, never written through.
        const bool linked = S_ISLNK(old.st_mode);
        if (!S_ISREG(old.st_mode) && !linked)
            return EEXIST;
        if (!linked && ::fchown(mStagingFd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Not a member of that group: the copy keeps the user's own.
        }
        const mode_t mode = linked ? FolderItemExtension::NewFileModeVLX() : old.st_mode & 07777;
        if (::fchmod(mStagingFd, mode) != 0)
            return errno;
        if (::renameat(mFolderFd, staging.constData(), mFolderFd, name.constData()) != 0)
            return errno;
    } else {
        if (existed)
            return EEXIST;
        if (::fchmod(mStagingFd, FolderItemExtension::NewFileModeVLX()) != 0)
            return errno;
        // Never over a name that appeared since it was checked.
        if (::renameat2(mFolderFd, staging.constData(), mFolderFd, name.constData(), RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS)
                return errno;
            if (::linkat(mFolderFd, staging.constData(), mFolderFd, name.constData(), 0) != 0)
                return errno;
            ::unlinkat(mFolderFd, staging.constData(), 0);
        }
    }
    mStaging.clear();
    ::close(mStagingFd);
    mStagingFd = -1;
    ::fsync(mFolderFd);
    return 0;
}

void MediaCopyJob::Abandon()
{
    if (mStagingFd >= 0) {
        if (!mStaging.isEmpty())
            ::unlinkat(mFolderFd, Encoded(mStaging).constData(), 0);
        ::close(mStagingFd);
        mStagingFd = -1;
    }
    if (mFolderFd >= 0) {
        ::close(mFolderFd);
        mFolderFd = -1;
    }
    if (mSourceFd >= 0) {
        ::close(mSourceFd);
        mSourceFd = -1;
    }
}
