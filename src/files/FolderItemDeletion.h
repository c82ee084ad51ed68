#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace FolderItemExtension {

// Deletes the folder with everything in it, deepest items first. Symbolic
// links are removed, never followed, and nothing outside the folder is
// touched. Returns 0 when the folder is gone, the first file error code met
// (the entries listed before it stay), or -1 when the folder is still there.
qint32 recursivelyDeleteFolder(const QString& folder);

// Deletes the one item, which must not be a folder, when its folder lies
// within root (FolderItemContainment); a link is removed, never what it
// names. 0, or the system's error number (EACCES for a folder outside root).
int DeleteItemWithinVLX(const QString& item, const QString& root);

} // namespace FolderItemExtension
