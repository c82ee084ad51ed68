/*
 * A single lazily built scheduler holds the timer and the queued tasks. Run starts the timer and
 * either appends a task or chains it behind the queued task of the same item. Each tick first
 * starts and advances every task whose frame period has passed. It then removes finished tasks,
 * giving each a final frame, queueing its successor and calling its completion action, and stops
 * the timer once nothing is left.
 */
#include "ui/animation/AKCore.h"

#include "platform/MicrosecondClock.h"
#include "ui/animation/AKMoveTask.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

namespace {

// The QPointer reads null once the timer is deleted, so Start can tell an idle scheduler.
struct Scheduler
{
    QPointer<AKTimer> Timer;
    QList<std::shared_ptr<AKTask>> Tasks;
};

Scheduler& State()
{
    static Scheduler state;
    return state;
}

void Tick()
{
    QList<std::shared_ptr<AKTask>>& tasks = State().Tasks;
    // Indexing re-reads the size, and the shared_ptr copy keeps a task alive even if the list
    // changes during Start or Perform.
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const std::shared_ptr<AKTask> task = tasks.at(i);
        if (!task->HasStarted())
            task->Start();
        const double period = AKCore::FramePeriod();
        // FramePeriod is 31,250 µs at 32 FPS, so with 10 ms ticks a task draws about every fourth
        // tick. LastFrameTime starts at 0, so the first check passes as soon as the clock exceeds
        // one period.
        if (MicrosecondClock::Microseconds() - task->LastFrameTime >= period) {
            task->Perform(false);
            task->LastFrameTime = MicrosecondClock::Microseconds();
        }
    }
    // Walking backwards lets removeAt leave unvisited indices in place. The guard skips an index a
    // callback left past the end.
    for (qsizetype i = tasks.size() - 1; i >= 0; --i) {
        if (i >= tasks.size())
            continue;
        const std::shared_ptr<AKTask> task = tasks.at(i);
        if (!task->HasCompleted())
            continue;
        task->Perform(true);
        // The task must leave the list before its successor is run, or Run would find it still
        // queued for the same item and chain the successor behind it again. A successor appended
        // at the end is not seen until the next tick.
        tasks.removeAt(i);
        if (std::shared_ptr<AKTask> next = task->NextTask())
            AKCore::Run(next);
        if (task->OnCompleteAction)
            task->OnCompleteAction(*task);
    }
    if (tasks.isEmpty())
        AKCore::Stop();
}

} // namespace

AKTimer::AKTimer(QObject* parent)
    : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, &Tick);
}

namespace AKCore {

AKRect AKBounds(const QWidget* item)
{
    if (item == nullptr)
        return {};
    const QRect r = item->geometry();
    return AKRect{r.x(), r.y(), r.width(), r.height()};
}

void SetAKBounds(QWidget* item, const AKRect& rect)
{
    if (item == nullptr)
        return;
    if (auto* window = qobject_cast<WindowVLX*>(item)) {
        window->SetWidth(rect.Width);
        window->SetHeight(rect.Height);
        window->SetTop(rect.Top);
        window->SetLeft(rect.Left);
        return;
    }
    item->resize(rect.Width, item->height());
    item->resize(item->width(), rect.Height);
    if (item->isWindow()) {
        // A window's position is that of its content area, not of its frame.
        item->setGeometry(item->geometry().x(), rect.Top, item->width(), item->height());
        item->setGeometry(rect.Left, item->geometry().y(), item->width(), item->height());
    } else {
        item->move(item->x(), rect.Top);
        item->move(rect.Left, item->y());
    }
}

void Animate(QWidget* item, const AKRect& rect, double duration, std::int32_t easingMethod)
{
    std::shared_ptr<AKMoveTask> task = NewMoveTask(item);
    task->Duration = duration;
    task->NewRect = rect;
    task->EasingMethod = easingMethod;
    Run(task);
}

std::shared_ptr<AKMoveTask> NewMoveTask(QWidget* item)
{
    return std::make_shared<AKMoveTask>(item);
}

void Run(const std::shared_ptr<AKTask>& task)
{
    if (!task)
        return;
    Start();
    for (const std::shared_ptr<AKTask>& queued : std::as_const(State().Tasks)) {
        // Tasks whose items were destroyed all report nullptr and so chain together.
        if (queued->Item() == task->Item()) {
            queued->SetNextTask(task);
            return;
        }
    }
    State().Tasks.append(task);
}

AKRect CreateRect(std::int32_t top, std::int32_t left, std::int32_t height, std::int32_t width)
{
    // For example, CreateRect(10, 20, 30, 40) gives Left 20, Top 10, Width 40 and Height 30.
    return AKRect{left, top, width, height};
}

double FramePeriod()
{
    return 1'000'000.0 / FPS;
}

void Start()
{
    if (State().Timer)
        return;
    auto* timer = new AKTimer;
    timer->setInterval(10);
    timer->setSingleShot(false);
    timer->start();
    State().Timer = timer;
}

void Stop()
{
    if (!State().Timer)
        return;
    State().Timer->stop();
    // Stop runs inside Tick, that is, inside this timer's own timeout, so the timer is deleted
    // later rather than while it is still emitting.
    State().Timer->deleteLater();
    State().Timer.clear();
}

AKTimer* AnimTimer()
{
    return State().Timer.data();
}

qsizetype TaskCount()
{
    return State().Tasks.size();
}

} // namespace AKCore
