/*
 * Builds engine test data and reads back what the engine stored: numbered songs with three hints
 * each and teams at score 0 go in, the single engine database connection is found by its name
 * prefix, and answer_history rows come out as slash-joined text.
 */
#include "EngineTestSupport.h"

#include <QtSql/QSqlQuery>

QList<CNLSong> NumberedSongs(int count)
{
    QList<CNLSong> songs;
    for (int n = 1; n <= count; ++n) {
        CNLSong song;
        song.SongName = QStringLiteral("Song %1").arg(n);
        song.Hint1 = QStringLiteral("%1.1").arg(n);
        song.Hint2 = QStringLiteral("%1.2").arg(n);
        song.Hint3 = QStringLiteral("%1.3").arg(n);
        songs.append(song);
    }
    return songs;
}

QList<CNLTeam> Teams(const QStringList& names)
{
    QList<CNLTeam> teams;
    for (const QString& name : names)
        teams.append(CNLTeam{name, 0});
    return teams;
}

QSqlDatabase EngineDatabase()
{
    QStringList engines;
    // Connections are matched by prefix; with none or several engines alive a default-constructed,
    // invalid database is returned instead.
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(QStringLiteral("cantrelo.engine.")))
            engines.append(name);
    }
    if (engines.size() != 1)
        return QSqlDatabase();
    return QSqlDatabase::database(engines.first(), false);
}

QStringList AnswerHistory()
{
    QStringList rows;
    QSqlQuery query(EngineDatabase());
    // Ordering by history_id keeps rows in the order they were recorded; a row becomes for example
    // "7/2/3/15" for song_id 7, winning_team_id 2, points 3 and time_taken 15.
    if (!query.exec(QStringLiteral(
            "SELECT song_id, winning_team_id, points, time_taken FROM answer_history ORDER BY history_id")))
        return {QStringLiteral("query failed")};
    while (query.next())
        rows.append(QStringLiteral("%1/%2/%3/%4")
                        .arg(query.value(0).toInt())
                        .arg(query.value(1).toInt())
                        .arg(query.value(2).toInt())
                        .arg(query.value(3).toInt()));
    return rows;
}

CNLTimer* EngineTimer(const CNLGame& game, const QString& name)
{
    // Only direct children of the game are searched, so a timer of the same name deeper in the
    // object tree is not found.
    return game.findChild<CNLTimer*>(name, Qt::FindDirectChildrenOnly);
}
