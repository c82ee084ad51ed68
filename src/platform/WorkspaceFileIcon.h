#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

// What the desktop shows for a file: its icon from the icon theme (by the
// file's content type) and the name of its kind. Main thread only.
namespace WorkspaceFileIcon {

// The icon of an existing file or folder as a size-by-size image; a null
// image when the file is missing or the theme has no icon for it.
QImage IconForFile(const QString& path, int size);

// The kind of the item ("Folder", "MP3 audio", ...), judged by its content or,
// for a missing item, by its name.
QString KindOfFile(const QString& path);

} // namespace WorkspaceFileIcon
