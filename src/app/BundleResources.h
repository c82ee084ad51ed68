#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The bundle's Resources folder (beside the executable) and the files in it,
// and the per-user data folder.
namespace BundleResources {

// The Resources folder (the first that exists of Resources beside the
// executable, a Resources folder beside the program's folder, the folder that
// holds it); empty when none does.
QString Folder();

// The item that the names spell below the first of those folders that holds
// it, whether or not it exists; empty when no folder exists or a name is not
// a safe name.
QString File(const QStringList& names);

// The per-user data folder: $XDG_DATA_HOME/<bundle identifier>, whether or
// not it exists.
QString UserDataFolder();

// A name that can be taken from the resource inventory: not empty, no "/",
// no "..".
bool IsSafeName(const QString& name);

} // namespace BundleResources
