#include "platform/MoviePlayerVLX.h"
#include "support/WaitFor.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Qt Multimedia's playback states, as QMediaPlayer numbers them.
constexpr int kPlaying = 1;
constexpr int kInvalidMedia = 7;

// A second of silence as 16-bit mono PCM.
bool WriteWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    constexpr quint32 rate = 8000;
    constexpr quint32 bytes = rate * 2;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate * 2 << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    out.writeRawData(QByteArray(bytes, '\0').constData(), bytes);
    return out.status() == QDataStream::Ok;
}

// The Qt Multimedia players inside the song player, by the file each holds.
QMap<QString, QObject*> MediaPlayers(const MoviePlayerVLX& player)
{
    QMap<QString, QObject*> players;
    for (QObject* child : player.findChildren<QObject*>()) {
        if (child->inherits("QMediaPlayer"))
            players.insert(child->property("source").toUrl().toLocalFile(), child);
    }
    return players;
}

int StateOf(const QObject* mediaPlayer)
{
    return mediaPlayer->property("playbackState").toInt();
}

class QtMoviePlayerVLXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"one.wav", "two.wav"})
            ASSERT_TRUE(WriteWave(folder.filePath(QString::fromLatin1(name))));
        QFile text(folder.filePath(QStringLiteral("text.wav")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("this is no sound at all, only text that claims to be one\n");
        text.close();
        player = MoviePlayerVLX::Create();
        ASSERT_STREQ(player->metaObject()->className(), "QtMoviePlayerVLX");
    }

    QString File(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    std::unique_ptr<MoviePlayerVLX> player;
};

// A prepared file loads nothing while it waits for its moment (a player
// loaded ahead and left paused sounds late), starts on its own when the
// moment comes near, and becomes the current movie as it stands when it is
// opened; the old song goes.
TEST_F(QtMoviePlayerVLXTest, APreparedFileStartsAheadOfItsMomentAndBecomesTheCurrentMovie)
{
    ASSERT_TRUE(player->OpenMovie(File("one.wav")));
    player->Play();
    player->PrepareMovie(File("two.wav"), 60000);
    QMap<QString, QObject*> players = MediaPlayers(*player);
    ASSERT_EQ(players.size(), 2);
    QPointer<QObject> one = players.value(File("one.wav"));
    QPointer<QObject> two = players.value(QString());
    ASSERT_TRUE(one && two) << "the prepared player has no file loaded yet";
    EXPECT_EQ(StateOf(one), kPlaying);

    ASSERT_TRUE(player->OpenMovie(File("two.wav")));
    EXPECT_TRUE(player->HasMovie());
    player->Play();
    EXPECT_EQ(MediaPlayers(*player).value(File("two.wav")), two.data()) << "the prepared player plays";
    EXPECT_EQ(StateOf(two), kPlaying);
    EXPECT_NE(StateOf(one), kPlaying) << "the old song is silent at once";
    CANTRELO_WAIT_TRUE(one.isNull());
    EXPECT_EQ(MediaPlayers(*player).keys(), QStringList({File("two.wav")}));

    // Due at once, the prepared file plays beside the current song until it
    // is opened; another file than the prepared one drops it.
    player->PrepareMovie(File("one.wav"), 0);
    CANTRELO_WAIT_TRUE(MediaPlayers(*player).contains(File("one.wav")));
    CANTRELO_WAIT_EQ(StateOf(MediaPlayers(*player).value(File("one.wav"))), kPlaying);
    ASSERT_TRUE(player->OpenMovie(File("text.wav")));
    player->Play();
    CANTRELO_WAIT_EQ(MediaPlayers(*player).keys(), QStringList({File("text.wav")}));

    player->PrepareMovie(File("one.wav"), 0);
    player->CloseMovie();
    EXPECT_FALSE(player->HasMovie());
    CANTRELO_WAIT_TRUE(MediaPlayers(*player).isEmpty());
}

// A prepared file that cannot be played says nothing when it starts; opened,
// it is loaded afresh and reported once, as any file that cannot be played.
TEST_F(QtMoviePlayerVLXTest, APreparedFileThatCannotBePlayedIsReportedOnlyWhenOpened)
{
    QSignalSpy failed(player.get(), &MoviePlayerVLX::MovieFailed);
    ASSERT_TRUE(player->OpenMovie(File("one.wav")));
    player->Play();
    player->PrepareMovie(File("text.wav"), 0);
    CANTRELO_WAIT_TRUE(MediaPlayers(*player).contains(File("text.wav")));
    QPointer<QObject> waiting = MediaPlayers(*player).value(File("text.wav"));
    CANTRELO_WAIT_EQ(waiting->property("mediaStatus").toInt(), kInvalidMedia);
    EXPECT_EQ(failed.count(), 0);

    ASSERT_TRUE(player->OpenMovie(File("text.wav")));
    player->Play();
    EXPECT_NE(MediaPlayers(*player).value(File("text.wav")), waiting.data()) << "loaded afresh";
    CANTRELO_WAIT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().toString(), File("text.wav"));

    player->PrepareMovie(File("missing.wav"), 0);
    EXPECT_FALSE(MediaPlayers(*player).contains(File("missing.wav"))) << "a missing file is not loaded";
}

} // namespace
