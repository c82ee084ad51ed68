// The messages that refuse a game's start, and the question about skipped
// entries, word for word: a heading, an empty line and an explanation.
#include "game/GameSetupMessages.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

using Message = GameSetupMessages::Message;

// Each text is its heading, two newline characters and its explanation; the newlines are always
// "\n", not the platform's end of line.
TEST(GameSetupWording, EachMessageReadsAsWorded)
{
    struct Case
    {
        Message message;
        const char* heading;
        const char* explanation;
    };
    // Each entry's heading and explanation are compared word for word, so any change in wording
    // must be made here too.
    const Case cases[] = {
        {Message::NoTriviaSet, "No trivia set was selected!", "Please select a trivia set to play with."},
        {Message::TriviaSetUnreachable,
            "The selected trivia set could not be found or you did not have permission to access it.",
            "Please choose another trivia set."},
        {Message::TeamNameMissing, "A team name is not specified.",
            "All teams must have a name. Please correct this and try again."},
        {Message::TeamNamesNotUnique, "Team names are not unique.",
            "All teams must have a unique name. Please correct this and try again."},
        {Message::TooFewTeams, "There must be at least two teams specified in order to play.",
            "Please add more teams to the team list and try again."},
        {Message::MediaFolderMissing, "Failed to start the game as the \"Media\" folder was missing.",
            "Please create a Media folder next to the Cantrelo application and try again."},
        {Message::ConfigurationNotLoaded, "Failed to load configuration file.",
            "Please ensure a file labelled \"setup.xml\" exists within this trivia set."},
        // No full stop after the heading.
        {Message::NoSongsListed, "No songs were listed in the configuration file for this trivia set",
            "Please reconfigure the trivia set using the editor."},
        {Message::ScreenTooSmall, "The screen the game window is on must be set to at least 1024x768 resolution.",
            "Please increase the resolution and try again."},
        {Message::GameNotStored, "Failed to start the game as its songs and teams could not be stored.",
            "The program's log tells more. Please try again; if the problem persists, please contact Velmora "
            "Software."},
    };
    // On failure, the enum value is printed as a number so the failing entry can be found.
    for (const Case& c : cases) {
        EXPECT_EQ(GameSetupMessages::Text(c.message),
            QString::fromUtf8(c.heading) + QStringLiteral("\n\n") + QString::fromUtf8(c.explanation))
            << int(c.message);
    }
}

// The heading is followed by "\n\n" and then the given lines. Its spelling also appears in the
// wizard tests, which expect the same heading.
TEST(GameSetupWording, TheSkippedEntriesQuestionKeepsItsSpelling)
{
    EXPECT_EQ(GameSetupMessages::SkippedEntriesQuestion({QStringLiteral("Skipped unused media: a.wav")}),
        QStringLiteral("Some errors occured while loading the setup file. Would you like to continue?\n\n"
                       "Skipped unused media: a.wav"));
}
