// The first game of a run may begin while the media backend still warms up:
// the screen shows at once, and its song player is made, and the song that
// is due started, only when the warm-up ends.
#include "GameScreenFixture.h"

#include "platform/MediaWarmUpVLX.h"
#include "platform/UnavailableMediaVLX.h"
#include "support/WaitFor.h"

#include <QtWidgets/QLabel>

#include <functional>

namespace {

class wndGameMediaWarmUpTest : public GameScreenFixture
{
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        MediaWarmUpVLX::ResetForTesting();
        MediaWarmUpVLX::SetWork([this](std::function<void(bool)> done) {
            ++warmUps;
            finish = std::move(done);
        });
        MediaWarmUpVLX::Start();
        ASSERT_TRUE(MediaWarmUpVLX::IsRunning());
    }

    void TearDown() override
    {
        GameScreenFixture::TearDown();
        MediaWarmUpVLX::SetWork({});
        MediaWarmUpVLX::ResetForTesting();
    }

    int warmUps = 0;
    std::function<void(bool)> finish;
};

// While the backend warms up the screen is up and its first song waits,
// clock included; the song that is due when the warm-up ends is the one that
// starts: the first, or, when the host skipped meanwhile, the next one after
// the answer, with nothing opened for the song that was skipped.
TEST_F(wndGameMediaWarmUpTest, ThePlayerIsMadeWhenTheWarmUpEndsAndStartsTheSongThenDue)
{
    const struct
    {
        const char* name;
        bool skipFirst;
        const char* started;
    } cases[] = {{"the warm-up ends during the first song", false, "One"},
        {"the host skipped the first song meanwhile", true, "Two"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaWarmUpVLX::ResetForTesting();
        MediaWarmUpVLX::Start();
        StartGame({Song("One"), Song("Two"), Song("Three")});
        screen->show();
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(screen->movGameSong(), nullptr) << "no player before the backend is ready";
        EXPECT_TRUE(screen->Game()->ButtonsEnabled);
        TickSeconds(12);
        EXPECT_TRUE(screen->Game()->IsClockWaitingForSong());
        EXPECT_TRUE(screen->Hint1()->text().isEmpty()) << "no hint before the song is heard";
        if (c.skipFirst) {
            screen->Game()->SkipSong();
            EXPECT_EQ(screen->Hint2()->text(), QStringLiteral("One"));
        }

        finish(true);
        ASSERT_NE(Player(), nullptr);
        if (c.skipFirst) {
            EXPECT_TRUE(Player()->opened.isEmpty()) << "the skipped song is not started after its answer";
            FireDelay();
        }
        EXPECT_EQ(Player()->opened, QStringList{media.filePath(QString::fromLatin1(c.started) + ".mp3")});
        EXPECT_TRUE(Player()->playing);
        EXPECT_TRUE(Player()->looping);
        EXPECT_FALSE(screen->Game()->IsClockWaitingForSong()) << "the clock starts with the sound";
        TickSeconds(10);
        EXPECT_FALSE(screen->Hint1()->text().isEmpty());
        delete screen.data();
    }
}

// A pause pressed while the backend warms up holds the song that starts
// afterwards exactly as it holds a playing one: with the pause-theme
// preference the song is opened silent and heard at the resume, where its
// clock starts; without it the music plays while the clock stands still.
TEST_F(wndGameMediaWarmUpTest, APauseDuringTheWarmUpHoldsTheSongThatStartsAfterItAsThePreferenceSays)
{
    for (const bool pauseTheme : {true, false}) {
        SCOPED_TRACE(pauseTheme ? "music pauses too" : "music plays on");
        SetPref(QStringLiteral("PauseThemeWhenPausingTimer"), pauseTheme);
        MediaWarmUpVLX::ResetForTesting();
        MediaWarmUpVLX::Start();
        StartGame({Song("One"), Song("Two")});
        screen->show();
        screen->TogglePause();
        finish(true);
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(Player()->opened, QStringList{media.filePath(QStringLiteral("One.mp3"))});
        EXPECT_EQ(Player()->playing, !pauseTheme);
        EXPECT_TRUE(screen->Game()->IsPaused());
        TickSeconds(30);
        EXPECT_TRUE(screen->Hint1()->text().isEmpty()) << "no hint while paused";

        screen->TogglePause();
        EXPECT_TRUE(Player()->playing);
        EXPECT_FALSE(screen->Game()->IsClockWaitingForSong()) << "the clock starts with the sound";
        TickSeconds(10);
        EXPECT_EQ(screen->Hint1()->text(), QStringLiteral("One hint 1"));
        delete screen.data();
    }
}

// A screen begun during the warm-up holds the warm-up's remaining steps
// until its first frame is drawn, so that it shows first; a screen that goes
// before it is drawn lets them go on.
TEST_F(wndGameMediaWarmUpTest, AScreenBegunDuringTheWarmUpHoldsItsStepsUntilItsFirstFrame)
{
    StartGame({Song("One"), Song("Two")});
    EXPECT_TRUE(MediaWarmUpVLX::IsHeld());
    screen->show();
    CANTRELO_WAIT_TRUE(!MediaWarmUpVLX::IsHeld());

    delete screen.data();
    MediaWarmUpVLX::ResetForTesting();
    MediaWarmUpVLX::Start();
    StartGame({Song("One"), Song("Two")});
    EXPECT_TRUE(MediaWarmUpVLX::IsHeld());
    delete screen.data();
    EXPECT_FALSE(MediaWarmUpVLX::IsHeld());
}

// A screen made after the warm-up has ended makes its player at once, and a
// second start does not warm up again.
TEST_F(wndGameMediaWarmUpTest, AScreenAfterTheWarmUpMakesItsPlayerAtOnce)
{
    finish(true);
    MediaWarmUpVLX::Start();
    EXPECT_FALSE(MediaWarmUpVLX::IsRunning());
    EXPECT_EQ(warmUps, 1);
    StartGame({Song("One"), Song("Two")});
    EXPECT_FALSE(MediaWarmUpVLX::IsHeld());
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->opened, QStringList{media.filePath(QStringLiteral("One.mp3"))});
    EXPECT_TRUE(Player()->playing);
}

// Without the media module the warm-up fails and the player that is made
// then opens nothing: each song is reported as unplayable, as it is when the
// module cannot be loaded at all, and the game goes on to its end.
TEST_F(wndGameMediaWarmUpTest, AFailedWarmUpLeavesTheGamePlayableWithTheUnavailablePlayer)
{
    MoviePlayerVLX::SetFactory([] { return std::make_unique<UnavailableMoviePlayerVLX>(); });
    StartGame({Song("One"), Song("Two")});
    EXPECT_TRUE(messages.isEmpty());
    finish(false);
    ASSERT_NE(screen->movGameSong(), nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("\"One\""))) << messages.first().toStdString();
    FireDelay();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("\"Two\""))) << messages.last().toStdString();
    FireDelay();
    EXPECT_TRUE(screen->Game()->GameIsOver());
}

} // namespace
