#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>

// Folder listing, file icons, size texts and revealing files. Files are
// paths; symbolic links play the part of aliases. Main thread only.
namespace FolderItemExtension {

// The size in a unit: 0 chooses bytes, KB, MB, GB or TB by the size (steps of
// 1000); 1 bytes, 2 KB, 3 KiB, 4 MB, 5 MiB, 6 GB, 7 GiB, 8 TB, 9 TiB. Bytes,
// KB and KiB are whole numbers, the others have one decimal; thousands are
// grouped with ",". -1 gives "--"; an unknown unit gives "".
QString FormatFileSize(double bytes, qint32 unit);

// Appends the items below the folder, breadth first, each folder before
// anything inside it. Hidden items (names starting with ".") are skipped
// unless includeHidden, this folder included; folders are appended only with
// includeFolders; unreadable folders are left out with their content.
// Symbolic links are never followed: with keepAliases the link itself is
// appended, otherwise it is left out. The walk never leaves the folder.
void PopulateFilesFromFolder(
    const QString& folder, QStringList& result, bool includeHidden, bool includeFolders, bool keepAliases);

// The icon of an existing file as a size-by-size picture; null for a missing
// file or when the desktop has none. Method 4 asks for a thumbnail of the
// file's content (pictures), falling back to the icon; -1 and every other
// method give the desktop's icon. The flag does not change the result.
QImage IconVLX(const QString& file, qint32 size, bool flag, qint32 method);

// Shows the file selected in the desktop's file manager; for a missing file
// it only beeps. notShown runs when no file manager or folder window could
// show it.
void RevealVLX(const QString& file, std::function<void()> notShown = {});

// What sounds the system beep; installed by the application (an empty
// function keeps the beep silent).
void SetBeepHook(std::function<void()> hook);

} // namespace FolderItemExtension
