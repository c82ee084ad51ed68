#pragma once

#include <QtCore/QDateTime>

#include <functional>

// The program's one clock. Microseconds times things: monotonic microseconds
// since the computer started, never 0 (callers use 0 for "no reading"). Now is
// the wall-clock time of day, for dates and stamps. Tests install one source
// for both, so that time runs forward only when they say so.
class MicrosecondClock
{
public:
    // An empty member leaves that reading to the system clock.
    struct Source
    {
        std::function<double()> Microseconds;
        std::function<QDateTime()> Now;
    };

    // The present reading of the installed source, or of the system clock.
    static double Microseconds();
    // The local date and time, of the installed source or of the system.
    static QDateTime Now();

    // Replaces the system clock until called again; an empty source restores it.
    static void SetSource(Source source);
};
