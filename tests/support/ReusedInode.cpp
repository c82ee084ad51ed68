/*
 * Builds fixtures in which a path ends up with the same device and inode as an earlier file or
 * folder, but with other content and a modification time one hour later. DeleteAndReuse removes
 * the original, then creates numbered items of the same kind in the target's folder and checks
 * each with lstat until one gets the old device and inode; that one is renamed to the target and
 * the others are deleted. RenameAndChange reaches the same identity by renaming the original and
 * appending content. Both stat the original first, because its kind and modification time decide
 * what is made and which time is set.
 */
#include "support/ReusedInode.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <fcntl.h>
#include <sys/stat.h>

namespace ReusedInode {

namespace {

// Upper bound on items made per DeleteAndReuse call, so a file system that never hands the freed
// inode back ends the loop instead of filling the folder.
constexpr int kTries = 500;

bool StatOf(const QString& path, struct stat& info)
{
    // lstat reports a symbolic link's own inode, not its target's; the path goes through
    // QFile::encodeName so the system call gets local 8-bit bytes.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// A folder gets an entry, a file a longer text than the original's.
bool AddContent(const QString& path, bool folder)
{
    if (folder)
        return QDir().mkpath(path + QStringLiteral("/newcomer content"));
    QFile file(path);
    return file.open(QIODevice::Append) && file.write("the content of a newcomer, longer than the original's") > 0;
}

bool MakeItem(const QString& path, bool folder)
{
    if (folder)
        return QDir().mkdir(path) && AddContent(path, true);
    QFile file(path);
    // NewOnly makes open fail when the candidate already exists, so a leftover item of that name
    // ends the search instead of being mistaken for a newcomer.
    return file.open(QIODevice::NewOnly) && file.write("the content of a newcomer, longer than the original's") > 0;
}

bool RemoveItem(const QString& path, bool folder)
{
    return folder ? QDir(path).removeRecursively() : QFile::remove(path);
}

bool SetModifiedLater(const QString& path, const struct stat& original)
{
    // The access time is left unchanged (UTIME_OMIT) and the modification time becomes the
    // original's plus 3600 s, e.g. 1000.25 s becomes 4600.25 s, so time and size both differ from
    // the original.
    struct timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = original.st_mtim;
    times[1].tv_sec += 3600;
    // AT_SYMLINK_NOFOLLOW sets the times of a link itself, matching the lstat used for the
    // comparison.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

bool DeleteAndReuse(const QString& original, const QString& newPath)
{
    struct stat before = {};
    if (!StatOf(original, before))
        return false;
    const bool folder = S_ISDIR(before.st_mode);
    // The original must be gone before the loop; while it exists its inode is in use and cannot be
    // handed out again.
    if (!RemoveItem(original, folder))
        return false;

    const QDir place = QFileInfo(newPath).absoluteDir();
    QStringList others;
    bool reused = false;
    for (int n = 0; n < kTries && !reused; ++n) {
        const QString candidate = place.filePath(QStringLiteral("newcomer %1").arg(n));
        struct stat made = {};
        // A failure to make or stat a candidate stops the search, and the candidates made so far
        // are still removed below.
        if (!MakeItem(candidate, folder) || !StatOf(candidate, made))
            break;
        // Both device and inode must match; an equal inode number on another device is a different
        // item.
        if (made.st_dev == before.st_dev && made.st_ino == before.st_ino)
            reused = ::rename(QFile::encodeName(candidate).constData(), QFile::encodeName(newPath).constData()) == 0
                && SetModifiedLater(newPath, before);
        else
            others << candidate;
    }
    // Only the non-matching candidates are listed here; the matching one was moved to newPath and
    // stays.
    for (const QString& other : others)
        RemoveItem(other, folder);
    return reused;
}

bool RenameAndChange(const QString& original, const QString& newPath)
{
    struct stat before = {};
    if (!StatOf(original, before))
        return false;
    const bool folder = S_ISDIR(before.st_mode);
    // The steps short-circuit, so a failed rename leaves the original untouched and adds no
    // content.
    return ::rename(QFile::encodeName(original).constData(), QFile::encodeName(newPath).constData()) == 0
        && AddContent(newPath, folder) && SetModifiedLater(newPath, before);
}

} // namespace ReusedInode
