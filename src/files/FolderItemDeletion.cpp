/*
 * Deletes a folder tree from its listing, deepest entries first, checking before each removal that
 * the entry's parent still resolves inside the root; DeleteItemWithinVLX removes one non-folder
 * item through a folder descriptor opened within a root.
 */
#include "files/FolderItemDeletion.h"

#include "files/FolderItemContainment.h"
#include "files/FolderItemErrorCode.h"
#include "files/FolderItemListing.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderItemExtension {

namespace {

bool Exists(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// True while the entry's folder still lies inside the root (no folder on the
// way has been swapped for a link since the listing).
bool StillInside(const QString& entry, const QString& root, const QString& canonicalRoot)
{
    if (entry == root)
        return true;
    // The parent is canonicalised, so a folder on the way replaced by a link to elsewhere yields a
    // path outside canonicalRoot; the "/" suffix keeps /a/bc from counting as inside /a/b.
    const QString parent = QFileInfo(QFileInfo(entry).absolutePath()).canonicalFilePath();
    return parent == canonicalRoot || parent.startsWith(canonicalRoot + QLatin1Char('/'));
}

} // namespace

qint32 recursivelyDeleteFolder(const QString& folder)
{
    if (folder.isEmpty())
        return -1;
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList items;
    PopulateFilesFromFolder(root, items, true, true, true);
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();

    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const QString& entry = items.at(i);
        // One entry found outside stops the whole deletion with access denied; entries already
        // removed stay removed.
        if (!StillInside(entry, root, canonicalRoot))
            return FolderItemErrorCode(EACCES);
        struct stat info
        {
        };
        if (::lstat(QFile::encodeName(entry).constData(), &info) != 0) {
            // An entry already gone is skipped, not reported.
            if (errno == ENOENT)
                continue;
            return FolderItemErrorCode(errno);
        }
        // lstat, not stat, decides the kind: a link to a folder is unlinked, never entered or
        // passed to rmdir.
        const int status = S_ISDIR(info.st_mode) ? ::rmdir(QFile::encodeName(entry).constData())
                                                 : ::unlink(QFile::encodeName(entry).constData());
        if (status != 0 && errno != ENOENT)
            return FolderItemErrorCode(errno);
    }
    return Exists(root) ? -1 : 0;
}

int DeleteItemWithinVLX(const QString& item, const QString& root)
{
    const QFileInfo info(item);
    const int folder = OpenFolderWithinVLX(info.absolutePath(), root);
    if (folder < 0)
        return errno;
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat status
    {
    };
    int result = 0;
    // AT_SYMLINK_NOFOLLOW makes a link report as a link, so a link to a folder is unlinked rather
    // than refused with EISDIR.
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        result = errno;
    else if (S_ISDIR(status.st_mode))
        result = EISDIR;
    else if (::unlinkat(folder, name.constData(), 0) != 0)
        result = errno;
    ::close(folder);
    return result;
}

} // namespace FolderItemExtension
