#pragma once

#include "engine/CNLSong.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Where a chosen media file goes in a set's media folder and whether it may:
// the copy always takes the chosen file's own name. Names compare without
// regard to letter case, both against the folder's items and against the
// media file names of the set's songs. Widget-free.
namespace MediaImportRules {

// What becomes of a chosen file.
enum class Placement {
    Copy, // copied in under a free name
    Replace, // copied over the regular file of that name (replacing only)
    Adopt, // the file already lies in the media folder and is taken as it is
    NamedBySong, // another song of the set names a file of this name
    Taken, // an item of this name stands in the media folder
};

// The messages of the media commands: a heading, an empty line and an explanation.
QString NoMediaFolderMessage();
QString MediaFolderNotMadeMessage();
QString MediaFolderOutsideMessage();
QString NotPlayableMessage();
QString NameTakenMessage();
QString NamedBySongMessage();
QString CopyMissingMessage();
// With the first line of the file error text of the code.
QString CopyFailedMessage(qint32 fileErrorCode);

// The media folder step: the set's "media" folder, created when missing.
// Empty, with message set to the message to show, when it cannot be found
// or made, or when it leads outside the set folder.
QString MediaFolderStep(const QString& setFolder, QString& message);

// The media folder's child of the source's name.
QString DestinationFor(const QString& mediaFolder, const QString& source);

// Adding: the name is taken by any song's file name, even one whose file is
// missing, or by any item of the folder. songFileNames are the media file
// names of the set's songs.
Placement ForAdding(const QString& mediaFolder, const QString& source, const QStringList& songFileNames);
// Replacing one song's file: otherFileNames are those of the set's other
// songs. A regular file or a link of exactly that name that no other song
// uses is replaced (a link by the copy itself, never through it); a folder or
// other item there, or one whose name differs only in case, keeps the name
// taken.
Placement ForReplacing(const QString& mediaFolder, const QString& source, const QStringList& otherFileNames);

// A new song for a file in the media folder: its name without the last
// extension as the song name, a reference to it, empty hints and notes.
CNLSong SongFromMediaFile(const QString& file);

} // namespace MediaImportRules
