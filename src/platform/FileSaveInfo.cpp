#include "platform/FileSaveInfo.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <sys/stat.h>

namespace FileSaveInfo {

namespace {

const QString kFormat = QStringLiteral("cantrelo-saveinfo");

// Device and inode name an item only while it exists: a file system may give
// the inode of a deleted file to the next one it creates. Size and
// modification time tell such a newcomer from the item that was renamed.
struct Identity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
};

bool IdentityOf(const QString& path, Identity& identity)
{
    struct stat info = {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    identity.device = static_cast<quint64>(info.st_dev);
    identity.inode = static_cast<quint64>(info.st_ino);
    identity.size = static_cast<qint64>(info.st_size);
    identity.modified = static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return true;
}

bool SameInode(const Identity& found, const Identity& wanted)
{
    return found.device == wanted.device && found.inode == wanted.inode;
}

bool SameItem(const Identity& found, const Identity& wanted)
{
    return SameInode(found, wanted) && found.size == wanted.size && found.modified == wanted.modified;
}

bool ItemExists(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

QByteArray GetSaveInfo(const QString& path, const QString& folder)
{
    Identity identity;
    if (!IdentityOf(path, identity))
        return {};
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QJsonObject record;
    record.insert(QStringLiteral("format"), kFormat);
    record.insert(QStringLiteral("version"), 1);
    if (folder.isEmpty()) {
        record.insert(QStringLiteral("path"), absolute);
    } else {
        record.insert(QStringLiteral("path"), QDir(folder).relativeFilePath(absolute));
        record.insert(QStringLiteral("relative"), true);
    }
    record.insert(QStringLiteral("device"), QString::number(identity.device));
    record.insert(QStringLiteral("inode"), QString::number(identity.inode));
    record.insert(QStringLiteral("size"), QString::number(identity.size));
    record.insert(QStringLiteral("modified"), QString::number(identity.modified));
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

QString GetRelative(const QByteArray& data, const QString& folder)
{
    if (data.isEmpty())
        return {};
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject record = document.object();
    if (record.value(QStringLiteral("format")).toString() != kFormat)
        return {};
    QString path = record.value(QStringLiteral("path")).toString();
    if (path.isEmpty() || path.contains(QChar(0)))
        return {};
    if (record.value(QStringLiteral("relative")).toBool()) {
        if (folder.isEmpty())
            return {};
        path = QDir::cleanPath(QDir(folder).absoluteFilePath(path));
    } else if (!QDir::isAbsolutePath(path)) {
        return {};
    }

    bool okDevice = false;
    bool okInode = false;
    bool okSize = false;
    bool okModified = false;
    Identity wanted;
    wanted.device = record.value(QStringLiteral("device")).toString().toULongLong(&okDevice);
    wanted.inode = record.value(QStringLiteral("inode")).toString().toULongLong(&okInode);
    wanted.size = record.value(QStringLiteral("size")).toString().toLongLong(&okSize);
    wanted.modified = record.value(QStringLiteral("modified")).toString().toLongLong(&okModified);
    Identity found;
    if (okDevice && okInode && IdentityOf(path, found) && SameInode(found, wanted))
        return path;
    // Renamed within its folder. A record without size and time cannot tell
    // the file from a newcomer that was given its inode, so it follows nothing.
    if (okDevice && okInode && okSize && okModified) {
        const QString parent = QFileInfo(path).absolutePath();
        QDirIterator entries(parent, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            const QString candidate = entries.next();
            if (IdentityOf(candidate, found) && SameItem(found, wanted))
                return candidate;
        }
    }
    return ItemExists(path) ? path : QString();
}

} // namespace FileSaveInfo
