#pragma once

#include "engine/CNLSong.h"
#include "game/GameSetupMessages.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// Reads a trivia set for a game: the songs that can be played (a file name
// that names a listed media item), and a line for every entry that cannot be
// used (a song whose media file is missing, a media item that no song
// names). A set that cannot be played at all gives the message that refuses
// it. Widget-free.
namespace GameSetReader {

struct Result
{
    // Set when the set cannot be played; the rest is then empty.
    std::optional<GameSetupMessages::Message> Refusal;
    QList<CNLSong> Songs;
    QStringList SkippedLines;
};

// Whether the set folder exists and can be read.
bool IsReachable(const QString& setFolder);

// Everything after the team checks: the media folder, the media listing, the
// songs of "setup.xml" and the skipped lines, in that order.
Result Read(const QString& setFolder);

} // namespace GameSetReader
