#include "platform/MicrosecondClock.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// The log reads the clock from any thread, while the start routine and tests
// install sources: a source is replaced whole, never changed in place. Never
// destroyed, so that a line logged late at exit still reads it.
struct InstalledState
{
    std::mutex Mutex;
    std::shared_ptr<const MicrosecondClock::Source> Source = std::make_shared<const MicrosecondClock::Source>();
};

InstalledState& InstalledClock()
{
    static auto* state = new InstalledState;
    return *state;
}

std::shared_ptr<const MicrosecondClock::Source> InstalledSource()
{
    InstalledState& state = InstalledClock();
    const std::lock_guard lock(state.Mutex);
    return state.Source;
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
    const auto source = InstalledSource();
    const double now = source->Microseconds ? source->Microseconds() : SystemMicroseconds();
    return std::max(now, 1.0);
}

QDateTime MicrosecondClock::Now()
{
    const auto source = InstalledSource();
    return source->Now ? source->Now() : QDateTime::currentDateTime();
}

void MicrosecondClock::SetSource(Source source)
{
    auto installed = std::make_shared<const Source>(std::move(source));
    InstalledState& state = InstalledClock();
    const std::lock_guard lock(state.Mutex);
    state.Source = std::move(installed);
}
