#include "platform/MediaWarmUpVLX.h"
#include "platform/MoviePlayerVLX.h"
#include "support/WaitFor.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

class MediaWarmUpVLXTest : public ::testing::Test
{
protected:
    void SetUp() override { MediaWarmUpVLX::ResetForTesting(); }
    void TearDown() override { MediaWarmUpVLX::ResetForTesting(); }
};

// The media module's warm-up loads the module and readies its backend while
// the event loop goes on turning, and ends once: a later start is no second
// warm-up.
TEST_F(MediaWarmUpVLXTest, TheModulesWarmUpEndsReadyWhileTheEventLoopTurns)
{
    QSignalSpy finished(&MediaWarmUpVLX::Instance(), &MediaWarmUpVLX::Finished);
    int turns = 0;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
    turn.start();

    MediaWarmUpVLX::Start();
    EXPECT_TRUE(MediaWarmUpVLX::IsRunning());
    EXPECT_TRUE(finished.isEmpty()) << "the module loads on a worker";
    ASSERT_TRUE(finished.wait(20000));
    turn.stop();
    EXPECT_FALSE(MediaWarmUpVLX::IsRunning());
    EXPECT_TRUE(finished.first().first().toBool());
    // One step of the backend per turn, the module's load beside the loop.
    EXPECT_GT(turns, 3);

    MediaWarmUpVLX::Start();
    EXPECT_FALSE(MediaWarmUpVLX::IsRunning());
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.size(), 1);

    // What the warm-up readied serves a player made afterwards.
    EXPECT_STREQ(MoviePlayerVLX::Create()->metaObject()->className(), "QtMoviePlayerVLX");

    // Sound alone: the backend has not loaded GStreamer's video capture.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_FALSE(mapped.contains("libgstvideo4linux2")) << "the video-capture plugin is loaded";
    EXPECT_FALSE(mapped.contains("libv4l2")) << "libv4l2 is loaded";
}

// Steps held for a window that never draws (or never says so) go on by
// themselves after a while: the warm-up cannot stand still.
TEST_F(MediaWarmUpVLXTest, HeldStepsThatAreNeverResumedStillEnd)
{
    QSignalSpy finished(&MediaWarmUpVLX::Instance(), &MediaWarmUpVLX::Finished);
    MediaWarmUpVLX::HoldSteps();
    MediaWarmUpVLX::Start();
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_FALSE(MediaWarmUpVLX::IsHeld());
}

} // namespace
