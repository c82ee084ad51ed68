/*
 * Makes and reads back a file's save-info record, a compact JSON object written by hand with its
 * keys in sorted order. SaveInfoFor escapes the path as QJsonDocument would and prints the lstat
 * identity as decimal strings. GetRelative parses the record with QJsonDocument, checks its format
 * tag and resolves a relative path against the folder. It then tries the stored path, then the
 * other entries of its folder, then bare existence, in that order.
 */
#include "platform/FileSaveInfo.h"

#include "platform/UTF8Bytes.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <charconv>
#include <string_view>

#include <sys/stat.h>

namespace FileSaveInfo {

namespace {

// The tag GetRelative requires before it reads any other key.
constexpr char kFormat[] = "cantrelo-saveinfo";

char HexDigit(unsigned value)
{
    return "0123456789abcdef"[value & 0xF];
}

void WriteEscape(char*& out, char16_t unit)
{
    *out++ = '\\';
    *out++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4)
        *out++ = HexDigit(unit >> shift);
}

// The short escape of a character below 0x80, or 0 for one written as itself
// or as "\uXXXX".
char ShortEscape(char16_t unit)
{
    switch (unit) {
    case u'"':
        return '"';
    case u'\\':
        return '\\';
    case u'\b':
        return 'b';
    case u'\f':
        return 'f';
    case u'\n':
        return 'n';
    case u'\r':
        return 'r';
    case u'\t':
        return 't';
    default:
        return 0;
    }
}

// The longest form of one UTF-16 unit in a JSON string: "\uXXXX".
constexpr qsizetype kMostJSONPerUnit = 6;

// A JSON string's content, escaped as QJsonDocument escapes it, written at
// at; the end of what was written.
char* WriteJSONText(char* at, QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            if (const char escape = ShortEscape(unit)) {
                *at++ = '\\';
                *at++ = escape;
            } else if (unit < 0x20) {
                WriteEscape(at, unit);
            } else {
                *at++ = static_cast<char>(unit);
            }
            continue;
        }
        char32_t point = unit;
        // A high surrogate followed by a low one makes one code point and uses up both units; a
        // surrogate without its partner is written as an escape instead.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            point = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            WriteEscape(at, unit);
            continue;
        }
        // Each byte ForEach gives for the code point is written out unescaped.
        UTF8Bytes::ForEach(point, [&at](unsigned byte) { *at++ = static_cast<char>(byte); });
    }
    return at;
}

// Whether the path is absolute and already as QFileInfo::absoluteFilePath
// gives it: no empty, "." or ".." parts and no slash at the end.
bool IsCleanAbsolute(QStringView path)
{
    if (path.isEmpty() || path.front() != u'/')
        return false;
    if (path.size() == 1)
        return true;
    // Walks the parts between slashes, with i == size closing the last part: "/a//b" fails on its
    // empty middle part, and "/a/" fails on the empty part after its final slash.
    qsizetype partStart = 1;
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != u'/')
            continue;
        const QStringView part = path.mid(partStart, i - partStart);
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
        partStart = i + 1;
    }
    return true;
}

bool SameInode(const Identity& found, const Identity& wanted)
{
    return found.device == wanted.device && found.inode == wanted.inode;
}

bool SameItem(const Identity& found, const Identity& wanted)
{
    // SameInode is enough for the stored path itself; the folder search needs this stricter test.
    return SameInode(found, wanted) && found.size == wanted.size && found.modified == wanted.modified;
}

bool ItemExists(const QString& path)
{
    struct stat info = {};
    // Uses lstat, so a dangling link still counts as something there.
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
    // Seconds and nanoseconds are folded into one count: 5 s and 7 ns give 5000000007.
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
    // A path that is already absolute and clean skips QFileInfo's work; any other is made absolute
    // first.
    const QString absolute = IsCleanAbsolute(path) ? path : QFileInfo(path).absoluteFilePath();
    const bool relative = !folder.isEmpty();
    const QString stored = relative ? QDir(folder).relativeFilePath(absolute) : absolute;
    // Written by hand, as QJsonDocument writes a compact object (keys in
    // order), at a fraction of its cost: every file reference makes one
    // (benchmarks/platform_encoding.cpp).
    QByteArray record(256 + stored.size() * kMostJSONPerUnit, Qt::Uninitialized); // keys and numbers fit in 256
    char* at = record.data();
    char* const end = at + record.size();
    const auto write = [&at](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
    // to_chars prints the value in decimal and returns the end of what it wrote, which becomes the
    // next write's start.
    const auto number = [&at, end](auto value) { at = std::to_chars(at, end, value).ptr; };
    write("{\"device\":\"");
    number(identity.device);
    write("\",\"format\":\"");
    write(kFormat);
    write("\",\"inode\":\"");
    number(identity.inode);
    write("\",\"modified\":\"");
    number(identity.modified);
    write("\",\"path\":\"");
    at = WriteJSONText(at, stored);
    // The relative flag is written only for a relative path, between path and size, which keeps
    // the keys in order.
    write(relative ? "\",\"relative\":true,\"size\":\"" : "\",\"size\":\"");
    number(identity.size);
    write("\",\"version\":1}");
    record.truncate(at - record.constData());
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
    // An empty path, or one holding a NUL, is refused before it reaches the file system.
    if (path.isEmpty() || path.contains(QChar(0)))
        return {};
    if (record.value(QStringLiteral("relative")).toBool()) {
        if (folder.isEmpty())
            return {};
        // A relative path cannot be resolved without the folder it was made against; it is joined
        // to that folder and cleaned of "." and ".." parts.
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
    // The stored path still holds the same inode, so it is taken even when size or time changed
    // since the record was made.
    if (okDevice && okInode && IdentityOf(path, found) && SameInode(found, wanted))
        return path;
    // Renamed within its folder. A record without size and time cannot tell
    // the file from a newcomer that was given its inode, so it follows nothing.
    if (okDevice && okInode && okSize && okModified) {
        const QString parent = QFileInfo(path).absolutePath();
        // Hidden and system entries are searched too, and each candidate is examined with lstat,
        // so a link is matched as itself.
        QDirIterator entries(parent, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            const QString candidate = entries.next();
            if (IdentityOf(candidate, found) && SameItem(found, wanted))
                return candidate;
        }
    }
    // When neither the inode nor a renamed twin is found, the stored path is still given whenever
    // anything, even another file, is there.
    return ItemExists(path) ? path : QString();
}

} // namespace FileSaveInfo
