#pragma once

#include "engine/CNLSong.h"
#include "engine/CNLTeam.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <optional>

class QSqlQuery;

// The private store of one game: songs, teams with their points and the
// history of answers, in an SQLite database that lives in memory only. Every
// engine has its own connection; every value goes in as a bound parameter and
// every failed statement is logged.
class CNLGameStore
{
public:
    CNLGameStore();
    ~CNLGameStore();

    CNLGameStore(const CNLGameStore&) = delete;
    CNLGameStore& operator=(const CNLGameStore&) = delete;

    // False when the database or its tables could not be created.
    bool IsReady() const;

    bool Setup(const QList<CNLSong>& songs, const QList<CNLTeam>& teams);
    bool AddTeam(const QString& name);

    qint32 TeamCount() const;
    std::optional<CNLTeam> TeamAtIndex(qint32 index) const;
    std::optional<CNLTeam> TeamWithName(const QString& name) const;
    // team_id of the first team of that name, or -1.
    qint32 TeamIDWithName(const QString& name) const;
    bool HasTeam(qint32 teamID) const;
    QList<CNLTeam> Leaderboard() const;

    qint32 SongCount() const;
    // withMedia false leaves MediaFile null and spares resolving the file.
    std::optional<CNLSong> Song(qint32 songID, bool withMedia = true) const;
    qint32 RemainingSongs() const;
    // song_id of the unplayed song at that offset in song order, or -1.
    qint32 UnplayedSongAt(qint32 offset) const;

    // One answer_history row; a team other than -1 gains the points.
    bool RecordAnswer(qint32 songID, qint32 secondsTaken, qint32 points, qint32 teamID);

private:
    bool CreateSchema();
    bool CreateTable(const QString& table, const QStringList& columns, const QStringList& indexColumns);
    bool Execute(const QString& statement, const QVariantList& values = {});
    bool Run(QSqlQuery& query, const QString& statement, const QVariantList& values) const;
    qint32 Count(const QString& statement) const;
    bool Begin();
    bool Commit();
    void Rollback();

    QString mConnectionName;
    QSqlDatabase mData;
    bool mReady = false;
};
