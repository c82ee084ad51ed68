/*
 * Drives a CNLGame by hand for the flow tests. MakeGame creates the game and connects each of its
 * signals to a handler that appends one line to the event log, then calls the optional hook. Tick
 * and FireDelay move the fake clock by a timer's period and run that timer's action directly,
 * without an event loop. TakeEvents drains the log. MakeGame must run first, since the other
 * helpers dereference game.
 */
#include "GameFlowFixture.h"

void GameFlowFixture::MakeGame(const QList<CNLSong>& songs, const QStringList& teams, bool randomized)
{
    game = std::make_unique<CNLGame>();
    game->Randomized = randomized;
    CNLGame* g = game.get();
    QObject::connect(g, &CNLGame::SongChanged, g, [this](const CNLSong& song) {
        events.append(QStringLiteral("SongChanged ") + song.SongName);
        if (onSongChanged)
            onSongChanged(song);
    });
    QObject::connect(g, &CNLGame::ShowHint, g, [this](const QString& hint) {
        // CurrentPoints is read while the signal is handled, so "ShowHint 3.1 @3" records the
        // points at the moment the hint is shown.
        events.append(QStringLiteral("ShowHint %1 @%2").arg(hint).arg(game->CurrentPoints()));
    });
    QObject::connect(g, &CNLGame::GameOver, g, [this](bool aborted) {
        events.append(aborted ? QStringLiteral("GameOver true") : QStringLiteral("GameOver false"));
    });
    QObject::connect(g, &CNLGame::Paused, g, [this] { events.append(QStringLiteral("Paused")); });
    QObject::connect(g, &CNLGame::Resumed, g, [this] { events.append(QStringLiteral("Resumed")); });
    QObject::connect(g, &CNLGame::RevealAnswer, g, [this](bool correct) {
        events.append(correct ? QStringLiteral("RevealAnswer true") : QStringLiteral("RevealAnswer false"));
        if (onRevealAnswer)
            onRevealAnswer(correct);
    });
    // On failure ASSERT_TRUE returns only from this helper, so the test carries on unless it
    // checks HasFatalFailure.
    ASSERT_TRUE(game->Setup(songs, Teams(teams)));
}

CNLTimer* GameFlowFixture::QuestionTimer() const
{
    return EngineTimer(*game, QStringLiteral("questionTimer"));
}

CNLTimer* GameFlowFixture::DelayTimer() const
{
    return EngineTimer(*game, QStringLiteral("delayTimer"));
}

void GameFlowFixture::Tick()
{
    CNLTimer* timer = QuestionTimer();
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(timer->Mode(), CNLTimer::TimerMode::Repeating);
    ASSERT_EQ(timer->Period(), 500);
    // The clock moves by the period times 1000 before the action runs, so the engine sees the
    // advanced time inside its tick.
    clock.Advance(timer->Period() * 1000.0);
    timer->Event_Action();
}

void GameFlowFixture::TickUntil(int seconds)
{
    // The guard caps the loop at 1000 ticks; it also stops once the question timer is gone or no
    // longer Repeating, because Tick would then fail the test.
    for (int guard = 0; guard < 1000 && game->SecondsElapsed() < seconds && QuestionTimer()
         && QuestionTimer()->Mode() == CNLTimer::TimerMode::Repeating;
         ++guard) {
        Tick();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

void GameFlowFixture::FireDelay()
{
    CNLTimer* timer = DelayTimer();
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(timer->Mode(), CNLTimer::TimerMode::Once);
    clock.Advance(timer->Period() * 1000.0);
    timer->Event_Action();
}

QStringList GameFlowFixture::TakeEvents()
{
    QStringList taken = events;
    events.clear();
    return taken;
}
