#pragma once

#include "platform/FileSaveInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// What the editor saw of a set's "setup.xml" when it last read or wrote it,
// so that a save can tell whether another program has replaced or changed
// the file since: its device, inode, size and modification time, or that
// there was none. A small file modified moments before it was noted may
// change again within the same tick of the file system's clock without a new
// time, so its content's hash is noted too.
class SetupFileStamp
{
public:
    // Notes the file of the set folder as it is now.
    void Take(const QString& setFolder);
    // A file is there that differs from the one noted (also one that came
    // where there was none); false while nothing has been noted, and when
    // the file is gone.
    bool ChangedSince(const QString& setFolder) const;

private:
    static QString SetupFile(const QString& setFolder);
    static std::optional<FileSaveInfo::Identity> Current(const QString& path);
    static QByteArray ContentHash(const QString& path);

    bool mTaken = false;
    std::optional<FileSaveInfo::Identity> mIdentity; // none: there was no file
    QByteArray mHash; // empty unless the file was modified just before
};
