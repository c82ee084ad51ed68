#pragma once

#include "engine/CNLSong.h"
#include "game/GameSetupMessages.h"
#include "sets/TriviaSetReader.h"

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

// The most songs a game takes from a set. The game draws each song with
// queries over every song of the set, and at one song a minute this many
// play for a week without a break; the rest are left unread, with a line
// among the skipped entries.
inline constexpr qsizetype kMaxSongs = 10'000;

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

// The media folder's refusal, or nothing: the check Read makes first.
std::optional<GameSetupMessages::Message> CheckMediaFolder(const QString& setFolder);
// The rest of Read from a set read with at most kMaxSongs songs (on a worker).
Result FromSetRead(const TriviaSetReader::Result& read);

// The skipped line for the songs left past the maximum.
QString SongsPastMaximumLine(qsizetype songsLeft);

} // namespace GameSetReader
