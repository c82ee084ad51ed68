#pragma once

#include <QtCore/QLockFile>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

// Keeps two programs of this user from editing one folder at once: a lock
// file in the user's runtime folder ($XDG_RUNTIME_DIR/<identifier>/), named
// from a hash of the folder's canonical path, so that every path to the
// folder names the same lock. The lock of a program that has died is taken
// over. The lock is held while the object lives.
class FolderEditLock : public QObject
{
    Q_OBJECT

public:
    enum class Result {
        Locked, // held by this object now
        HeldElsewhere, // a running program holds it
        Unavailable, // the runtime folder cannot hold locks; nothing is held
    };

    // The lock of the folder, or nullptr (with the reason in result).
    static std::unique_ptr<FolderEditLock> Acquire(const QString& folder, Result& result);

    // The lock file of a folder.
    static QString LockFilePath(const QString& folder);

    ~FolderEditLock() override;

    // Lets the folder go now, before the object goes.
    void Release();

private:
    explicit FolderEditLock(const QString& path);

    QLockFile mFile;
};
