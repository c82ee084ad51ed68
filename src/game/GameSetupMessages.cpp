/*
 * Maps each setup refusal to its message-box text, and builds the question shown when entries were
 * skipped. Every refusal text is a fixed heading and a fixed explanation passed through Join. The
 * line end comes from GlobalMethods::EndOfLine, so the texts use the same line ends as the
 * question.
 */
#include "game/GameSetupMessages.h"

#include "core/GlobalMethods.h"

#include <QtCore/QStringList>

namespace GameSetupMessages {

namespace {

QString Join(const QString& heading, const QString& explanation)
{
    // Two line ends leave one empty line between the heading and the explanation.
    return heading + GlobalMethods::EndOfLine() + GlobalMethods::EndOfLine() + explanation;
}

} // namespace

QString Text(Message message)
{
    switch (message) {
    case Message::NoTriviaSet:
        return Join(
            QStringLiteral("No trivia set was selected!"), QStringLiteral("Please select a trivia set to play with."));
    case Message::TriviaSetUnreachable:
        return Join(QStringLiteral("The selected trivia set could not be found or you did not have permission to "
                                   "access it."),
            QStringLiteral("Please choose another trivia set."));
    case Message::TeamNameMissing:
        return Join(QStringLiteral("A team name is not specified."),
            QStringLiteral("All teams must have a name. Please correct this and try again."));
    case Message::TeamNamesNotUnique:
        return Join(QStringLiteral("Team names are not unique."),
            QStringLiteral("All teams must have a unique name. Please correct this and try again."));
    case Message::TooFewTeams:
        return Join(QStringLiteral("There must be at least two teams specified in order to play."),
            QStringLiteral("Please add more teams to the team list and try again."));
    case Message::MediaFolderMissing:
        return Join(QStringLiteral("Failed to start the game as the \"Media\" folder was missing."),
            QStringLiteral("Please create a Media folder next to the Cantrelo application and try again."));
    case Message::ConfigurationNotLoaded:
        return Join(QStringLiteral("Failed to load configuration file."),
            QStringLiteral("Please ensure a file labelled \"setup.xml\" exists within this trivia set."));
    case Message::NoSongsListed:
        return Join(QStringLiteral("No songs were listed in the configuration file for this trivia set"),
            QStringLiteral("Please reconfigure the trivia set using the editor."));
    // 1024x768 is the same size as GameScreenScale's design.
    case Message::ScreenTooSmall:
        return Join(QStringLiteral("The screen the game window is on must be set to at least 1024x768 resolution."),
            QStringLiteral("Please increase the resolution and try again."));
    case Message::GameNotStored:
        return Join(QStringLiteral("Failed to start the game as its songs and teams could not be stored."),
            QStringLiteral("The program's log tells more. Please try again; if the problem persists, please "
                           "contact Velmora Software."));
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it gives
    // an empty text.
    return QString();
}

QString SkippedEntriesQuestion(const QStringList& skippedLines)
{
    // Fetched once and used both for the blank line after the question and for joining the skipped
    // lines.
    const QString eol = GlobalMethods::EndOfLine();
    // Only the joined lines are cut, so the question itself always appears whole, while the line
    // that crosses character 512 is cut mid-line. Example: with one-character line ends, 30 lines
    // of 40 characters join to 1,229 characters; 512 remain, ending 20 characters into the
    // thirteenth line.
    return QStringLiteral("Some errors occured while loading the setup file. Would you like to continue?") + eol + eol
        + skippedLines.join(eol).left(512);
}

} // namespace GameSetupMessages
