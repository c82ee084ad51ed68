#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The bundle's Resources folder (beside the executable) and the files in it,
// and the per-user data folder.
namespace BundleResources {

// The Resources folder; empty when the bundle folder is unknown.
QString Folder();

// The file below the Resources folder that the names spell, whether or not it
// exists; empty when the folder is unknown or a name is empty, ".", "..", or
// holds "/".
QString File(const QStringList& names);

// The per-user data folder: $XDG_DATA_HOME/<bundle identifier>, whether or
// not it exists.
QString UserDataFolder();

// A name that can be taken from the resource inventory: not empty, no "/",
// no "..".
bool IsSafeName(const QString& name);

} // namespace BundleResources
