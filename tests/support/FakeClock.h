#pragma once

#include "platform/MicrosecondClock.h"

namespace CantreloTest {

// Replaces the microsecond clock for its lifetime; time moves only through
// Advance. Only one may exist at a time.
class FakeClock
{
public:
    explicit FakeClock(double startMicroseconds = 1'000'000'000.0)
        : mNow(startMicroseconds)
    {
        MicrosecondClock::SetSource({.Microseconds = [this] { return mNow; }, .Now = {}});
    }

    ~FakeClock() { MicrosecondClock::SetSource({}); }

    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Advance(double microseconds) { mNow += microseconds; }
    void AdvanceSeconds(double seconds) { mNow += seconds * 1'000'000.0; }
    double Now() const { return mNow; }

private:
    double mNow;
};

} // namespace CantreloTest
