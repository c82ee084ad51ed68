#pragma once

#include <QtCore/QString>
#include <QtCore/QTimer>

#include <functional>

// A timer on the main loop that calls one function with its own name, so a
// single handler can serve several timers. The maker sets the period first
// and then the mode; a timer whose mode is set again starts its period anew.
class CNLTimer : public QTimer
{
    Q_OBJECT

public:
    enum class TimerMode { Off, Once, Repeating };
    using TimerActionDelegate = std::function<void(const QString& timerName)>;

    CNLTimer(const QString& name, TimerActionDelegate action, QObject* parent = nullptr);

    QString Name() const;

    void SetPeriod(int milliseconds);
    int Period() const;

    void SetMode(TimerMode mode);
    TimerMode Mode() const;

    // The tick: a timer in Once mode is off from here on, then the action runs.
    void Event_Action();

private:
    QString mName;
    TimerActionDelegate mAction;
};
