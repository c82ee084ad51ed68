#pragma once

#include "engine/CNLGame.h"
#include "engine/CNLSong.h"
#include "support/FakeClock.h"
#include "support/QuestionAnswers.h"

#include <QtCore/QStringList>

#include <memory>

// A started game on the fake clock with the given teams and songs named
// after songNames (hints "<n>.1" .. "<n>.3"), in order; the message box and
// modal windows are answered by recording, never by blocking.
class GameTestBed : public CantreloTest::QuestionAnswers
{
public:
    GameTestBed(const QStringList& teams, const QStringList& songNames = {QStringLiteral("The Night Shift")});
    ~GameTestBed();

    // The messages shown since the last call.
    QStringList TakeMessages();
    // Team names with their points, "Name=points", in team order.
    QStringList Scores() const;

    CantreloTest::FakeClock clock;
    std::unique_ptr<CNLGame> game;
};
