#pragma once

#include <QtCore/QPointer>
#include <QtCore/QTimer>

class WindowVLX;

// Restarted by every resize of its window so that it fires once, 1 ms after
// the last one; firing does nothing.
class TimerWindowResizeRefresh : public QTimer
{
    Q_OBJECT

public:
    explicit TimerWindowResizeRefresh(QObject* parent = nullptr)
        : QTimer(parent)
    {
    }

    QPointer<WindowVLX> wParent;
};
