#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

// The application's preferences domain: one typed settings file per scope
// (see TypedSettingsFormat), read and written through QSettings, which brings
// file locking, merging with other processes' changes and atomic writes.
//   CurrentUser: $XDG_CONFIG_HOME/<bundle identifier>.json
//   AllUsers:    <first folder of $XDG_CONFIG_DIRS, else /etc/xdg>/<bundle identifier>.json
// The all-users file is writable only by whoever may write that folder (as a
// rule, root); it is never left writable by every user. Not thread-safe beyond
// the internal lock: meant for the main thread.
//
// A file is opened only as a regular file, and written through links only to
// a regular file or to a missing one in an existing folder (see
// PreferencesFileCheck). A file found otherwise is left as it is and never
// opened again in the run: its scope then lives in memory, from the defaults.
namespace PreferencesDomain {

enum class Scope {
    CurrentUser, // the current user on any computer
    AllUsers, // every user of this computer
};

// The value stored under the key, or an invalid QVariant when there is none.
QVariant CopyValue(const QString& key, Scope scope);

// Stores the value under the key in memory; an invalid QVariant removes the
// key. Synchronize writes it to disk.
void SetValue(const QString& key, const QVariant& value, Scope scope);

// Writes pending changes and reads back what other processes stored; false
// when the file could not be read or written.
bool Synchronize(Scope scope);

// Why the last Synchronize of the scope could not write its changes, as a
// phrase that completes "The preferences file <path> ..."; empty when it
// wrote them or had none to write.
QString WriteFailure(Scope scope);

// The file of a scope.
QString FilePath(Scope scope);

// Points a scope at another file (an empty path restores the default) and
// drops what was held in memory for the file it leaves; the path it already
// has changes nothing, so installing the same composition again keeps what
// was read. The program's composition installs it before the first read.
void SetFilePath(Scope scope, const QString& path);

// Drops what is held in memory for a scope, so that its file is read afresh.
// For tests.
void ForgetForTesting(Scope scope);

} // namespace PreferencesDomain
