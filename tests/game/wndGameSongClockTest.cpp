#include "GameScreenFixture.h"

#include "support/WaitFor.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

namespace {

using wndGameSongClockTest = GameScreenFixture;

// The question's clock waits while the player has not reported the song's
// sound: no hint and no time-out count the silence before it, whether the
// song is the first of the game or follows a revealed answer.
TEST_F(wndGameSongClockTest, TheClockStartsWhenTheSongIsHeardNotWhenItIsAskedToPlay)
{
    const struct
    {
        const char* name;
        bool afterAnswer;
    } cases[] = {{"the first song", false}, {"a song after a shown answer", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoviePlayerVLX::SetFactory([] {
            auto player = std::make_unique<FakeMoviePlayer>();
            player->reportsSound = false;
            return player;
        });
        StartGame({Song("One"), Song("Two"), Song("Three")});
        if (c.afterAnswer) {
            Player()->ReportSound();
            screen->Game()->SkipSong();
            FireDelay();
        }
        ASSERT_TRUE(Player()->playing);
        EXPECT_TRUE(screen->Game()->IsClockWaitingForSong());
        TickSeconds(12);
        EXPECT_EQ(screen->Game()->SecondsElapsed(), 0);
        EXPECT_EQ(screen->Game()->SecondsRemaining(), 40);
        EXPECT_TRUE(screen->Hint1()->text().isEmpty()) << "no hint before the song is heard";

        Player()->ReportSound();
        EXPECT_FALSE(screen->Game()->IsClockWaitingForSong());
        TickSeconds(10);
        EXPECT_EQ(screen->Game()->SecondsElapsed(), 10);
        EXPECT_FALSE(screen->Hint1()->text().isEmpty());
        TickSeconds(29);
        EXPECT_TRUE(screen->Game()->ButtonsEnabled) << "39 s after the sound the song still runs";
        TickSeconds(1);
        EXPECT_FALSE(screen->Game()->ButtonsEnabled) << "40 s after the sound the song has timed out";

        delete screen.data();
    }
}

// A song the player never reports as heard still gets its clock, a moment
// after it was asked to play, so the game cannot stand still.
TEST_F(wndGameSongClockTest, ASongNeverReportedAsHeardStartsItsClockAfterAWhile)
{
    StartGame({Song("One"), Song("Two")});
    Player()->reportsSound = false;
    screen->Game()->SkipSong();
    FireDelay();
    ASSERT_TRUE(screen->Game()->IsClockWaitingForSong());
    CANTRELO_WAIT_TRUE_FOR(!screen->Game()->IsClockWaitingForSong(), 10000);
    TickSeconds(10);
    EXPECT_EQ(screen->Game()->SecondsElapsed(), 10);
}

} // namespace
