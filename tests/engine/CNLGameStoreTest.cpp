/*
 * Checks how CNLGame keeps its songs and teams in the SQL database reached through EngineDatabase.
 * It covers ids assigned in order, exact name lookups, leaderboard order, records returned by
 * value, and the media reference stored as Base64 text. Ids and Names help query and format the
 * results, and each test builds a fresh game next to a fake clock.
 */
#include "EngineTestSupport.h"

#include "core/SmartFolderItemVLX.h"
#include "support/FakeClock.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs one statement and gathers its first column as integers. A failed statement gives an empty
// list, which then fails the comparison.
QList<qint32> Ids(const QString& statement)
{
    QList<qint32> ids;
    QSqlQuery query(EngineDatabase());
    if (query.exec(statement)) {
        while (query.next())
            ids.append(query.value(0).toInt());
    }
    return ids;
}

// Formats each team as Name=Points so a whole leaderboard compares in one assertion.
QStringList Names(const QList<CNLTeam>& teams)
{
    QStringList names;
    for (const CNLTeam& team : teams)
        names.append(QStringLiteral("%1=%2").arg(team.Name).arg(team.Points));
    return names;
}

class GameStoreTest : public ::testing::Test
{
protected:
    // Declared before game, so the clock is built first and destroyed last.
    CantreloTest::FakeClock clock;
    std::unique_ptr<CNLGame> game = std::make_unique<CNLGame>();
};

// Songs get ids 1 to 3 in the given order, and a team added after Setup takes the next id, 3, with
// 0 points.
TEST_F(GameStoreTest, SetupNumbersSongsAndTeamsInOrder)
{
    ASSERT_TRUE(game->Setup(NumberedSongs(3), Teams({QStringLiteral("Red"), QStringLiteral("Green")})));
    EXPECT_EQ(Ids(QStringLiteral("SELECT song_id FROM songs ORDER BY song_id")), QList<qint32>({1, 2, 3}));
    EXPECT_EQ(Ids(QStringLiteral("SELECT song_id FROM songs WHERE answer='Song 2'")), QList<qint32>({2}));
    ASSERT_TRUE(game->AddTeam(QStringLiteral("Late")));
    EXPECT_EQ(Ids(QStringLiteral("SELECT team_id FROM teams WHERE name='Late'")), QList<qint32>({3}));

    EXPECT_EQ(game->SongCount(), 3);
    EXPECT_EQ(game->RemainingSongs(), 3);
    EXPECT_EQ(game->TeamCount(), 3);
    ASSERT_TRUE(game->TeamAtIndex(0).has_value());
    EXPECT_EQ(game->TeamAtIndex(0)->Name, QStringLiteral("Red"));
    EXPECT_EQ(game->TeamAtIndex(2)->Name, QStringLiteral("Late"));
    EXPECT_EQ(game->TeamAtIndex(2)->Points, 0);
    // An index past the end gives no value.
    EXPECT_FALSE(game->TeamAtIndex(3).has_value());
    EXPECT_FALSE(game->TeamAtIndex(-1).has_value()) << "a negative offset must not give the first team";
}

TEST_F(GameStoreTest, EmptyGameHasNoTeamsAndNoSong)
{
    ASSERT_TRUE(game->Setup({}, {}));
    EXPECT_EQ(game->TeamCount(), 0);
    EXPECT_EQ(game->SongCount(), 0);
    EXPECT_FALSE(game->TeamAtIndex(0).has_value());
    EXPECT_TRUE(game->Leaderboard().isEmpty());
    EXPECT_FALSE(game->CurrentSong().has_value()) << "no current song before Start";
}

// The names include quotes, a duplicate, 100 characters, SQL text and an empty name. Lookups must
// match exactly, with no case folding, trimming, prefix or wildcard matching.
TEST_F(GameStoreTest, TeamNamesAreStoredAndComparedExactly)
{
    const QString longName(100, QLatin1Char('x'));
    const QString hostile = QStringLiteral("x'); DROP TABLE teams; --");
    ASSERT_TRUE(game->Setup({},
        Teams({QStringLiteral("O'Neil's"), QStringLiteral("Blue"), QStringLiteral("Blue"), longName, hostile,
            QString()})));

    struct Case
    {
        QString lookup;
        bool found;
    };
    const Case cases[] = {
        {QStringLiteral("O'Neil's"), true},
        {QStringLiteral("Blue"), true},
        {QStringLiteral("blue"), false},
        {QStringLiteral("Blue "), false},
        {QStringLiteral("O'Neil"), false},
        {longName, true},
        {hostile, true},
        {QString(), true},
        {QStringLiteral("%"), false},
    };
    for (const Case& c : cases) {
        const std::optional<CNLTeam> team = game->TeamWithName(c.lookup);
        EXPECT_EQ(team.has_value(), c.found) << c.lookup.toStdString();
        if (team && c.found) {
            EXPECT_EQ(team->Name, c.lookup);
        }
    }
    EXPECT_EQ(game->TeamCount(), 6) << "the teams table survives a hostile name";
    EXPECT_EQ(game->TeamAtIndex(3)->Name.size(), 100);
}

// The team ids are O'Neil's 1, the two Blues 2 and 3, and Idle 4, so each award is booked against
// the id of the first team with that name.
TEST_F(GameStoreTest, AwardsCreditTheFirstTeamOfAName)
{
    ASSERT_TRUE(game->Setup(NumberedSongs(3),
        Teams({QStringLiteral("O'Neil's"), QStringLiteral("Blue"), QStringLiteral("Blue"), QStringLiteral("Idle")})));
    game->Start();
    game->NextSong(game->TeamAtIndex(0)); // O'Neil's, 4 points
    // Runs the delay timer's action directly, moving to the next song without the event loop.
    EngineTimer(*game, QStringLiteral("delayTimer"))->Event_Action();
    game->NextSong(game->TeamAtIndex(2)); // the second Blue record: credits the first Blue
    EngineTimer(*game, QStringLiteral("delayTimer"))->Event_Action();
    game->NextSong(game->TeamWithName(QStringLiteral("Blue")));

    EXPECT_EQ(Names(game->Leaderboard()),
        QStringList({QStringLiteral("Blue=8"), QStringLiteral("O'Neil's=4"), QStringLiteral("Blue=0"),
            QStringLiteral("Idle=0")}))
        << "credited teams first, the teams never credited after them with 0";
    EXPECT_EQ(game->TeamWithName(QStringLiteral("O'Neil's"))->Points, 4);
    // Both Blue awards book id 2, which is how the first Blue reaches 8 and the second stays at 0.
    EXPECT_EQ(AnswerHistory(),
        QStringList({QStringLiteral("1/1/4/0"), QStringLiteral("2/2/4/0"), QStringLiteral("3/2/4/0")}));
    EXPECT_EQ(game->RemainingSongs(), 0);
    EXPECT_EQ(game->SongCount(), 3);
}

// A returned team is a copy, so changing it leaves the stored team as it was.
TEST_F(GameStoreTest, ReturnedRecordsAreSnapshots)
{
    ASSERT_TRUE(game->Setup(NumberedSongs(1), Teams({QStringLiteral("Red")})));
    std::optional<CNLTeam> team = game->TeamAtIndex(0);
    team->Points = 99;
    team->Name = QStringLiteral("Renamed");
    EXPECT_EQ(game->TeamAtIndex(0)->Name, QStringLiteral("Red"));
    EXPECT_EQ(game->TeamAtIndex(0)->Points, 0);
}

// The song is rebuilt from its stored row. The name with quotes, the hints and the notes come
// back. MediaFileName is not kept and comes back empty, and with no media file set there is none.
TEST_F(GameStoreTest, CurrentSongIsRebuiltFromTheStore)
{
    CNLSong song = NumberedSongs(1).first();
    song.SongName = QStringLiteral("Don't Stop 'Til You Get Enough");
    song.Notes = QStringLiteral("host notes");
    song.MediaFileName = QStringLiteral("track.m4a");
    ASSERT_TRUE(game->Setup({song}, {}));
    game->Start();
    const std::optional<CNLSong> current = game->CurrentSong();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->SongName, song.SongName);
    EXPECT_EQ(current->Hint1, QStringLiteral("1.1"));
    EXPECT_EQ(current->Hint2, QStringLiteral("1.2"));
    EXPECT_EQ(current->Hint3, QStringLiteral("1.3"));
    EXPECT_EQ(current->MediaFile, nullptr);
    EXPECT_EQ(current->Notes, song.Notes);
    EXPECT_TRUE(current->MediaFileName.isEmpty());
}

TEST_F(GameStoreTest, TheMediaReferenceSurvivesTheStore)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Theme 'one'.m4a"));
    QFile media(path);
    ASSERT_TRUE(media.open(QIODevice::WriteOnly));
    media.write("not really audio");
    media.close();

    QList<CNLSong> songs = NumberedSongs(2);
    songs[0].MediaFile = SmartFolderItemVLX::Create(QFileInfo(path));
    ASSERT_NE(songs[0].MediaFile, nullptr);
    ASSERT_TRUE(game->Setup(songs, {}));

    QSqlQuery query(EngineDatabase());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT media FROM songs ORDER BY song_id")));
    ASSERT_TRUE(query.next());
    QString stored = query.value(0).toString();
    const QStringList lines = stored.split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 1);
    // The stored text is Base64 broken into lines: every line but the last is exactly 76
    // characters, and the last is not.
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].size() == 76, i + 1 < lines.size()) << "line " << i << " of the Base64 text";
    // With the line breaks removed and decoded, the text is the media reference's XML.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(stored.remove(QLatin1Char('\n')).toLatin1())),
        songs[0].MediaFile->GetXML());
    ASSERT_TRUE(query.next());
    EXPECT_TRUE(query.value(0).toString().isEmpty()) << "a song without a media file stores an empty text";

    game->Start();
    const std::optional<CNLSong> current = game->CurrentSong();
    ASSERT_TRUE(current.has_value());
    ASSERT_NE(current->MediaFile, nullptr);
    // CurrentSong builds a new reference from the stored XML, and it points at the same file on
    // disk.
    EXPECT_NE(current->MediaFile, songs[0].MediaFile) << "a new reference made from the stored text";
    EXPECT_EQ(QFileInfo(current->MediaFile->GetFile()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
}

// Two engines alive at once keep separate counts, so each one has its own database.
TEST(GameStoreConnectionTest, EveryEngineHasItsOwnDatabase)
{
    CantreloTest::FakeClock clock;
    CNLGame first;
    CNLGame second;
    ASSERT_TRUE(first.Setup(NumberedSongs(2), Teams({QStringLiteral("Red")})));
    ASSERT_TRUE(second.Setup(NumberedSongs(5), {}));
    EXPECT_EQ(first.SongCount(), 2);
    EXPECT_EQ(first.TeamCount(), 1);
    EXPECT_EQ(second.SongCount(), 5);
    EXPECT_EQ(second.TeamCount(), 0);
}

} // namespace
