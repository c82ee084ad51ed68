#include "platform/MicrosecondClock.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

MicrosecondClock::Source& InstalledSource()
{
    static MicrosecondClock::Source source;
    return source;
}

double SystemMicroseconds()
{
    // steady_clock is CLOCK_MONOTONIC on Linux: it counts from boot and never jumps.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

} // namespace

double MicrosecondClock::Microseconds()
{
    const Source& source = InstalledSource();
    const double now = source.Microseconds ? source.Microseconds() : SystemMicroseconds();
    return std::max(now, 1.0);
}

QDateTime MicrosecondClock::Now()
{
    const Source& source = InstalledSource();
    return source.Now ? source.Now() : QDateTime::currentDateTime();
}

void MicrosecondClock::SetSource(Source source)
{
    InstalledSource() = std::move(source);
}
