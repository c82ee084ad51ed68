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
constexpr int kPaused = 2;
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

// The prepared file waits, paused, beside the song that plays; opening it
// makes that same loaded player the current one, and the old song goes.
TEST_F(QtMoviePlayerVLXTest, APreparedFileBecomesTheCurrentMovieWithoutLoadingAgain)
{
    ASSERT_TRUE(player->OpenMovie(File("one.wav")));
    player->Play();
    player->PrepareMovie(File("two.wav"));
    QMap<QString, QObject*> players = MediaPlayers(*player);
    ASSERT_EQ(players.size(), 2);
    QPointer<QObject> one = players.value(File("one.wav"));
    QPointer<QObject> two = players.value(File("two.wav"));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(StateOf(one), kPlaying);
    EXPECT_EQ(StateOf(two), kPaused);

    ASSERT_TRUE(player->OpenMovie(File("two.wav")));
    EXPECT_TRUE(player->HasMovie());
    player->Play();
    EXPECT_EQ(StateOf(two), kPlaying);
    EXPECT_NE(StateOf(one), kPlaying) << "the old song is silent at once";
    CANTRELO_WAIT_TRUE(one.isNull());
    EXPECT_EQ(MediaPlayers(*player).keys(), QStringList({File("two.wav")}));

    // Another file than the prepared one drops the preparation.
    player->PrepareMovie(File("one.wav"));
    ASSERT_TRUE(player->OpenMovie(File("text.wav")));
    CANTRELO_WAIT_EQ(MediaPlayers(*player).keys(), QStringList({File("text.wav")}));

    player->PrepareMovie(File("one.wav"));
    player->CloseMovie();
    EXPECT_FALSE(player->HasMovie());
    CANTRELO_WAIT_TRUE(MediaPlayers(*player).isEmpty());
}

// A prepared file that cannot be played says nothing while it waits; opened,
// it is loaded afresh and reported once, as any file that cannot be played.
TEST_F(QtMoviePlayerVLXTest, APreparedFileThatCannotBePlayedIsReportedOnlyWhenOpened)
{
    QSignalSpy failed(player.get(), &MoviePlayerVLX::MovieFailed);
    ASSERT_TRUE(player->OpenMovie(File("one.wav")));
    player->Play();
    player->PrepareMovie(File("text.wav"));
    QPointer<QObject> waiting = MediaPlayers(*player).value(File("text.wav"));
    ASSERT_TRUE(waiting);
    CANTRELO_WAIT_EQ(waiting->property("mediaStatus").toInt(), kInvalidMedia);
    EXPECT_EQ(failed.count(), 0);

    ASSERT_TRUE(player->OpenMovie(File("text.wav")));
    EXPECT_NE(MediaPlayers(*player).value(File("text.wav")), waiting.data()) << "loaded afresh";
    CANTRELO_WAIT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().toString(), File("text.wav"));

    player->PrepareMovie(File("missing.wav"));
    EXPECT_FALSE(MediaPlayers(*player).contains(File("missing.wav"))) << "a missing file is not loaded";
}

} // namespace
