#pragma once

#include "EngineTestSupport.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A game on the fake clock whose six events are written to a log as
// "SongChanged Song 1", "ShowHint 1.1 @3", "RevealAnswer true", "Paused", ...
// (the number after @ is CurrentPoints inside the handler). The timers are
// driven by hand: Tick and FireDelay advance the clock by the timer's period
// and run its action.
class GameFlowFixture : public ::testing::Test
{
protected:
    void MakeGame(const QList<CNLSong>& songs, const QStringList& teams = {}, bool randomized = false);

    // One question-timer tick; fails the test when the timer is not running.
    void Tick();
    // Ticks until SecondsElapsed reaches seconds or the question timer stops.
    void TickUntil(int seconds);
    // The delay timer fires; fails the test when it is not pending.
    void FireDelay();

    CNLTimer* QuestionTimer() const;
    CNLTimer* DelayTimer() const;
    QStringList TakeEvents();

    CantreloTest::FakeClock clock;
    std::unique_ptr<CNLGame> game;
    QStringList events;
    // Runs inside the SongChanged handler after it has been logged, when set.
    std::function<void(const CNLSong&)> onSongChanged;
    std::function<void(bool)> onRevealAnswer;
};
