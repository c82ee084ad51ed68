#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Finding what the program ships with and what it keeps for the user, and
// small questions about files and file names. Files are paths; an empty path
// means no file. Nothing here creates a file or folder.
namespace FolderItemExtension {

// The item reached from base through the names, one folder at a time; the
// item need not exist, but its folder must. Empty when base is empty, a step
// fails, or a name is not a plain name ("", ".", "..", or holding "/").
QString GetSubFolderItem(const QString& base, const QStringList& names);

// inApplicationData: the item below the per-user data folder
// ($XDG_DATA_HOME/<bundle identifier>/). Otherwise the item in the program's
// Resources folder, else in a "Resources" folder beside the program's folder,
// else in the folder holding the program's folder; the first that exists wins,
// else the last one made.
QString GetLocalSupportFile(bool inApplicationData, const QStringList& names = QStringList());

// A run-time loadable framework of the program's own "Frameworks" folder;
// nothing beside the program is ever considered. Empty when there is none.
QString GetFramework(const QString& name);

// The name without its last extension (".profile" and "song" stay as they are).
QString FileNameWithoutExtension(const QString& name);
// The name with its extension replaced, cut so that the result stays within
// 255 characters; the extension carries its own ".".
QString FileNameWithNewExtension(const QString& name, const QString& extension);

// The file's absolute path; with tilde, a path in the home folder starts with
// "~" ("~" alone for the home folder). Empty for no file.
QString UnixPathVLX(const QString& file, bool tilde);

// True when both are given and name the same path (letter case counts).
bool IsSameFileVLX(const QString& a, const QString& b);

} // namespace FolderItemExtension
