#pragma once

#include <QtCore/QString>

// The program's temporary files: named "VLXTemp-" and 20 random letters and
// digits (then an extension, if any), created exclusively with mode 0600 and
// never through a symbolic link. A file that a save writes beside its
// destination is held locked (flock) for as long as the save runs, so that a
// file of that name which nobody holds is known to be left by a save that
// was killed. Main thread only.
namespace FolderItemExtension {

// A fresh name: "VLXTemp-", 20 random letters and digits, the extension.
QString TempFileNameVLX(const QString& extension);

// The system's temporary folder; empty when it is missing or no folder.
QString TemporaryFolderVLX();

// Creates a new file of a fresh name in folder, exclusively, mode 0600, and
// sets path to it. The open descriptor, or -1 with errno set.
int CreateTempFileInVLX(const QString& folder, const QString& extension, QString& path);

// The same for a save's own file beside its destination (no extension), in
// the open folder, locked until the descriptor is closed; name is set to the
// new file's name there.
int CreateLockedTempFileAtVLX(int folder, QString& name);

// Removes what killed saves left in the open folder: regular files of this
// user with one link, named exactly as CreateLockedTempFileAtVLX names them,
// that nobody holds locked; keep (a path, may be empty) is left alone, and so
// is the system's temporary folder, where callers keep temporary files of
// their own.
void RemoveStaleTempFilesAtVLX(int folder, const QString& keep);

} // namespace FolderItemExtension
