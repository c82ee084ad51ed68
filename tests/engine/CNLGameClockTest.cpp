/*
 * Drives CNLGame's question clock through GameFlowFixture. A fake clock is advanced by Tick (half
 * a second) or TickUntil, the game's timers run from it, and TakeEvents reads back the signals
 * raised. A question starts at 4 points with 40 seconds. Each ten seconds shows a hint and takes
 * away a point. Running out reveals the answer as a skip and arms a delay before the next song.
 * Pausing freezes the count. AnswerHistory rows read song id, team id (-1 for none), points and
 * seconds.
 */
#include "GameFlowFixture.h"

namespace {

class GameClockTest : public GameFlowFixture
{
};

// Hint n shows at n times ten seconds with 4 minus n points left, for example hint 2 at 20 s with
// 2 points.
TEST_F(GameClockTest, HintsEveryTenSecondsThenSkipAtForty)
{
    MakeGame(NumberedSongs(2));
    game->Start();
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("SongChanged Song 1")}));
    EXPECT_EQ(game->CurrentPoints(), 4);
    EXPECT_EQ(game->SecondsRemaining(), 40);

    const struct
    {
        int at;
        QString event;
        int points;
    } hints[] = {{10, QStringLiteral("ShowHint 1.1 @3"), 3}, {20, QStringLiteral("ShowHint 1.2 @2"), 2},
        {30, QStringLiteral("ShowHint 1.3 @1"), 1}};
    for (const auto& hint : hints) {
        TickUntil(hint.at);
        EXPECT_EQ(game->SecondsElapsed(), hint.at);
        EXPECT_EQ(TakeEvents(), QStringList({hint.event})) << "at " << hint.at << " s";
        EXPECT_EQ(game->CurrentPoints(), hint.points);
    }

    // The answer comes exactly at 40 s; the tick at 39.5 s still has one second left and raises
    // nothing.
    TickUntil(39);
    Tick(); // 39.5 s
    EXPECT_TRUE(TakeEvents().isEmpty());
    EXPECT_EQ(game->SecondsRemaining(), 1);
    Tick(); // 40 s
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("RevealAnswer false")}));
    EXPECT_EQ(AnswerHistory(), QStringList({QStringLiteral("1/-1/1/40")}));
    EXPECT_EQ(game->SecondsRemaining(), 0);
    EXPECT_EQ(game->SecondsElapsed(), 10) << "the booked time is the remaining points times ten";
    // Running out stops the question timer and arms the delay timer at 3000 ms. Only firing the
    // delay moves on, and the next song starts again at 4 points and 0 s.
    EXPECT_EQ(QuestionTimer()->Mode(), CNLTimer::TimerMode::Off);
    ASSERT_EQ(DelayTimer()->Period(), 3000);

    FireDelay();
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("SongChanged Song 2")}));
    EXPECT_EQ(game->CurrentPoints(), 4);
    EXPECT_EQ(game->SecondsElapsed(), 0);
}

// An empty hint n stops hints n and later from showing, so the song ends at 5 minus n points. With
// hint 2 empty, only hint 1 shows and the song is booked at 3.
TEST_F(GameClockTest, AnEmptyHintHoldsBackTheLaterOnes)
{
    const struct
    {
        int emptyHint;
        QStringList shown;
        QString history;
    } cases[] = {
        {1, {}, QStringLiteral("1/-1/4/40")},
        {2, {QStringLiteral("ShowHint 1.1 @3")}, QStringLiteral("1/-1/3/40")},
        {3, {QStringLiteral("ShowHint 1.1 @3"), QStringLiteral("ShowHint 1.2 @2")}, QStringLiteral("1/-1/2/40")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.emptyHint);
        QList<CNLSong> songs = NumberedSongs(1);
        (c.emptyHint == 1 ? songs[0].Hint1 : c.emptyHint == 2 ? songs[0].Hint2 : songs[0].Hint3).clear();
        MakeGame(songs);
        game->Start();
        TakeEvents();
        TickUntil(39);
        EXPECT_EQ(TakeEvents(), c.shown);
        // Each shown hint has taken one point, so the points are 4 minus the hints shown.
        EXPECT_EQ(game->CurrentPoints(), 4 - c.shown.size());
        TickUntil(40);
        EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("RevealAnswer false")}));
        EXPECT_EQ(AnswerHistory(), QStringList({c.history}));
        game.reset();
    }
}

// Hints that fall due together are raised one per tick, not all at once.
TEST_F(GameClockTest, HintsDueTogetherComeOneTickApart)
{
    MakeGame(NumberedSongs(1));
    game->Start();
    TakeEvents();
    clock.AdvanceSeconds(25); // the loop was held up: two hints are due at once
    // The first tick after the 25 s jump shows only hint 1, though hint 2 is also due.
    Tick();
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("ShowHint 1.1 @3")}));
    Tick();
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("ShowHint 1.2 @2")}));
    Tick();
    EXPECT_TRUE(TakeEvents().isEmpty());
}

// A jump past 40 s reveals the answer without raising the overdue hints 2 and 3. The song is
// booked at the 3 points left after hint 1, with 40 seconds.
TEST_F(GameClockTest, ALateTimeOutShowsNoHintAfterTheAnswer)
{
    MakeGame(NumberedSongs(2));
    game->Start();
    TickUntil(10);
    TakeEvents();
    clock.AdvanceSeconds(60);
    Tick();
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("RevealAnswer false")}));
    EXPECT_EQ(AnswerHistory(), QStringList({QStringLiteral("1/-1/3/40")}));
}

TEST_F(GameClockTest, PausedTimeNeverCountsAgainstTheSong)
{
    MakeGame(NumberedSongs(1));
    game->Start();
    TickUntil(15);
    TakeEvents();
    game->PauseTimer();
    EXPECT_TRUE(game->IsPaused());
    for (int i = 0; i < 120; ++i) // a minute of ticks while paused
        Tick();
    // Ticks while paused add nothing to the elapsed time.
    EXPECT_EQ(game->SecondsElapsed(), 15);
    game->PauseTimer(); // a second pause keeps the first pause point
    clock.AdvanceSeconds(5);
    // Each PauseTimer call raises Paused, yet neither the minute of ticks nor the 5 s after the
    // second call is counted.
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("Paused"), QStringLiteral("Paused")}));
    EXPECT_TRUE(AnswerHistory().isEmpty());

    game->ResumeTimer();
    EXPECT_FALSE(game->IsPaused());
    // Resuming picks up where the pause began: 15 s elapsed and 25 s left.
    EXPECT_EQ(game->SecondsElapsed(), 15);
    EXPECT_EQ(game->SecondsRemaining(), 25);
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("Resumed")}));
    game->ResumeTimer(); // not paused: nothing
    EXPECT_TRUE(TakeEvents().isEmpty());
    EXPECT_EQ(game->SecondsElapsed(), 15);

    // Hint 2 falls at 20 s of counted time, five counted seconds after the resume.
    TickUntil(20);
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("ShowHint 1.2 @2")}));
}

// A question paused after its forty seconds ran out but before the clock's
// tick saw it (the host's Award, on a busy machine) waits for the resume: a
// skip while the Award's dialog stands would leave the dialog over the next
// song, which ran on beneath it, unpaused, to be guessed at instead.
TEST_F(GameClockTest, AQuestionPausedAsItRunsOutWaitsForTheResume)
{
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "answered" : "cancelled");
        MakeGame(NumberedSongs(2), {QStringLiteral("Red")});
        game->Start();
        TickUntil(39);
        TakeEvents();
        clock.AdvanceSeconds(1.2); // the tick is late
        game->PauseTimer();
        // The time is already up, yet no tick during the pause may end the question: no reveal and
        // no history row, though SecondsRemaining reads 0.
        for (int i = 0; i < 4; ++i)
            Tick();
        EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("Paused")}));
        EXPECT_TRUE(AnswerHistory().isEmpty());
        EXPECT_EQ(game->SecondsRemaining(), 0);
        // An award made while paused books the song at its last point and 40 s. A cancel instead
        // resumes, and the next tick reveals the answer as a skip.
        if (answered) {
            game->NextSong(game->TeamAtIndex(0));
            EXPECT_EQ(AnswerHistory(), QStringList({QStringLiteral("1/1/1/40")}));
        } else {
            game->ResumeTimer();
            Tick();
            EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("Resumed"), QStringLiteral("RevealAnswer false")}));
            EXPECT_EQ(AnswerHistory(), QStringList({QStringLiteral("1/-1/1/40")}));
        }
        game.reset();
    }
}

// An award credits the team with the points still open, 2 after two hints, and books 25 s. Without
// the answer being shown there is no reveal, and the delay is 1 ms instead of 3000.
TEST_F(GameClockTest, AnAwardAfterTwoHintsCreditsTwo)
{
    MakeGame(NumberedSongs(2), {QStringLiteral("Red"), QStringLiteral("Green")});
    game->Start();
    TickUntil(25);
    EXPECT_EQ(TakeEvents(),
        QStringList({QStringLiteral("SongChanged Song 1"), QStringLiteral("ShowHint 1.1 @3"),
            QStringLiteral("ShowHint 1.2 @2")}));
    game->NextSong(game->TeamAtIndex(1));
    EXPECT_TRUE(TakeEvents().isEmpty()) << "no reveal unless the answer is to be shown";
    EXPECT_EQ(game->TeamWithName(QStringLiteral("Green"))->Points, 2);
    EXPECT_EQ(AnswerHistory(), QStringList({QStringLiteral("1/2/2/25")}));
    EXPECT_EQ(QuestionTimer()->Mode(), CNLTimer::TimerMode::Off);
    EXPECT_EQ(DelayTimer()->Period(), 1);
    FireDelay();
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("SongChanged Song 2")}));
}

// With a ShowAnswerIfCorrectOn in scope, an award raises RevealAnswer true and is followed by the
// 3000 ms delay.
TEST_F(GameClockTest, AnAwardIsRevealedWhenTheAnswerIsToBeShown)
{
    const ShowAnswerIfCorrectOn showAnswer;
    MakeGame(NumberedSongs(2), {QStringLiteral("Red"), QStringLiteral("Green")});
    game->Start();
    TickUntil(25);
    TakeEvents();
    game->NextSong(game->TeamAtIndex(0));

    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("RevealAnswer true")}));
    EXPECT_EQ(game->TeamAtIndex(0)->Points, 2);
    ASSERT_EQ(DelayTimer()->Period(), 3000);
    // While the answer is shown, song 1 stays current. Elapsed reads 20, not 25, by the same
    // points-times-ten booking used after a time-out, and nothing remains.
    clock.AdvanceSeconds(2.9); // while the answer is shown
    EXPECT_EQ(game->CurrentSong()->SongName, QStringLiteral("Song 1"));
    EXPECT_EQ(game->SecondsElapsed(), 20);
    EXPECT_EQ(game->SecondsRemaining(), 0);
    FireDelay();
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("SongChanged Song 2")}));
}

// A clock that waits for its song counts nothing until the owner starts it,
// then counts from zero; a pause on either side of the start still holds it.
TEST_F(GameClockTest, AClockThatWaitsForItsSongCountsFromItsStart)
{
    MakeGame(NumberedSongs(2), {QStringLiteral("Red")});
    game->QuestionClockWaitsForSong = true;
    game->Start();
    EXPECT_TRUE(game->IsClockWaitingForSong());
    for (int i = 0; i < 30; ++i) // 15 s of ticks before the song is heard
        Tick();
    // While the clock waits, ticks count nothing: 0 s elapsed, 40 s left and no hint.
    EXPECT_EQ(game->SecondsElapsed(), 0);
    EXPECT_EQ(game->SecondsRemaining(), 40);
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("SongChanged Song 1")}));

    game->PauseTimer();
    clock.AdvanceSeconds(3);
    game->StartQuestionClock(); // heard while paused
    EXPECT_FALSE(game->IsClockWaitingForSong());
    clock.AdvanceSeconds(5);
    // A clock started while paused still counts nothing until the resume.
    EXPECT_EQ(game->SecondsElapsed(), 0);
    game->ResumeTimer();
    // Counting from the resume, hint 1 comes after ten counted seconds.
    TickUntil(10);
    EXPECT_EQ(TakeEvents(),
        QStringList({QStringLiteral("Paused"), QStringLiteral("Resumed"), QStringLiteral("ShowHint 1.1 @3")}));

    game->SkipSong();
    FireDelay();
    EXPECT_TRUE(game->IsClockWaitingForSong()) << "every song waits for its own sound";
    game->SkipSong(); // before the second song was heard
    EXPECT_FALSE(game->IsClockWaitingForSong());
    // Song 1 is booked at 3 points and 10 s. Song 2, skipped before it was heard, is booked at the
    // full 4 points and 0 s.
    EXPECT_EQ(AnswerHistory(), QStringList({QStringLiteral("1/-1/3/10"), QStringLiteral("2/-1/4/0")}));
    game->StartQuestionClock(); // a sound reported after the answer changes nothing
    EXPECT_EQ(game->SecondsRemaining(), 0);
}

} // namespace
