/*
 * Tests the named timer that passes its name to its action: each Event_Action call runs the
 * action, a Once timer turns itself Off after one real timeout, and a timer made with no action
 * still goes Off on a tick.
 */
#include "engine/CNLTimer.h"

#include <QtCore/QStringList>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(CNLTimerTest, CallsItsActionWithItsName)
{
    QStringList calls;
    // The action records the name it is handed, so the check below shows the timer passes the name
    // given here on every call.
    CNLTimer timer(QStringLiteral("questionTimer"), [&](const QString& name) { calls.append(name); });
    EXPECT_EQ(timer.Mode(), CNLTimer::TimerMode::Off) << "made without a mode, the timer does not run";
    timer.SetPeriod(500);
    EXPECT_EQ(timer.Mode(), CNLTimer::TimerMode::Off) << "a period alone does not start it";
    timer.SetMode(CNLTimer::TimerMode::Repeating);
    timer.Event_Action();
    timer.Event_Action();
    EXPECT_EQ(calls, QStringList({QStringLiteral("questionTimer"), QStringLiteral("questionTimer")}));
    EXPECT_EQ(timer.Mode(), CNLTimer::TimerMode::Repeating);
    EXPECT_EQ(timer.Period(), 500);
    timer.SetMode(CNLTimer::TimerMode::Off);
    EXPECT_FALSE(timer.isActive());
}

TEST(CNLTimerTest, OnceFiresASingleTimeOnTheEventLoop)
{
    int fired = 0;
    CNLTimer timer(QStringLiteral("delayTimer"), [&](const QString&) { ++fired; });
    QSignalSpy ticks(&timer, &QTimer::timeout);
    timer.SetPeriod(1);
    timer.SetMode(CNLTimer::TimerMode::Once);
    EXPECT_EQ(timer.Mode(), CNLTimer::TimerMode::Once);
    // The first wait returns at the first timeout; the short second wait shows that no further
    // timeout follows within 50 ms.
    ASSERT_TRUE(ticks.wait(1000));
    EXPECT_FALSE(ticks.wait(50));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.Mode(), CNLTimer::TimerMode::Off);
}

TEST(CNLTimerTest, WithoutAnActionATickDoesNothing)
{
    // A null action is allowed: the tick below still switches a Once timer Off.
    CNLTimer timer(QStringLiteral("idle"), nullptr);
    timer.SetPeriod(1);
    timer.SetMode(CNLTimer::TimerMode::Once);
    timer.Event_Action();
    EXPECT_EQ(timer.Mode(), CNLTimer::TimerMode::Off);
}

} // namespace
