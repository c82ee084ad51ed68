#pragma once

#include <QtCore/QString>

// What happens to a preferences file that cannot be read: it is never
// overwritten. It is moved aside to "<file>.<date and time>.corrupt" beside
// it, which is said once in the debug log, and the program goes on from its
// defaults. When it cannot be moved, it stays as it is and is not written
// until it can be read again. Safe to call from any thread.
namespace PreferencesFileRescue {

// Deals with the file at path, which could not be read, as described above.
void SetAside(const QString& path);

// Notes that the file at path was read, which lifts a hold on writing it.
void NoteReadable(const QString& path);

// Whether the file at path must not be written: it could not be read and
// still stands where it was.
bool IsHeld(const QString& path);

// Whether reading the file at path failed since the last call.
bool TakeReadFailure(const QString& path);

} // namespace PreferencesFileRescue
