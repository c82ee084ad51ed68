#include "GameScreenFixture.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>

namespace {

class wndGameNextSongTest : public GameScreenFixture
{
protected:
    QString PathOf(const QString& name) const
    {
        return QFileInfo(media.filePath(name + QStringLiteral(".mp3"))).absoluteFilePath();
    }
};

// While an answer is shown the player holds the next song, loaded; when the
// answer's time is over that very song plays, without being opened again.
TEST_F(wndGameNextSongTest, TheNextSongIsPreparedDuringTheAnswerAndPlaysFromThere)
{
    StartGame({Song("One"), Song("Two"), Song("Three")});
    ASSERT_EQ(Player()->current, PathOf("One"));
    screen->Game()->SkipSong();
    EXPECT_EQ(Player()->prepared, PathOf("Two"));
    EXPECT_EQ(Player()->current, PathOf("One")) << "the answered song stays until the next one plays";
    EXPECT_FALSE(Player()->playing);
    EXPECT_EQ(screen->Hint2()->text(), "One");

    FireDelay();
    EXPECT_EQ(Player()->current, PathOf("Two"));
    EXPECT_TRUE(Player()->playing);
    EXPECT_EQ(Player()->openedPrepared, QStringList({PathOf("Two")}));
    EXPECT_EQ(Player()->opened, QStringList({PathOf("One")}));
    EXPECT_TRUE(Player()->prepared.isEmpty());

    screen->Game()->SkipSong();
    FireDelay();
    EXPECT_EQ(Player()->openedPrepared, QStringList({PathOf("Two"), PathOf("Three")}));
    screen->Game()->SkipSong(); // the last song: nothing comes next
    EXPECT_TRUE(Player()->prepared.isEmpty());
}

// What the host and the room may do while the answer is shown: the next song
// still comes as prepared, or the preparation goes with the game.
TEST_F(wndGameNextSongTest, PausesAndTheEndOfTheGameDuringTheAnswerKeepOrDropThePreparedSong)
{
    struct Case
    {
        const char* name;
        std::function<void(wndGame&)> during;
        bool ends;
    };
    const Case cases[] = {
        {"pause and resume with the music",
            [](wndGame& s) {
                s.TogglePause();
                s.TogglePause();
            },
            false},
        {"paused when the answer's time is over", [](wndGame& s) { s.TogglePause(); }, false},
        {"End Game", [](wndGame& s) { s.Game()->StopGame(false); }, true},
        {"screen closed", [](wndGame& s) { s.close(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetPref(QStringLiteral("PauseThemeWhenPausingTimer"), true);
        messages.clear();
        StartGame({Song("One"), Song("Two"), Song("Three")});
        screen->show();
        screen->Game()->SkipSong();
        ASSERT_EQ(Player()->prepared, PathOf("Two"));
        c.during(*screen);
        if (c.ends) {
            EXPECT_TRUE(Player()->prepared.isEmpty());
            EXPECT_TRUE(Player()->openedPrepared.isEmpty());
            EXPECT_TRUE(screen->Game()->GameIsOver());
        } else {
            FireDelay();
            EXPECT_EQ(Player()->current, PathOf("Two"));
            EXPECT_EQ(Player()->openedPrepared, QStringList({PathOf("Two")}));
            EXPECT_TRUE(Player()->playing);
            EXPECT_FALSE(screen->Game()->IsPaused()) << "the next song starts with the clock running";
            EXPECT_TRUE(messages.isEmpty());
        }
        delete screen.data();
    }
}

// A prepared file that disappears while the answer is shown is reported as
// any missing song file is, and the game goes on.
TEST_F(wndGameNextSongTest, APreparedFileThatVanishesIsReportedWhenItsTurnComes)
{
    StartGame({Song("One"), Song("Two"), Song("Three")});
    screen->Game()->SkipSong();
    ASSERT_EQ(Player()->prepared, PathOf("Two"));
    ASSERT_TRUE(QFile::remove(PathOf("Two")));
    FireDelay();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("Error loading song file \"Two\"."));
    EXPECT_TRUE(Player()->openedPrepared.isEmpty());
    EXPECT_EQ(screen->Hint2()->text(), "Two");
    FireDelay();
    EXPECT_EQ(Player()->current, PathOf("Three"));
    EXPECT_TRUE(Player()->playing);
}

} // namespace
