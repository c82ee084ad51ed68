#pragma once

#include "engine/CNLTeam.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The texts of the game screen that need no window: the line counting the
// songs still to come and the results shown when a game ends.
namespace GameResultsText {

// "Final Song", "1 song remaining" or "<n> songs remaining" for the songs
// that follow the current one.
QString RemainingSongsText(qint32 songsToCome);

// The results for a leaderboard (most points first): the congratulations
// heading for the winner or the tied winners, the other teams' points, and
// the closing thanks; lines joined by lineEnd.
QString ResultsText(const QList<CNLTeam>& board, const QString& lineEnd);

} // namespace GameResultsText
