#pragma once

#include "ui/windows/WindowDimensionsVLX.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

class WindowVLX;

// Watches one window, every millisecond, until it reports the wanted
// placement or five seconds have passed, then raises the window's
// PositioningComplete. Window systems that do not let programs place windows
// (Wayland) end in the time-out, so nothing waits forever.
class TimerWindowResizeWait : public QTimer
{
    Q_OBJECT

public:
    explicit TimerWindowResizeWait(QObject* parent = nullptr);
    ~TimerWindowResizeWait() override;

    QPointer<WindowVLX> wParent;

    // Applies the given values of d to the window and starts (or restarts) the wait.
    void BeginWaitForSize(const WindowDimensionsVLX& d);
    void FinishUp();

    static constexpr double GiveUpSeconds = 5.0;

private:
    void Event_Action();

    double StartedTotalSeconds = 0;
    WindowDimensionsVLX DestinationDimensions;
};
