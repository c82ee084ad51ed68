#pragma once

#include <functional>

// The program's clock for timing: monotonic microseconds since the computer
// started, never 0 (callers use 0 for "no reading"). Tests install their own
// source so that time runs forward only when they say so.
class MicrosecondClock
{
public:
    using Source = std::function<double()>;

    // The present reading of the installed source, or of the system clock.
    static double Microseconds();

    // Replaces the system clock until called again; an empty source restores it.
    static void SetSource(Source source);
};
