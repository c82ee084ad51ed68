#include "platform/BackgroundTaskVLX.h"

#include <QtCore/QThread>

namespace {

class BackgroundTaskThread final : public QThread
{
public:
    BackgroundTaskThread(std::function<void()> work, QObject* parent)
        : QThread(parent)
        , mWork(std::move(work))
    {
    }

    ~BackgroundTaskThread() override { wait(); }

protected:
    void run() override { mWork(); }

private:
    std::function<void()> mWork;
};

} // namespace

namespace BackgroundTaskVLX {

void Run(QObject* context, std::function<void()> work, std::function<void()> done)
{
    auto* thread = new BackgroundTaskThread(std::move(work), context);
    QObject::connect(thread, &QThread::finished, context, [thread, done = std::move(done)] {
        thread->deleteLater();
        done();
    });
    thread->start();
}

} // namespace BackgroundTaskVLX
