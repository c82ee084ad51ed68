/*
 * Checks the two readings of MicrosecondClock: a count of microseconds and a wall-clock Now. Each
 * is checked against the system clock and against a source installed with SetSource, which can
 * replace either reading. A member left empty in the source keeps the system's reading for it, and
 * SetSource({}) puts both back.
 */
#include "platform/MicrosecondClock.h"

#include <gtest/gtest.h>

namespace {

TEST(MicrosecondClockTest, SystemClockRunsForwardAndNeverReadsZero)
{
    const double first = MicrosecondClock::Microseconds();
    const double second = MicrosecondClock::Microseconds();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
    // Now must be within a minute of Qt's current time.
    EXPECT_LE(qAbs(MicrosecondClock::Now().secsTo(QDateTime::currentDateTime())), 60);
}

TEST(MicrosecondClockTest, AnInstalledSourceReplacesTheSystemClockUntilRemoved)
{
    double now = 0;
    MicrosecondClock::SetSource({.Microseconds = [&now] { return now; }, .Now = {}});
    // The installed source returns 0, but the clock must give 1.0 instead.
    EXPECT_EQ(MicrosecondClock::Microseconds(), 1.0) << "0 means no reading, so the clock never gives it";
    now = 42'000'000.0;
    EXPECT_EQ(MicrosecondClock::Microseconds(), 42'000'000.0);
    EXPECT_TRUE(MicrosecondClock::Now().isValid()) << "a source without a wall clock leaves the system's";
    MicrosecondClock::SetSource({});
    // After removal the reading no longer comes from the lambda, which still returns 42,000,000.
    EXPECT_NE(MicrosecondClock::Microseconds(), 42'000'000.0);
}

TEST(MicrosecondClockTest, AnInstalledWallClockGivesNowAndLeavesTheMicroseconds)
{
    const QDateTime fixed(QDate(2026, 1, 5), QTime(8, 0));
    MicrosecondClock::SetSource({.Microseconds = {}, .Now = [fixed] { return fixed; }});
    EXPECT_EQ(MicrosecondClock::Now(), fixed);
    const double first = MicrosecondClock::Microseconds();
    // With only a wall clock installed, the microsecond count still comes from the system. It must
    // be above 1.0 and must not go backwards.
    EXPECT_GT(first, 1.0);
    EXPECT_GE(MicrosecondClock::Microseconds(), first);
    MicrosecondClock::SetSource({});
    EXPECT_NE(MicrosecondClock::Now(), fixed);
}

} // namespace
