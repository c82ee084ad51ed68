/*
 * Names, creates and cleans up the program's temporary files. Names are drawn from a 36-character
 * table by the program's master random source, and creation retries name clashes using exclusive,
 * no-follow opens. A file that a save keeps beside its destination is created and then locked with
 * flock. The cleaner removes only files it can lock itself, so a running save's lock protects its
 * file.
 */
#include "files/FolderItemTempFiles.h"

#include "core/GlobalMethods.h"
#include "core/RandomVLX.h"
#include "files/FolderItemPaths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtension {

namespace {

const char kNameCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kRandomLength = 20;
const QLatin1StringView kPrefix("VLXTemp-");

bool IsLockedTempName(const QString& name)
{
    // The name must be exactly the prefix and 20 characters from a-z and 0-9. A name with an
    // extension is longer and never matches, so only names made by CreateLockedTempFileAtVLX
    // qualify.
    if (name.size() != kPrefix.size() + kRandomLength || !name.startsWith(kPrefix))
        return false;
    for (qsizetype i = kPrefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    }
    return true;
}

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Creates a new file named prefix and a fresh name, relative to folder
// (AT_FDCWD for a prefix that holds the folder's path); path is what was opened.
int CreateTempAt(int folder, const QString& prefix, const QString& extension, QString& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix + TempFileNameVLX(extension);
        // With O_CREAT, O_EXCL fails with EEXIST on any existing name, a symbolic link included.
        // Only that error draws a new name; any other error ends the search with errno kept.
        const int fd = ::openat(
            folder, QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            path.clear();
            return -1;
        }
    }
    path.clear();
    errno = EEXIST;
    return -1;
}

} // namespace

QString TempFileNameVLX(const QString& extension)
{
    QString name = kPrefix;
    for (int i = 0; i < kRandomLength; ++i)
        name += QLatin1Char(kNameCharacters[GlobalMethods::MasterRandom().InRange(0, 35)]);
    return extension.isEmpty() ? name : FileNameWithNewExtension(name, extension);
}

QString TemporaryFolderVLX()
{
    const QString folder = QDir::tempPath();
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

int CreateTempFileInVLX(const QString& folder, const QString& extension, QString& path)
{
    // The folder becomes part of the name, which is opened relative to the working folder.
    return CreateTempAt(AT_FDCWD, folder + QLatin1Char('/'), extension, path);
}

int CreateLockedTempFileAtVLX(int folder, QString& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = CreateTempAt(folder, QString(), QString(), name);
        if (fd < 0)
            return -1;
        // Between creating and locking, a cleaner may take the file for one
        // left behind; then it is locked by the cleaner or already unlinked.
        struct stat info
        {
        };
        // The lock is taken without waiting. A link count of 0 means a cleaner has already
        // unlinked the name. In either failing case this descriptor is closed and a new name is
        // drawn.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    name.clear();
    errno = EEXIST;
    return -1;
}

void RemoveStaleTempFilesAtVLX(int folder, const QString& keep)
{
    struct stat folderInfo
    {
    };
    struct stat tempInfo
    {
    };
    const QString temporary = TemporaryFolderVLX();
    // Nothing is removed from the system's temporary folder, which is recognised by device and
    // inode rather than by path.
    if (::fstat(folder, &folderInfo) != 0
        || (!temporary.isEmpty() && ::stat(QFile::encodeName(temporary).constData(), &tempInfo) == 0
            && SameInode(folderInfo, tempInfo)))
        return;
    struct stat keepInfo
    {
    };
    const bool hasKeep = !keep.isEmpty() && ::stat(QFile::encodeName(keep).constData(), &keepInfo) == 0;

    // A listing of its own, so that the caller's descriptor keeps its place.
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR* listing = ::fdopendir(listed);
    if (listing == nullptr) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsLockedTempName(QFile::decodeName(entry->d_name)))
            continue;
        // O_NONBLOCK keeps a FIFO of that name from blocking the open, and O_NOFOLLOW refuses a
        // link.
        const int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info
        {
        };
        struct stat now
        {
        };
        // If another process holds the lock, flock fails and the file stays. After locking, the
        // name must still lead to the same inode, so a file put there in the meantime is not
        // removed.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1
            && !(hasKeep && SameInode(info, keepInfo)) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(folder, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameInode(info, now))
            ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(listing);
}

} // namespace FolderItemExtension
