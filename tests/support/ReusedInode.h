#pragma once

#include <QtCore/QString>

// Two ways of putting, at newPath, a newcomer that holds the device and inode
// of the file or folder at original: another item of the same kind, with
// other content (another size) and a later modification time.
namespace ReusedInode {

// Deletes the original and creates items in newPath's folder until the file
// system gives one the freed inode (ext4 does so at once), within a bounded
// number of tries; that one is moved to newPath and the others are removed.
// False when the inode was not given again (the original is gone then).
bool DeleteAndReuse(const QString& original, const QString& newPath);

// Renames the original to newPath and changes its content and modification
// time: the same device and inode with another size and time, which no file
// reference can tell from a reused inode.
bool RenameAndChange(const QString& original, const QString& newPath);

} // namespace ReusedInode
