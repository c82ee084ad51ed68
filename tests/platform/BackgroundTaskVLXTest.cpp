// Work on a worker thread: its result reaches the context's thread, and
// WaitForAll, which the program calls before its application object goes,
// returns only once every worker's work has ended.
#include "platform/BackgroundTaskVLX.h"

#include "support/WaitFor.h"

#include <QtCore/QObject>
#include <QtCore/QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(BackgroundTaskVLX, TheWorkRunsOnAWorkerAndItsResultReachesTheContextsThread)
{
    QObject context;
    Qt::HANDLE workThread = nullptr;
    Qt::HANDLE doneThread = nullptr;
    BackgroundTaskVLX::Run(
        &context, [&] { workThread = QThread::currentThreadId(); }, [&] { doneThread = QThread::currentThreadId(); });
    CANTRELO_WAIT_TRUE(doneThread != nullptr);
    EXPECT_NE(workThread, QThread::currentThreadId());
    EXPECT_EQ(doneThread, QThread::currentThreadId());
}

TEST(BackgroundTaskVLX, WaitForAllReturnsOnceEveryWorkHasEndedAndLeavesDoneToTheEventLoop)
{
    auto context = std::make_unique<QObject>();
    std::atomic<int> ended = 0;
    int done = 0;
    for (int i = 0; i < 3; ++i) {
        BackgroundTaskVLX::Run(
            context.get(),
            [&ended, i] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50 * (i + 1)));
                ++ended;
            },
            [&done] { ++done; });
    }
    BackgroundTaskVLX::WaitForAll();
    EXPECT_EQ(ended.load(), 3);
    EXPECT_EQ(done, 0) << "nothing ran on the event loop meanwhile";
    CANTRELO_WAIT_TRUE(done == 3);

    // With nothing running it returns at once; a context destroyed later
    // finds its workers ended.
    BackgroundTaskVLX::WaitForAll();
    context.reset();
}

} // namespace
