/*
 * Checks the order of songs and the game's life cycle through the shared fixture. Start begins the
 * first song, NextSong or SkipSong ends a question, FireDelay moves on, and StopGame or running
 * out of songs ends the game. The tests fix which signals come in which order, that awards and
 * skips count only during a question, how a pause ends, and that handlers on the game's signals
 * may call back into it.
 */
#include "GameFlowFixture.h"

#include <QtCore/QSet>
#include <QtTest/QSignalSpy>

namespace {

class GameFlowTest : public GameFlowFixture
{
};

// Keeps only the song names from SongChanged events; 12 is the length of "SongChanged " with its
// trailing space.
QStringList SongsChanged(const QStringList& events)
{
    QStringList songs;
    for (const QString& event : events) {
        if (event.startsWith(QStringLiteral("SongChanged ")))
            songs.append(event.mid(12));
    }
    return songs;
}

// One team wins every song at 4 points, so five songs give 20. The game ends by pausing, then
// raising GameOver with false, which means not aborted.
TEST_F(GameFlowTest, InOrderEverySongPlaysOnceThenTheGameIsOver)
{
    MakeGame(NumberedSongs(5), {QStringLiteral("Red")});
    game->Start();
    for (int i = 0; i < 5 && !game->GameIsOver(); ++i) {
        game->NextSong(game->TeamAtIndex(0));
        FireDelay();
    }
    const QStringList log = TakeEvents();
    EXPECT_EQ(SongsChanged(log),
        QStringList({QStringLiteral("Song 1"), QStringLiteral("Song 2"), QStringLiteral("Song 3"),
            QStringLiteral("Song 4"), QStringLiteral("Song 5")}));
    EXPECT_EQ(log.mid(log.size() - 2), QStringList({QStringLiteral("Paused"), QStringLiteral("GameOver false")}));
    EXPECT_TRUE(game->GameIsOver());
    EXPECT_EQ(game->TeamAtIndex(0)->Points, 20);
    EXPECT_EQ(game->RemainingSongs(), 0);
}

// Random order is run five times, and each run must play each of the five songs once, which the
// set size checks. Ten steps are allowed so that a repeated song shows up as more than five names
// instead of an endless loop.
TEST_F(GameFlowTest, AtRandomEverySongPlaysExactlyOnce)
{
    for (int round = 0; round < 5; ++round) {
        MakeGame(NumberedSongs(5), {}, true);
        game->Start();
        for (int i = 0; i < 10 && !game->GameIsOver(); ++i) {
            game->SkipSong();
            FireDelay();
            // Stops the run as soon as a fatal failure has been recorded in the step.
            ASSERT_FALSE(HasFatalFailure());
        }
        const QStringList played = SongsChanged(TakeEvents());
        EXPECT_EQ(played.size(), 5);
        EXPECT_EQ(QSet<QString>(played.begin(), played.end()).size(), 5) << played.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(game->GameIsOver());
        game.reset();
    }
}

// With no songs, Start ends the game at once and never creates either timer, in both orders.
TEST_F(GameFlowTest, StartWithNoSongsEndsTheGameAtOnce)
{
    for (bool randomized : {false, true}) {
        MakeGame({}, {QStringLiteral("Red")}, randomized);
        game->Start();
        EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("Paused"), QStringLiteral("GameOver false")}));
        EXPECT_TRUE(game->GameIsOver());
        EXPECT_FALSE(game->CurrentSong().has_value());
        EXPECT_EQ(QuestionTimer(), nullptr);
        EXPECT_EQ(DelayTimer(), nullptr);
        game.reset(); // the destructor finds no timer
    }
}

// The handler runs inside GameOver. It records that the last song has already been cleared and the
// game is paused.
TEST_F(GameFlowTest, AfterTheLastSongTheCurrentSongIsGoneBeforeGameOver)
{
    MakeGame(NumberedSongs(1));
    QStringList seen;
    QObject::connect(game.get(), &CNLGame::GameOver, game.get(), [&] {
        seen.append(game->CurrentSong() ? QStringLiteral("song") : QStringLiteral("none"));
        seen.append(game->IsPaused() ? QStringLiteral("paused") : QStringLiteral("running"));
    });
    game->Start();
    game->SkipSong();
    FireDelay();
    EXPECT_EQ(TakeEvents(),
        QStringList({QStringLiteral("SongChanged Song 1"), QStringLiteral("RevealAnswer false"),
            QStringLiteral("Paused"), QStringLiteral("GameOver false")}));
    EXPECT_EQ(seen, QStringList({QStringLiteral("none"), QStringLiteral("paused")}));
    // Both timers were created during the game and are left stopped, not destroyed.
    EXPECT_EQ(QuestionTimer()->Mode(), CNLTimer::TimerMode::Off);
    EXPECT_EQ(DelayTimer()->Mode(), CNLTimer::TimerMode::Off);
}

// A pause taken during the delay ends when song 2 starts. No Resumed is raised, yet the game is no
// longer paused.
TEST_F(GameFlowTest, PauseBetweenSongsEndsWithTheNextSong)
{
    MakeGame(NumberedSongs(2));
    game->Start();
    game->SkipSong();
    game->PauseTimer();
    FireDelay();
    EXPECT_EQ(TakeEvents(),
        QStringList({QStringLiteral("SongChanged Song 1"), QStringLiteral("RevealAnswer false"),
            QStringLiteral("Paused"), QStringLiteral("SongChanged Song 2")}));
    EXPECT_FALSE(game->IsPaused());
    TickUntil(10);
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("ShowHint 2.1 @3")})) << "the clock runs again";
}

// Paused before the award, the game stays paused through the delay, so GameOver follows with no
// second Paused.
TEST_F(GameFlowTest, PausedAtTheLastAnswerTheGameEndsWithoutAnotherPause)
{
    MakeGame(NumberedSongs(1), {QStringLiteral("Red")});
    game->Start();
    game->PauseTimer();
    game->NextSong(game->TeamAtIndex(0));
    EXPECT_TRUE(game->IsPaused());
    FireDelay();
    EXPECT_EQ(TakeEvents(),
        QStringList(
            {QStringLiteral("SongChanged Song 1"), QStringLiteral("Paused"), QStringLiteral("GameOver false")}));
}

TEST_F(GameFlowTest, SkipsAndUnknownTeamsRevealTheAnswer)
{
    // No team, a name that no team has, -1 and an id that no team has are all skips.
    const struct
    {
        std::optional<CNLTeam> team;
        std::optional<qint32> teamID;
        QString reveal;
        QString history;
    } cases[] = {
        {std::nullopt, std::nullopt, QStringLiteral("RevealAnswer false"), QStringLiteral("1/-1/2/20")},
        {CNLTeam{QStringLiteral("Nobody"), 7}, std::nullopt, QStringLiteral("RevealAnswer false"),
            QStringLiteral("1/-1/2/20")},
        {std::nullopt, -1, QStringLiteral("RevealAnswer false"), QStringLiteral("1/-1/2/20")},
        {std::nullopt, 42, QStringLiteral("RevealAnswer false"), QStringLiteral("1/-1/2/20")},
    };
    for (const auto& c : cases) {
        MakeGame(NumberedSongs(2), {QStringLiteral("Red")});
        game->Start();
        TickUntil(20);
        TakeEvents();
        // A team id goes to the qint32 overload. A team record, even one not in the game, goes to
        // the optional overload.
        if (c.teamID)
            game->NextSong(*c.teamID);
        else
            game->NextSong(c.team);
        EXPECT_EQ(TakeEvents(), QStringList({c.reveal}));
        EXPECT_EQ(AnswerHistory(), QStringList({c.history}));
        // A skip credits no one. Song 1 stays current with 20 s booked, and the 3000 ms delay
        // follows.
        EXPECT_EQ(game->TeamAtIndex(0)->Points, 0);
        EXPECT_EQ(game->CurrentSong()->SongName, QStringLiteral("Song 1"));
        EXPECT_EQ(game->SecondsElapsed(), 20);
        EXPECT_EQ(game->SecondsRemaining(), 0);
        EXPECT_EQ(DelayTimer()->Period(), 3000);
        game.reset();
    }
}

// The reveal handler sees song 1 as current, one song remaining and the question timer still
// repeating. The timer is stopped only after the handler returns.
TEST_F(GameFlowTest, TheRevealHandlerStillSeesTheAnsweredSong)
{
    MakeGame(NumberedSongs(2), {QStringLiteral("Red")});
    QStringList seen;
    onRevealAnswer = [&](bool) {
        seen << game->CurrentSong()->SongName << QString::number(game->RemainingSongs())
             << (QuestionTimer()->Mode() == CNLTimer::TimerMode::Repeating ? QStringLiteral("ticking")
                                                                           : QStringLiteral("stopped"));
    };
    game->Start();
    game->SkipSong();
    EXPECT_EQ(seen, QStringList({QStringLiteral("Song 1"), QStringLiteral("1"), QStringLiteral("ticking")}));
    EXPECT_EQ(QuestionTimer()->Mode(), CNLTimer::TimerMode::Off);
}

// A SongChanged handler may skip the song it was given. NextSong(-1) inside it reveals song 1 as a
// skip, and after the delay song 2 runs with its timer repeating.
TEST_F(GameFlowTest, AnUnplayableSongIsSkippedInsideSongChanged)
{
    MakeGame(NumberedSongs(2));
    onSongChanged = [&](const CNLSong& song) {
        if (song.SongName == QStringLiteral("Song 1"))
            game->NextSong(-1);
    };
    game->Start();
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("SongChanged Song 1"), QStringLiteral("RevealAnswer false")}));
    FireDelay();
    EXPECT_EQ(TakeEvents(), QStringList({QStringLiteral("SongChanged Song 2")}));
    EXPECT_EQ(QuestionTimer()->Mode(), CNLTimer::TimerMode::Repeating);
}

// Awards and skips before Start, during the delay after an award, and after StopGame are all
// ignored, so only song 1's first award is booked.
TEST_F(GameFlowTest, AwardsAndSkipsOutsideAQuestionChangeNothing)
{
    MakeGame(NumberedSongs(2), {QStringLiteral("Red")});
    game->NextSong(game->TeamAtIndex(0)); // before Start
    game->Start();
    game->NextSong(game->TeamAtIndex(0));
    game->NextSong(game->TeamAtIndex(0)); // between songs: a second award for the same song
    game->SkipSong();
    EXPECT_EQ(AnswerHistory(), QStringList({QStringLiteral("1/1/4/0")}));
    FireDelay();
    // StopGame during song 2 ends the game without revealing that song.
    game->StopGame(false);
    game->NextSong(game->TeamAtIndex(0)); // after the end
    game->SkipSong();
    EXPECT_EQ(AnswerHistory(), QStringList({QStringLiteral("1/1/4/0")}));
    EXPECT_EQ(game->TeamAtIndex(0)->Points, 4);
    EXPECT_EQ(TakeEvents(),
        QStringList({QStringLiteral("SongChanged Song 1"), QStringLiteral("SongChanged Song 2"),
            QStringLiteral("Paused"), QStringLiteral("GameOver false")}));
}

// Paused is raised only if the game was running. Either way StopGame leaves the game over, paused
// and with its question timer off.
TEST_F(GameFlowTest, StopGameRaisesPausedOnlyWhenRunning)
{
    const struct
    {
        bool pauseFirst;
        bool aborted;
        QStringList events;
    } cases[] = {
        {false, false, {QStringLiteral("Paused"), QStringLiteral("GameOver false")}},
        {false, true, {QStringLiteral("Paused"), QStringLiteral("GameOver true")}},
        {true, false, {QStringLiteral("GameOver false")}},
    };
    for (const auto& c : cases) {
        MakeGame(NumberedSongs(3));
        game->Start();
        if (c.pauseFirst)
            game->PauseTimer();
        TakeEvents();
        game->StopGame(c.aborted);
        EXPECT_EQ(TakeEvents(), c.events);
        EXPECT_TRUE(game->GameIsOver());
        EXPECT_TRUE(game->IsPaused());
        EXPECT_EQ(QuestionTimer()->Mode(), CNLTimer::TimerMode::Off);
        game->StopGame(true); // the screen closing after the host ended the game
        EXPECT_TRUE(TakeEvents().isEmpty()) << "the results are announced once";
        game.reset(); // stops the stopped timer again, finds no delay timer
    }
}

// StopGame from inside the reveal handler must keep the delay from starting another song: the
// delay timer is either never made or left off.
TEST_F(GameFlowTest, EndingTheGameWhileTheAnswerIsShownPlaysNoFurtherSong)
{
    MakeGame(NumberedSongs(3));
    onRevealAnswer = [&](bool) { game->StopGame(false); };
    game->Start();
    game->SkipSong();
    EXPECT_EQ(TakeEvents(),
        QStringList({QStringLiteral("SongChanged Song 1"), QStringLiteral("RevealAnswer false"),
            QStringLiteral("Paused"), QStringLiteral("GameOver false")}));
    EXPECT_TRUE(DelayTimer() == nullptr || DelayTimer()->Mode() == CNLTimer::TimerMode::Off);
    EXPECT_EQ(QuestionTimer()->Mode(), CNLTimer::TimerMode::Off);
}

// A team added while paused can be credited by name once the game resumes, and gets the full 4
// points of song 1.
TEST_F(GameFlowTest, TeamsAddedDuringTheGameCanBeCredited)
{
    MakeGame(NumberedSongs(2), {QStringLiteral("Red")});
    game->Start();
    game->PauseTimer();
    ASSERT_TRUE(game->AddTeam(CNLTeam{QStringLiteral("Late"), 50}));
    game->ResumeTimer();
    game->NextSong(game->TeamWithName(QStringLiteral("Late")));
    EXPECT_EQ(game->TeamCount(), 2);
    EXPECT_EQ(game->TeamWithName(QStringLiteral("Late"))->Points, 4) << "the record's points are ignored";
}

// This test uses the real event loop instead of FireDelay. The question timer repeats every 500
// ms, and after an award the 1 ms delay fires within the spy's one-second wait, leaving the delay
// timer inactive.
TEST_F(GameFlowTest, TimersRunOnTheEventLoop)
{
    MakeGame(NumberedSongs(2), {QStringLiteral("Red")});
    QSignalSpy changed(game.get(), &CNLGame::SongChanged);
    game->Start();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(QuestionTimer()->isActive());
    EXPECT_EQ(QuestionTimer()->interval(), 500);
    game->NextSong(game->TeamAtIndex(0));
    ASSERT_TRUE(changed.wait(1000)) << "the next song follows the 1 ms delay on the event loop";
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(DelayTimer()->isActive());
}

} // namespace
