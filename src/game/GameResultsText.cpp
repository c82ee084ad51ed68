/*
 * Builds the end-of-game texts from plain data: a line for the songs still to come, and a results
 * message that puts every team holding the top score among the winners and lists the others with
 * their points.
 */
#include "game/GameResultsText.h"

#include <QtCore/QStringList>

namespace GameResultsText {

QString RemainingSongsText(qint32 songsToCome)
{
    // Zero and negative counts both give "Final Song".
    if (songsToCome <= 0)
        return QStringLiteral("Final Song");
    if (songsToCome == 1)
        return QStringLiteral("1 song remaining");
    return QString::number(songsToCome) + QStringLiteral(" songs remaining");
}

QString ResultsText(const QList<CNLTeam>& board, const QString& lineEnd)
{
    // The first entry's points are taken as the top, so the board must arrive sorted, most points
    // first.
    const qint32 top = board.isEmpty() ? 0 : board.first().Points;
    QStringList winners;
    QStringList others;
    for (const CNLTeam& team : board) {
        if (team.Points == top)
            winners.append(team.Name);
        else
            others.append(team.Name + QStringLiteral(": ") + QString::number(team.Points) + QStringLiteral(" points"));
    }

    QString text;
    // Example: points 5, 5 and 3 give two winners and the tie heading, with the 3-point team under
    // Other Players. An empty board also reaches the tie branch, with no names.
    if (winners.size() == 1) {
        text = QStringLiteral("Congratulations team \"") + winners.first() + QStringLiteral("\", you have won with ")
            + QString::number(top) + QStringLiteral(" points!");
    } else {
        text = QStringLiteral("Congratulations teams: ") + winners.join(QStringLiteral(", "))
            + QStringLiteral("! You have all won in a tie with ") + QString::number(top) + QStringLiteral(" points.");
    }
    // The blank line after the heading always comes; the Other Players block comes only when some
    // team did not win.
    text += lineEnd + lineEnd;
    if (!others.isEmpty())
        text += QStringLiteral("Other Players:") + lineEnd + others.join(lineEnd) + lineEnd + lineEnd;
    text += QStringLiteral("Thanks for playing!");
    return text;
}

} // namespace GameResultsText
