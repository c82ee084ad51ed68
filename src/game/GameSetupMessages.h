#pragma once

#include <QtCore/QString>

// The messages with which starting a game (and adding a team during one)
// refuses its input. Each text is a heading, an empty line and an
// explanation, ready for the message box.
namespace GameSetupMessages {

enum class Message {
    NoTriviaSet = 1,
    TriviaSetUnreachable = 2,
    TeamNameMissing = 3,
    TeamNamesNotUnique = 4,
    TooFewTeams = 5,
    MediaFolderMissing = 6,
    ConfigurationNotLoaded = 7,
    NoSongsListed = 8,
    ScreenTooSmall = 9,
    GameNotStored = 10,
};

QString Text(Message message);

// The question asked when entries of a set had to be skipped: its fixed
// text, then the skipped lines joined by line ends and cut to their first
// 512 characters.
QString SkippedEntriesQuestion(const QStringList& skippedLines);

} // namespace GameSetupMessages
