#pragma once

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "engine/CNLGame.h"
#include "engine/CNLSong.h"
#include "engine/CNLTeam.h"
#include "engine/CNLTimer.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

// Songs named "Song 1" .. "Song n" with hints "n.1", "n.2", "n.3".
QList<CNLSong> NumberedSongs(int count);
QList<CNLTeam> Teams(const QStringList& names);

// The database of the one engine alive in the test (empty when there is not exactly one).
QSqlDatabase EngineDatabase();

// Rows of answer_history as "song_id/winning_team_id/points/time_taken", in history order.
QStringList AnswerHistory();

// The engine's timer of that name, or null when it has not been made.
CNLTimer* EngineTimer(const CNLGame& game, const QString& name);

// Turns "ShowAnswerIfCorrect" on for one test.
struct ShowAnswerIfCorrectOn
{
    ShowAnswerIfCorrectOn() { CorePreferences::SetPrefsValue(PreferenceKeys::ShowAnswerIfCorrect, true, false); }
    ~ShowAnswerIfCorrectOn() { CorePreferences::SetPrefsValue(PreferenceKeys::ShowAnswerIfCorrect, false, true); }
};
