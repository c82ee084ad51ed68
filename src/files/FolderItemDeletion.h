#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace FolderItemExtension {

// Deletes the folder with everything in it, deepest items first. Symbolic
// links are removed, never followed, and nothing outside the folder is
// touched. Returns 0 when the folder is gone, the first file error code met
// (the entries listed before it stay), or -1 when the folder is still there.
qint32 recursivelyDeleteFolder(const QString& folder);

} // namespace FolderItemExtension
