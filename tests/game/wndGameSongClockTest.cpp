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

// The player's news of the sound can come late (the backend's first song of
// a run, a busy event loop): the clock counts from when the sound came out,
// not from the news, though never from before the song came.
TEST_F(wndGameSongClockTest, ASoundReportedLateStartsTheClockWhenItCameOut)
{
    // The news comes 1.5 s after the song; each tick is half a second on.
    const struct
    {
        const char* name;
        int heardForMs;
        int ticksToFirstHint;
    } cases[] = {{"heard 0.8 s before the news: the hint at 10.7 s", 800, 19},
        {"heard for longer than the song has been there: the hint at 10 s", 5000, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoviePlayerVLX::SetFactory([] {
            auto player = std::make_unique<FakeMoviePlayer>();
            player->reportsSound = false;
            return player;
        });
        StartGame({Song("One"), Song("Two")});
        clock.Advance(1'500'000);
        Player()->ReportSound(c.heardForMs);
        for (int tick = 1; tick < c.ticksToFirstHint; ++tick)
            Tick();
        EXPECT_TRUE(screen->Hint1()->text().isEmpty());
        Tick();
        EXPECT_FALSE(screen->Hint1()->text().isEmpty()) << "the first hint falls ten seconds into the sound";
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
