/*
 * Wraps a QTimer so each timeout calls one stored action with the timer's name; SetMode starts or
 * stops it, and Mode reads the state back from the timer itself.
 */
#include "engine/CNLTimer.h"

#include <utility>

CNLTimer::CNLTimer(const QString& name, TimerActionDelegate action, QObject* parent)
    : QTimer(parent)
    , mName(name)
    , mAction(std::move(action))
{
    setObjectName(name);
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, &CNLTimer::Event_Action);
}

QString CNLTimer::Name() const
{
    return mName;
}

void CNLTimer::SetPeriod(int milliseconds)
{
    setInterval(milliseconds);
}

int CNLTimer::Period() const
{
    return interval();
}

void CNLTimer::SetMode(TimerMode mode)
{
    if (mode == TimerMode::Off) {
        stop();
        return;
    }
    setSingleShot(mode == TimerMode::Once);
    start();
}

CNLTimer::TimerMode CNLTimer::Mode() const
{
    if (!isActive())
        return TimerMode::Off;
    return isSingleShot() ? TimerMode::Once : TimerMode::Repeating;
}

void CNLTimer::Event_Action()
{
    // Stopped first, so a handler that asks Mode sees Off and may start the timer again without
    // this tick undoing it.
    if (isSingleShot())
        stop();
    if (mAction)
        mAction(mName);
}
