/*
 * Checks MicrosecondClock: the system reading is positive and does not go backwards, and an
 * installed source replaces it until an empty source is set.
 */
#include "core/MicrosecondClock.h"

#include <gtest/gtest.h>

namespace {

TEST(MicrosecondClockTest, SystemClockRunsForwardAndNeverReadsZero)
{
    const double first = MicrosecondClock::Microseconds();
    const double second = MicrosecondClock::Microseconds();
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
}

TEST(MicrosecondClockTest, AnInstalledSourceReplacesTheSystemClockUntilRemoved)
{
    double now = 0;
    MicrosecondClock::SetSource([&now] { return now; });
    // A source that reports 0 reads as 1.0, because 0 is kept to mean no reading.
    EXPECT_EQ(MicrosecondClock::Microseconds(), 1.0) << "0 means no reading, so the clock never gives it";
    now = 42'000'000.0;
    EXPECT_EQ(MicrosecondClock::Microseconds(), 42'000'000.0);
    // An empty function removes the source, so the system clock is used again.
    MicrosecondClock::SetSource({});
    EXPECT_NE(MicrosecondClock::Microseconds(), 42'000'000.0);
}

} // namespace
