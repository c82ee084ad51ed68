#pragma once

#include "FakeMoviePlayer.h"

#include "engine/CNLSong.h"
#include "game/wndGame.h"
#include "support/FakeClock.h"
#include "support/QuestionAnswers.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

class CNLTimer;
class wndGameHostPanel;

// The names of the screen's visible controls (ticker, hints, answer and score
// labels, buttons) that do not lie wholly inside its content area, or are empty.
QStringList ControlsOutsideContent(const wndGame& screen);

// A game screen over a fake clock and a fake song player, with media files in
// a scratch folder. Message boxes are recorded (and may run a probe while
// "open"); the in-game dialogs are recorded as (kind, source) and made as
// plain windows. The engine's timers are driven by hand.
class GameScreenFixture : public ::testing::Test, public CantreloTest::QuestionAnswers
{
protected:
    struct DialogRequest
    {
        wndGame::DialogKind kind;
        WindowVLX* source;
        QPointer<WindowVLX> dialog;
    };

    void SetUp() override;
    void TearDown() override;

    // A song named name whose media file exists unless missing is set.
    CNLSong Song(const QString& name, bool missing = false);
    // A screen whose game is set up with the songs and teams and started.
    void StartGame(const QList<CNLSong>& songs, const QStringList& teams = {"Reds", "Blues"});
    wndGameHostPanel* OpenPanel();

    CNLTimer* QuestionTimer() const;
    CNLTimer* DelayTimer() const;
    // One question-timer tick (500 ms of fake time).
    void Tick();
    void TickSeconds(int seconds);
    void FireDelay();
    FakeMoviePlayer* Player() const;

    void SetPref(const QString& key, bool value);

    CantreloTest::FakeClock clock;
    QTemporaryDir media;
    QPointer<wndGame> screen;
    std::function<void(const QString&)> onMessage;
    QList<DialogRequest> dialogs;
    int newGameWindowRequests = 0;

private:
    QStringList mToRemove;
};
