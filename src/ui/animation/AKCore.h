#pragma once

#include "ui/animation/AKRect.h"

#include <QtCore/QTimer>

#include <cstdint>
#include <memory>

class AKMoveTask;
class AKTask;
class QWidget;

// The scheduler timer of the animation kit: every 10 ms it runs one tick.
class AKTimer : public QTimer
{
    Q_OBJECT

public:
    explicit AKTimer(QObject* parent = nullptr);
};

// The animation kit's queue and scheduler. One task per window or control runs
// at a time (later ones wait in its chain); tasks of different items run side
// by side. Each task performs at most FPS frames per second, paced by the
// program's microsecond clock, and the timer exists only while tasks are queued.
namespace AKCore {

inline constexpr std::int32_t FPS = 32;

// The bounds of a window (its content area) or of a control (in its parent).
AKRect AKBounds(const QWidget* item);
// Sets width, then height, then top, then left.
void SetAKBounds(QWidget* item, const AKRect& rect);

// Queues a move of the window or control to rect over the duration in seconds.
void Animate(QWidget* item, const AKRect& rect, double duration, std::int32_t easingMethod);
std::shared_ptr<AKMoveTask> NewMoveTask(QWidget* item);
void Run(const std::shared_ptr<AKTask>& task);

// Note the argument order: top, left, height, width.
AKRect CreateRect(std::int32_t top, std::int32_t left, std::int32_t height, std::int32_t width);

double FramePeriod();
void Start();
void Stop();

// The scheduler's state, for tests: the timer (nullptr while idle) and the
// number of queued tasks.
AKTimer* AnimTimer();
qsizetype TaskCount();

} // namespace AKCore
