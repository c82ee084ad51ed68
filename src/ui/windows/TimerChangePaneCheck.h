#pragma once

#include <QtCore/QTimer>

#include <cstdint>

// The timer with which a window finishes an animated pane change: its owner
// checks on each tick whether the window has reached FinalWidth by
// FinalHeight and then shows the page DestinationPanel. Created off, 50 ms.
class TimerChangePaneCheck : public QTimer
{
    Q_OBJECT

public:
    explicit TimerChangePaneCheck(QObject* parent = nullptr)
        : QTimer(parent)
    {
        setInterval(50);
    }

    std::int32_t FinalWidth = 0;
    std::int32_t FinalHeight = 0;
    std::int32_t DestinationPanel = 0;
};
