#pragma once

#include "engine/CNLSong.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Which media file removing a song may delete. Only the file that the song's
// own reference finds counts, never a path made from its FileName text alone:
// the item of the set's "media" folder that the song names and that is that
// file, or a link there that leads to it (then the link is deleted, never the
// file it names), and only when none of the songs that stay uses it (by
// reference or by name, letter case ignored). Widget-free.
namespace TriviaSetSongRemoval {

// The path to delete for the removed song; empty when nothing may be deleted.
QString FileToDelete(const CNLSong& removed, const QString& setFolder, const QList<CNLSong>& remaining);

} // namespace TriviaSetSongRemoval
