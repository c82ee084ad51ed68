/*
 * Keeps one game's songs, teams and answer history in a private in-memory SQLite database, with
 * each store opening its own connection under a unique name. The constructor opens that connection
 * and builds three indexed tables in one transaction, and mReady records whether it worked; Setup
 * refuses to run without it. Setup, AddTeam and RecordAnswer each write between Begin and Commit
 * and roll back when a step fails, while every statement goes through Run, which prepares, binds
 * positional values, executes and logs failures. A song counts as played once an answer_history
 * row names it, and that is how RemainingSongs and UnplayedSongAt leave it out.
 */
#include "engine/CNLGameStore.h"

#include "core/SmartFolderItemVLX.h"

#include <QtCore/QByteArray>
#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcGameStore, "cantrelo.engine.store")

constexpr qsizetype kBase64LineLength = 76;

// Qt keys database connections by name, so each store takes the next number and never shares or
// replaces another store's connection.
int NextConnectionNumber()
{
    static int number = 0;
    return ++number;
}

// The media column holds the reference's XML text in Base64, in lines of 76.
QString MediaText(const std::shared_ptr<SmartFolderItemVLX>& mediaFile)
{
    if (!mediaFile)
        return QString();
    const QByteArray encoded = mediaFile->GetXML().toUtf8().toBase64();
    // Newlines go only between lines of 76: 152 encoded bytes give (152-1)/76 = 1 break, and 153
    // give 2.
    const qsizetype breaks = encoded.isEmpty() ? 0 : (encoded.size() - 1) / kBase64LineLength;
    // The buffer is sized exactly, and every byte is written because the loop copies all encoded
    // bytes plus one newline before each line after the first.
    QByteArray lines(encoded.size() + breaks, Qt::Uninitialized);
    char* out = lines.data();
    for (qsizetype at = 0; at < encoded.size(); at += kBase64LineLength) {
        if (at > 0)
            *out++ = '\n';
        const qsizetype length = std::min(kBase64LineLength, encoded.size() - at);
        out = std::copy_n(encoded.constData() + at, length, out);
    }
    // Base64 output is plain ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(lines);
}

std::shared_ptr<SmartFolderItemVLX> MediaFileFromText(const QString& text)
{
    // The line breaks, in either line-ending style, are stripped before decoding so that
    // fromBase64 sees one unbroken run.
    QByteArray encoded = text.toLatin1();
    encoded.replace('\n', QByteArray());
    encoded.replace('\r', QByteArray());
    return SmartFolderItemVLX::Create(QString::fromUtf8(QByteArray::fromBase64(encoded)));
}

// A null QString would bind as SQL NULL, which no name comparison matches; an
// empty text must be stored as an empty text.
QVariant Text(const QString& text)
{
    return text.isNull() ? QVariant(QString(0, QChar())) : QVariant(text);
}

} // namespace

CNLGameStore::CNLGameStore()
    : mConnectionName(QStringLiteral("cantrelo.engine.%1").arg(NextConnectionNumber()))
{
    // An ":memory:" SQLite database lives only as long as its connection, so every store starts
    // empty and its data vanishes with it.
    mData = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnectionName);
    mData.setDatabaseName(QStringLiteral(":memory:"));
    if (!mData.open()) {
        qCWarning(lcGameStore) << "cannot open the game's database:" << mData.lastError().text();
        // CreateSchema is not attempted, so mReady is not set here and Setup will refuse.
        return;
    }
    mReady = CreateSchema();
}

CNLGameStore::~CNLGameStore()
{
    mData.close();
    // The handle is dropped before removeDatabase because Qt warns about, and keeps, a connection
    // that is still referenced.
    mData = QSqlDatabase();
    QSqlDatabase::removeDatabase(mConnectionName);
}

bool CNLGameStore::IsReady() const
{
    return mReady;
}

bool CNLGameStore::CreateSchema()
{
    // All three tables are built in one transaction, so a failure part-way is rolled back instead
    // of leaving only some tables.
    if (!Begin())
        return false;
    const bool created =
        CreateTable(QStringLiteral("songs"),
            {QStringLiteral("song_id INTEGER PRIMARY KEY"), QStringLiteral("answer VARCHAR(64)"),
                QStringLiteral("hint_one TEXT"), QStringLiteral("hint_two TEXT"), QStringLiteral("hint_three TEXT"),
                QStringLiteral("media TEXT"), QStringLiteral("notes TEXT")},
            {QStringLiteral("song_id")})
        && CreateTable(QStringLiteral("teams"),
            {QStringLiteral("team_id INTEGER PRIMARY KEY"), QStringLiteral("name VARCHAR(64)"),
                QStringLiteral("points INTEGER")},
            {QStringLiteral("team_id"), QStringLiteral("points")})
        && CreateTable(QStringLiteral("answer_history"),
            {QStringLiteral("history_id INTEGER PRIMARY KEY"), QStringLiteral("song_id INTEGER"),
                QStringLiteral("winning_team_id INTEGER"), QStringLiteral("points INTEGER"),
                QStringLiteral("time_taken INTEGER")},
            {QStringLiteral("history_id"), QStringLiteral("song_id"), QStringLiteral("winning_team_id"),
                QStringLiteral("points")});
    if (!created) {
        Rollback();
        return false;
    }
    return Commit();
}

bool CNLGameStore::CreateTable(const QString& table, const QStringList& columns, const QStringList& indexColumns)
{
    // Table and column names are the program's own constants, never outside text.
    if (!Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QLatin1Char(',')))))
        return false;
    for (const QString& column : indexColumns) {
        // The index name joins table and column, for example teams_points_idx.
        if (!Execute(QStringLiteral("CREATE INDEX %1_%2_idx ON %1 (%2)").arg(table, column)))
            return false;
    }
    return true;
}

bool CNLGameStore::Setup(const QList<CNLSong>& songs, const QList<CNLTeam>& teams)
{
    if (!mReady) {
        qCWarning(lcGameStore) << "the game's database is not available";
        return false;
    }
    if (!Begin())
        return false;

    QSqlQuery insertSong(mData);
    // One prepared statement is executed again for each song with freshly bound values, and the
    // loop stops at the first failed exec.
    bool ok = insertSong.prepare(
        QStringLiteral("INSERT INTO songs (answer,hint_one,hint_two,hint_three,media,notes) VALUES (?,?,?,?,?,?)"));
    // SQLite numbers INTEGER PRIMARY KEY rows as they are inserted, so song_id follows the order
    // given to Setup, which UnplayedSongAt relies on when songs are not drawn at random.
    for (qsizetype i = 0; ok && i < songs.size(); ++i) {
        const CNLSong& song = songs.at(i);
        insertSong.addBindValue(Text(song.SongName));
        insertSong.addBindValue(Text(song.Hint1));
        insertSong.addBindValue(Text(song.Hint2));
        insertSong.addBindValue(Text(song.Hint3));
        insertSong.addBindValue(Text(MediaText(song.MediaFile)));
        insertSong.addBindValue(Text(song.Notes));
        ok = insertSong.exec();
    }
    if (!ok)
        qCWarning(lcGameStore) << "cannot store the songs:" << insertSong.lastError().text();

    QSqlQuery insertTeam(mData);
    // The team insert is skipped once the songs have failed, and the points column is left NULL
    // until a team is first credited.
    ok = ok && insertTeam.prepare(QStringLiteral("INSERT INTO teams (name) VALUES (?)"));
    for (qsizetype i = 0; ok && i < teams.size(); ++i) {
        insertTeam.addBindValue(Text(teams.at(i).Name));
        ok = insertTeam.exec();
        if (!ok)
            qCWarning(lcGameStore) << "cannot store the teams:" << insertTeam.lastError().text();
    }

    // A failure anywhere rolls back the songs and the teams together.
    if (!ok) {
        Rollback();
        return false;
    }
    return Commit();
}

bool CNLGameStore::AddTeam(const QString& name)
{
    if (!Begin())
        return false;
    // Duplicate names are not checked: a repeated name adds another row, and lookups by name take
    // the lowest team_id.
    if (!Execute(QStringLiteral("INSERT INTO teams (name) VALUES (?)"), {Text(name)})) {
        Rollback();
        return false;
    }
    return Commit();
}

qint32 CNLGameStore::TeamCount() const
{
    return Count(QStringLiteral("SELECT COUNT(*) AS num FROM teams"));
}

qint32 CNLGameStore::SongCount() const
{
    return Count(QStringLiteral("SELECT COUNT(*) AS num FROM songs"));
}

qint32 CNLGameStore::RemainingSongs() const
{
    return Count(
        QStringLiteral("SELECT COUNT(*) AS num FROM songs WHERE song_id NOT IN (SELECT song_id FROM answer_history)"));
}

std::optional<CNLTeam> CNLGameStore::TeamAtIndex(qint32 index) const
{
    if (index < 0)
        return std::nullopt;
    QSqlQuery query(mData);
    // LIMIT ?,1 skips index rows and returns one, so an index past the last team yields no row and
    // nullopt.
    if (!Run(query, QStringLiteral("SELECT * FROM teams ORDER BY team_id LIMIT ?,1"), {index}) || !query.next())
        return std::nullopt;
    // A NULL points value from a never-credited team reads as 0.
    return CNLTeam{query.value(QStringLiteral("name")).toString(), query.value(QStringLiteral("points")).toInt()};
}

std::optional<CNLTeam> CNLGameStore::TeamWithName(const QString& name) const
{
    QSqlQuery query(mData);
    if (!Run(query, QStringLiteral("SELECT * FROM teams WHERE name=? ORDER BY team_id LIMIT 1"), {Text(name)})
        || !query.next())
        return std::nullopt;
    return CNLTeam{query.value(QStringLiteral("name")).toString(), query.value(QStringLiteral("points")).toInt()};
}

qint32 CNLGameStore::TeamIDWithName(const QString& name) const
{
    QSqlQuery query(mData);
    if (!Run(query, QStringLiteral("SELECT team_id FROM teams WHERE name=? ORDER BY team_id LIMIT 1"), {Text(name)})
        || !query.next())
        return -1;
    return query.value(QStringLiteral("team_id")).toInt();
}

bool CNLGameStore::HasTeam(qint32 teamID) const
{
    QSqlQuery query(mData);
    // True only when the query runs and returns a row.
    return Run(query, QStringLiteral("SELECT team_id FROM teams WHERE team_id=?"), {teamID}) && query.next();
}

QList<CNLTeam> CNLGameStore::Leaderboard() const
{
    QList<CNLTeam> board;
    QSqlQuery query(mData);
    // Never-credited teams hold NULL, which SQLite sorts after every number here.
    if (!Run(query, QStringLiteral("SELECT * FROM teams ORDER BY points DESC, team_id"), {}))
        return board;
    while (query.next())
        board.append(
            CNLTeam{query.value(QStringLiteral("name")).toString(), query.value(QStringLiteral("points")).toInt()});
    return board;
}

std::optional<CNLSong> CNLGameStore::Song(qint32 songID, bool withMedia) const
{
    QSqlQuery query(mData);
    if (!Run(query, QStringLiteral("SELECT * FROM songs WHERE song_id=?"), {songID}) || !query.next())
        return std::nullopt;
    CNLSong song;
    song.SongName = query.value(QStringLiteral("answer")).toString();
    song.Hint1 = query.value(QStringLiteral("hint_one")).toString();
    song.Hint2 = query.value(QStringLiteral("hint_two")).toString();
    song.Hint3 = query.value(QStringLiteral("hint_three")).toString();
    // With withMedia false the media text is not decoded; the hint tick in CNLGame reads songs
    // this way.
    if (withMedia)
        song.MediaFile = MediaFileFromText(query.value(QStringLiteral("media")).toString());
    song.Notes = query.value(QStringLiteral("notes")).toString();
    return song;
}

qint32 CNLGameStore::UnplayedSongAt(qint32 offset) const
{
    // A negative offset is rejected before any query is run.
    if (offset < 0)
        return -1;
    QSqlQuery query(mData);
    // Offset 0 is the lowest unplayed id: with songs 1 to 5 and song 2 answered, offset 1 gives
    // song 3.
    if (!Run(query,
            QStringLiteral("SELECT song_id FROM songs WHERE song_id NOT IN (SELECT song_id FROM answer_history) "
                           "ORDER BY song_id LIMIT ?,1"),
            {offset})
        || !query.next())
        return -1;
    return query.value(QStringLiteral("song_id")).toInt();
}

bool CNLGameStore::RecordAnswer(qint32 songID, qint32 secondsTaken, qint32 points, qint32 teamID)
{
    if (!Begin())
        return false;
    // A skip is stored with winning_team_id -1, so the song still counts as played.
    bool ok = Execute(QStringLiteral("INSERT INTO answer_history (song_id,time_taken,points,winning_team_id) "
                                     "VALUES (?,?,?,?)"),
        {songID, secondsTaken, points, teamID});
    if (ok && teamID != -1) {
        QSqlQuery query(mData);
        ok = Run(query, QStringLiteral("SELECT points FROM teams WHERE team_id=?"), {teamID});
        // A NULL or missing points value counts as 0, so a first award of 3 points sets the team
        // to 3.
        const qint32 old = ok && query.next() ? query.value(QStringLiteral("points")).toInt() : 0;
        // The new total is computed here and written back, all inside the transaction begun above.
        ok = ok && Execute(QStringLiteral("UPDATE teams SET points=? WHERE team_id=?"), {points + old, teamID});
    }
    if (!ok) {
        Rollback();
        return false;
    }
    return Commit();
}

qint32 CNLGameStore::Count(const QString& statement) const
{
    QSqlQuery query(mData);
    if (!Run(query, statement, {}) || !query.next())
        return 0;
    // A failed query reads as 0, which cannot be told apart from an empty table.
    return query.value(QStringLiteral("num")).toInt();
}

bool CNLGameStore::Execute(const QString& statement, const QVariantList& values)
{
    QSqlQuery query(mData);
    return Run(query, statement, values);
}

bool CNLGameStore::Run(QSqlQuery& query, const QString& statement, const QVariantList& values) const
{
    // Results are read once, in order, so a forward-only query is enough.
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        qCWarning(lcGameStore).noquote() << "cannot prepare" << statement << ":" << query.lastError().text();
        return false;
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qCWarning(lcGameStore).noquote() << "statement failed:" << statement << ":" << query.lastError().text();
        return false;
    }
    return true;
}

bool CNLGameStore::Begin()
{
    if (mData.transaction())
        return true;
    qCWarning(lcGameStore) << "cannot begin a transaction:" << mData.lastError().text();
    return false;
}

bool CNLGameStore::Commit()
{
    if (mData.commit())
        return true;
    qCWarning(lcGameStore) << "cannot commit a transaction:" << mData.lastError().text();
    // A failed commit is rolled back so that the connection is not left inside an open
    // transaction.
    Rollback();
    return false;
}

void CNLGameStore::Rollback()
{
    if (!mData.rollback())
        qCWarning(lcGameStore) << "cannot roll back a transaction:" << mData.lastError().text();
}
