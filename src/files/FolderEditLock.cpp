/*
 * Turns a folder path into a per-user lock file under the runtime location and takes it through
 * QLockFile without waiting; the returned object holds the lock until Release or its destruction.
 * Acquire sets result on every path, so a nullptr can be told apart: held by another running
 * program, or no lock possible here.
 */
#include "files/FolderEditLock.h"

#include "platform/ApplicationInfo.h"
#include "platform/DebugLog.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace {

QString LockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QString() : QDir(runtime).filePath(ApplicationInfo::BundleIdentifier());
}

} // namespace

QString FolderEditLock::LockFilePath(const QString& folder)
{
    const QString locks = LockFolder();
    if (locks.isEmpty())
        return {};
    const QFileInfo info(folder);
    // A folder that does not exist has no canonical path, so its absolute path names the lock
    // instead.
    const QString canonical = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    // 32 hex digits of the SHA-256 keep the lock file's name short.
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir(locks).filePath(QStringLiteral("set-") + QString::fromLatin1(hash) + QStringLiteral(".lock"));
}

std::unique_ptr<FolderEditLock> FolderEditLock::Acquire(const QString& folder, Result& result)
{
    result = Result::Unavailable;
    const QString path = LockFilePath(folder);
    const QString locks = QFileInfo(path).absolutePath();
    if (path.isEmpty() || !QDir().mkpath(locks)) {
        DebugLog::Write(QStringLiteral("No lock could be made for \"%1\": the runtime folder is missing.").arg(folder));
        return nullptr;
    }
    // The lock folder is made owner-only (0700), so other users cannot place or remove locks in
    // it.
    QFile::setPermissions(locks, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::unique_ptr<FolderEditLock> lock(new FolderEditLock(path));
    // A timeout of 0 tries once and never waits for another holder to let go.
    if (lock->mFile.tryLock(0)) {
        result = Result::Locked;
        return lock;
    }
    if (lock->mFile.error() == QLockFile::LockFailedError) {
        result = Result::HeldElsewhere;
        return nullptr;
    }
    DebugLog::Write(QStringLiteral("No lock could be made for \"%1\" in \"%2\".").arg(folder, locks));
    return nullptr;
}

FolderEditLock::FolderEditLock(const QString& path)
    : mFile(path)
{
    // Only a lock whose program has died is stale, however old it is.
    mFile.setStaleLockTime(0);
}

FolderEditLock::~FolderEditLock() = default;

void FolderEditLock::Release()
{
    mFile.unlock();
}
