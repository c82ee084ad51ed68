#pragma once

#include "engine/CNLSong.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtXml/QDomDocument>

// Writing a trivia set's "setup.xml": root > songs > one song per entry, in
// list order, each with its six values Hint1, Hint2, Hint3, FileName, Notes
// and SongName percent-encoded as UTF-8. The file is replaced in one step, so
// a failed save leaves the old file whole, and only inside the set folder: a
// "setup.xml" that links to a file elsewhere in the set is followed, one that
// leads out of the set is itself replaced by the new file. Widget-free.
namespace TriviaSetWriter {

// The whole document for the songs.
QDomDocument BuildDocument(const QList<CNLSong>& songs);

// Replaces the set folder's "setup.xml" by the songs' document; a failure is
// shown in the message box (or logged when silent) and gives false.
bool SaveSongs(const QString& setFolder, const QList<CNLSong>& songs, bool silent = false);

} // namespace TriviaSetWriter
