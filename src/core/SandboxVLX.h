#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Bookmark texts: one line from which a file is found again after it was
// renamed within its folder or after a relaunch. The text is the file's URL,
// the marker "_bookmark:", a two-digit kind and Base64 data. This system has
// no sandbox and no security-scoped bookmarks, so every text made here is of
// kind "02", whose data is the file's save-info record; texts of kind "01"
// (made elsewhere) and texts without data resolve by their URL alone.
namespace SandboxVLX {

// The bookmark text for an existing file; with a folder, the record is
// relative to it.
QString CreateBookmarkDataVLX(const QString& file, const QString& folder = QString());
// The same text from a file's URL path and its save-info record, for callers
// that already have both.
QString BookmarkDataFromSaveInfo(const QString& urlPath, const QByteArray& saveInfo);

// The file a bookmark text refers to; it need not exist. Empty when even the
// URL part names no local file.
QString RestoreFileFromBookmarkData(const QString& text, const QString& folder = QString());

// Whether security-scoped bookmarks are made and resolved: never here.
bool useSecutiryScopedBookmarks();

// The text of the last failure of a creation or a restore; a creation empties it.
QString lastError();

} // namespace SandboxVLX
