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

constexpr char kFormat[] = "cantrelo-saveinfo";

char HexDigit(unsigned value)
{
    return "0123456789abcdef"[value & 0xF];
}

void AppendEscape(QByteArray& out, char16_t unit)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += HexDigit(unit >> shift);
}

// A JSON string's content, escaped as QJsonDocument escapes it.
void AppendJSONText(QByteArray& out, const QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit >= 0x80) {
            if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
                out += QStringView(text).mid(i, 2).toUtf8();
                ++i;
            } else if (QChar::isSurrogate(unit)) {
                AppendEscape(out, unit);
            } else {
                out += QStringView(text).mid(i, 1).toUtf8();
            }
            continue;
        }
        switch (unit) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        default:
            if (unit < 0x20)
                AppendEscape(out, unit);
            else
                out += static_cast<char>(unit);
        }
    }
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

bool IdentityOf(const QString& path, Identity& identity)
{
    struct stat info = {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    identity = IdentityFromStatus(info);
    return true;
}

Identity IdentityFromStatus(const struct stat& status)
{
    Identity identity;
    identity.device = static_cast<quint64>(status.st_dev);
    identity.inode = static_cast<quint64>(status.st_ino);
    identity.size = static_cast<qint64>(status.st_size);
    identity.modified = static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    identity.link = S_ISLNK(status.st_mode);
    return identity;
}

QByteArray GetSaveInfo(const QString& path, const QString& folder)
{
    Identity identity;
    return IdentityOf(path, identity) ? SaveInfoFor(path, identity, folder) : QByteArray();
}

QByteArray SaveInfoFor(const QString& path, const Identity& identity, const QString& folder)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const bool relative = !folder.isEmpty();
    // Written by hand, as QJsonDocument writes a compact object (keys in
    // order), at a fraction of its cost: every file reference makes one.
    QByteArray record;
    record.reserve(160 + absolute.size() * 3);
    record += "{\"device\":\"";
    record += QByteArray::number(identity.device);
    record += "\",\"format\":\"";
    record += kFormat;
    record += "\",\"inode\":\"";
    record += QByteArray::number(identity.inode);
    record += "\",\"modified\":\"";
    record += QByteArray::number(identity.modified);
    record += "\",\"path\":\"";
    AppendJSONText(record, relative ? QDir(folder).relativeFilePath(absolute) : absolute);
    record += relative ? "\",\"relative\":true,\"size\":\"" : "\",\"size\":\"";
    record += QByteArray::number(identity.size);
    record += "\",\"version\":1}";
    return record;
}

QString GetRelative(const QByteArray& data, const QString& folder)
{
    if (data.isEmpty())
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject record = document.object();
    if (record.value(QStringLiteral("format")).toString() != QLatin1String(kFormat))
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
