#pragma once

#include <QtCore/QString>

// A handle held on a file or folder, so that its present path can be asked
// after it was renamed or moved within its file system. A held item's inode
// is not given to another while the handle is open. An item moved to another
// file system (a copy and a delete) or deleted has no present path. While
// held, the item's file system counts as busy (as with a working directory).
class FileLocationHandle
{
public:
    // Holds the item at path (a link is followed); holds nothing when it is missing.
    explicit FileLocationHandle(const QString& path);
    ~FileLocationHandle();
    FileLocationHandle(const FileLocationHandle&) = delete;
    FileLocationHandle& operator=(const FileLocationHandle&) = delete;

    bool IsHeld() const { return mDescriptor >= 0; }
    // Whether the item at path (a link followed) is the held item.
    bool IsAt(const QString& path) const;
    // The held item's path now: absolute and leading to it; empty when it
    // was deleted, nothing is held, or the path cannot be told.
    QString CurrentPath() const;

private:
    int mDescriptor = -1;
};
