#include "sets/SetupFileStamp.h"

#include "sets/TriviaSetFormat.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <sys/stat.h>

namespace {

// Wider than the coarsest clock of a file system that holds sets (FAT's two
// seconds).
constexpr qint64 kRecentNanoseconds = 3'000'000'000;
// A larger file is not read a second time on the main thread; rewritten to
// the same size within one tick of the clock, it would be a rare change.
constexpr qint64 kLargestHashedBytes = 1 << 20;

} // namespace

void SetupFileStamp::Take(const QString& setFolder)
{
    const QString path = SetupFile(setFolder);
    mIdentity = Current(path);
    mHash.clear();
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    if (mIdentity && now - mIdentity->modified < kRecentNanoseconds && mIdentity->size <= kLargestHashedBytes)
        mHash = ContentHash(path);
    mTaken = true;
}

bool SetupFileStamp::ChangedSince(const QString& setFolder) const
{
    if (!mTaken)
        return false;
    const QString path = SetupFile(setFolder);
    const std::optional<FileSaveInfo::Identity> current = Current(path);
    // A file that is gone holds nobody's work: the save writes it anew.
    if (!current)
        return false;
    if (current != mIdentity)
        return true;
    return !mHash.isEmpty() && ContentHash(path) != mHash;
}

QString SetupFileStamp::SetupFile(const QString& setFolder)
{
    return setFolder.isEmpty() ? QString()
                               : QDir(setFolder).filePath(QString::fromLatin1(TriviaSetFormat::kSetupFileName));
}

std::optional<FileSaveInfo::Identity> SetupFileStamp::Current(const QString& path)
{
    // The file the reader reads: a link is followed.
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileSaveInfo::IdentityFromStatus(status);
}

QByteArray SetupFileStamp::ContentHash(const QString& path)
{
    // Only a regular file is read: a FIFO in its place would hold the editor up.
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return QByteArrayLiteral("not a regular file");
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArrayLiteral("unreadable");
    return hash.result();
}
