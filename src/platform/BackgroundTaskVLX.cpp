/*
 * Runs each piece of work on a new thread parented to its context and keeps guarded pointers to
 * those threads in a list. When a thread finishes, the thread is deleted and done runs on the
 * context's thread. WaitForAll blocks on the threads still alive.
 */
#include "platform/BackgroundTaskVLX.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <utility>

namespace {

class BackgroundTaskThread final : public QThread
{
public:
    BackgroundTaskThread(std::function<void()> work, QObject* parent)
        : QThread(parent)
        , mWork(std::move(work))
    {
    }

    // Deleting the context deletes this thread, and this wait makes that block until the work
    // returns.
    ~BackgroundTaskThread() override { wait(); }

protected:
    void run() override { mWork(); }

private:
    std::function<void()> mWork;
};

// The workers started and not yet deleted, on the main thread.
QList<QPointer<QThread>>& Workers()
{
    static QList<QPointer<QThread>> workers;
    return workers;
}

} // namespace

namespace BackgroundTaskVLX {

void Run(QObject* context, std::function<void()> work, std::function<void()> done)
{
    auto* thread = new BackgroundTaskThread(std::move(work), context);
    // Entries whose threads are already deleted are dropped first, so the list does not grow with
    // every run.
    Workers().removeIf([](const QPointer<QThread>& worker) { return worker.isNull(); });
    Workers().append(thread);
    // With the context as the connection's context, done is skipped once the context is destroyed.
    QObject::connect(thread, &QThread::finished, context, [thread, done = std::move(done)] {
        thread->deleteLater();
        done();
    });
    thread->start();
}

void WaitForAll()
{
    // exchange empties the list before waiting; the guarded pointers skip threads that are already
    // deleted.
    for (const QPointer<QThread>& worker : std::exchange(Workers(), {})) {
        if (worker)
            worker->wait();
    }
}

} // namespace BackgroundTaskVLX
