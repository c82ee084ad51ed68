/*
 * Checks the end-of-game text built from a team board, and the remaining-songs label, by comparing
 * whole strings for each case.
 */
#include "game/GameResultsText.h"

#include <gtest/gtest.h>

TEST(GameResultsTextTest, ResultsForAWinnerATieAndNobodyScoring)
{
    struct Case
    {
        const char* name;
        QList<CNLTeam> board;
        QString expected;
    };
    // The cases are a single top score, a shared top score with a lower team under "Other
    // Players", an all-zero board where every team ties so no "Other Players" block appears, and a
    // name with an ampersand and quotes that comes back unchanged.
    const Case cases[] = {
        {"one winner", {{"Reds", 12}, {"Blues", 3}},
            "Congratulations team \"Reds\", you have won with 12 points!\n\nOther Players:\nBlues: 3 points\n\n"
            "Thanks for playing!"},
        {"a tie and another team", {{"Reds", 7}, {"Blues", 7}, {"Greens", 3}},
            "Congratulations teams: Reds, Blues! You have all won in a tie with 7 points.\n\nOther Players:\n"
            "Greens: 3 points\n\nThanks for playing!"},
        {"nobody scored", {{"Reds", 0}, {"Blues", 0}},
            "Congratulations teams: Reds, Blues! You have all won in a tie with 0 points.\n\nThanks for playing!"},
        {"a name with & and quotes stays as it is", {{"Tom & \"Jerry\"", 1234}, {"B", 0}},
            "Congratulations team \"Tom & \"Jerry\"\", you have won with 1234 points!\n\nOther Players:\n"
            "B: 0 points\n\nThanks for playing!"},
    };
    for (const Case& c : cases) {
        // All cases share one EXPECT line, so the trace puts the failing case's name in the
        // message.
        SCOPED_TRACE(c.name);
        // The line separator is passed in; "\n" keeps the expected strings readable.
        EXPECT_EQ(GameResultsText::ResultsText(c.board, "\n"), c.expected);
    }
}

TEST(GameResultsTextTest, RemainingSongs)
{
    // Zero remaining reads as the final song, one takes the singular, and larger counts take the
    // plural.
    EXPECT_EQ(GameResultsText::RemainingSongsText(0), "Final Song");
    EXPECT_EQ(GameResultsText::RemainingSongsText(1), "1 song remaining");
    EXPECT_EQ(GameResultsText::RemainingSongsText(2), "2 songs remaining");
    EXPECT_EQ(GameResultsText::RemainingSongsText(1000), "1000 songs remaining");
}
