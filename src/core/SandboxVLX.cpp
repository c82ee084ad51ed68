/*
 * Builds bookmark texts from a file's URL and its FileSaveInfo record, and resolves them back. On
 * restore, a kind-2 record is tried against the folder first. The URL part is used when the record
 * finds nothing, when the kind is anything else, or when there is no marker. gLastError holds the
 * message of the last failed restore and is cleared by each creation.
 */
#include "core/SandboxVLX.h"

#include "platform/FileSaveInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

namespace SandboxVLX {

namespace {

const QString kMarker = QStringLiteral("_bookmark:");
QString gLastError;

// The local path of a file: URL; empty for any other kind of URL.
QString PathFromURL(const QString& urlPath)
{
    // Strict mode rejects a malformed URL instead of correcting it.
    const QUrl url(urlPath, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return {};
    // Only an empty host or localhost names this machine; a URL with any other host yields no
    // path.
    if (!url.host().isEmpty() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return {};
    const QString path = url.toLocalFile();
    // A relative path or one with an embedded NUL character is refused.
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)))
        return {};
    return path;
}

} // namespace

bool useSecutiryScopedBookmarks()
{
    return false;
}

QString lastError()
{
    return gLastError;
}

QString CreateBookmarkDataVLX(const QString& file, const QString& folder)
{
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const QByteArray data = FileSaveInfo::GetSaveInfo(absolute, folder);
    const QString urlPath = QString::fromUtf8(QUrl::fromLocalFile(absolute).toEncoded());
    return BookmarkDataFromSaveInfo(urlPath, data);
}

QString BookmarkDataFromSaveInfo(const QString& urlPath, const QByteArray& saveInfo)
{
    gLastError.clear();
    return urlPath + kMarker + QLatin1String("02") + QLatin1StringView(saveInfo.toBase64());
}

QString RestoreFileFromBookmarkData(const QString& text, const QString& folder)
{
    // The marker is looked for from the end: the Base64 data cannot hold it,
    // while a file name in the URL can.
    const qsizetype marker = text.lastIndexOf(kMarker);
    if (marker < 0)
        return PathFromURL(text);

    const QString urlPath = text.left(marker);
    const QString rest = text.mid(marker + kMarker.size());
    bool ok = false;
    // The two characters after the marker are read as a hexadecimal kind. Any kind other than 2,
    // "01" included, skips the data and resolves by the URL.
    const int kind = rest.left(2).toInt(&ok, 16);
    if (ok && kind == 2) {
        const QByteArray data = QByteArray::fromBase64(rest.mid(2).toLatin1());
        const QString found = FileSaveInfo::GetRelative(data, folder);
        if (!found.isEmpty())
            return found;
        // The error is set, but the URL is still tried below, so a caller can get a path and an
        // error together.
        gLastError = QStringLiteral("Failed to restore bookmark from QV Save Data.");
    }
    return PathFromURL(urlPath);
}

} // namespace SandboxVLX
