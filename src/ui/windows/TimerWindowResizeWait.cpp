/*
 * Measures how long one window takes to reach a wanted placement. BeginWaitForSize records the
 * target and the start time, applies the given values to the window in the order height, top,
 * left, width, and starts a repeating 1 ms timer. On each tick Event_Action reads the window's
 * rectangle and compares only the values whose flag is set. When they all match, or when
 * GiveUpSeconds have passed, FinishUp stops the timer and calls the window's
 * PositioningCompleteVLX. If the window is gone, the timer stops and nothing is completed.
 */
#include "ui/windows/TimerWindowResizeWait.h"

#include "core/GlobalMethods.h"
#include "platform/DebugLog.h"
#include "platform/MicrosecondClock.h"
#include "ui/windows/WindowVLX.h"

namespace {

double NowSeconds()
{
    // Seconds as a fraction, for example 2'500'000 microseconds is 2.5.
    return MicrosecondClock::Microseconds() / 1'000'000.0;
}

} // namespace

TimerWindowResizeWait::TimerWindowResizeWait(QObject* parent)
    : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, &TimerWindowResizeWait::Event_Action);
}

TimerWindowResizeWait::~TimerWindowResizeWait()
{
    wParent.clear();
}

void TimerWindowResizeWait::BeginWaitForSize(const WindowDimensionsVLX& d)
{
    DestinationDimensions = d;
    StartedTotalSeconds = NowSeconds();
    if (wParent) {
        if (d.HeightGiven)
            wParent->SetHeight(d.Height);
        if (d.TopGiven)
            wParent->SetTop(d.Top);
        if (d.LeftGiven)
            wParent->SetLeft(d.Left);
        if (d.WidthGiven)
            wParent->SetWidth(d.Width);
    }
    // start() on a running timer restarts it, so a second call begins a fresh wait from the new
    // start time.
    setInterval(1);
    setSingleShot(false);
    start();
}

void TimerWindowResizeWait::FinishUp()
{
    stop();
    if (wParent)
        wParent->PositioningCompleteVLX();
}

void TimerWindowResizeWait::Event_Action()
{
    // The window was destroyed: the timer stops without raising PositioningComplete.
    if (!wParent) {
        stop();
        return;
    }
    const double now = NowSeconds();
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    wParent->GetWindowRect(top, left, width, height);
    const WindowDimensionsVLX& d = DestinationDimensions;
    // Still inside the wait: with a start at 10.0 s the window is checked on every tick until 15.0
    // s.
    if (now < StartedTotalSeconds + GiveUpSeconds) {
        // An absent value always counts as reached, so a target with no flags set finishes on the
        // first tick.
        const bool reached = (!d.TopGiven || d.Top == top) && (!d.LeftGiven || d.Left == left)
            && (!d.WidthGiven || d.Width == width) && (!d.HeightGiven || d.Height == height);
        if (reached)
            FinishUp();
        return;
    }
    if (GlobalMethods::DebuggingEnabledVLX()) {
        DebugLog::Write(QStringLiteral("Window did not get to desired position. Showing by default."));
        DebugLog::Write(QStringLiteral("Desired/Current Top: %1/%2").arg(d.Top).arg(top));
        DebugLog::Write(QStringLiteral("Desired/Current Left: %1/%2").arg(d.Left).arg(left));
        DebugLog::Write(QStringLiteral("Desired/Current Width: %1/%2").arg(d.Width).arg(width));
        DebugLog::Write(QStringLiteral("Desired/Current Height: %1/%2").arg(d.Height).arg(height));
    }
    // The time ran out: the wait ends as if the placement had been reached.
    FinishUp();
}
