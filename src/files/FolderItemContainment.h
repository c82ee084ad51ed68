#pragma once

#include <QtCore/QString>

// Keeping a folder's writes inside it: whether an open folder lies within
// another is told from the folders themselves (walking up from the open
// folder), not from paths, so a link swapped into a path after the check
// cannot lead a write elsewhere. Links on the way to a folder are followed;
// the folder reached is what counts. Main thread only.
namespace FolderItemExtension {

// True when the open folder is the open root, or lies somewhere below it.
bool FolderLiesWithinVLX(int folder, int root);

// Opens the folder for use with the *at calls when it is the root or lies
// within it. The descriptor, or -1 with errno set: EACCES when the folder
// lies outside the root.
int OpenFolderWithinVLX(const QString& folder, const QString& root);

// The fully resolved path of the item, following every link; empty when it
// names nothing.
QString ResolvedPathVLX(const QString& item);

} // namespace FolderItemExtension
