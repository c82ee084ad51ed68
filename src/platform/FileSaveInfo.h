#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sys/stat.h>

// The save-info record of a file: enough to find the file again after it was
// renamed within its folder or after a relaunch. The record holds the file's
// path (relative to a given folder, or absolute) with its device and inode
// numbers, its size and its modification time; its bytes are opaque to
// callers and read back only by GetRelative.
namespace FileSaveInfo {

// Device and inode name an item only while it exists: a file system may give
// the inode of a deleted file to the next one it creates. Size and
// modification time tell such a newcomer from the item that was renamed.
struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    bool link = false; // a symbolic link, which is taken as itself
    bool operator==(const Identity&) const = default;
};

// The identity of the item at path itself (a link is not followed); false
// when nothing is there.
bool IdentityOf(const QString& path, Identity& identity);
// The identity in the status of an item (from stat, lstat or fstatat).
Identity IdentityFromStatus(const struct stat& status);

// The record for the item at path; empty when the item cannot be examined.
// With a non-empty folder the stored path is relative to that folder.
QByteArray GetSaveInfo(const QString& path, const QString& folder = QString());
// The same record from an identity just taken of the item at path.
QByteArray SaveInfoFor(const QString& path, const Identity& identity, const QString& folder = QString());

// The item a record names: the stored path while it still holds the same
// device and inode, else the entry of the stored path's folder with that
// device, inode, size and modification time (a rename within the folder; an
// inode the file system gave to another file after a deletion is not taken
// for it), else the stored path when something is there. Empty when the
// record is not one of ours or nothing is found. The folder must be the one
// given to GetSaveInfo.
QString GetRelative(const QByteArray& data, const QString& folder = QString());

} // namespace FileSaveInfo
