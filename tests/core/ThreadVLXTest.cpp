/*
 * Drives ThreadVLX's handshake, in which a worker thread requests a GUI update and blocks until
 * the poller calls FinishGUIUpdate. A fake clock fixes the time, so throttling and the recorded
 * grant time can be checked exactly. One Worker runs a test-given function and is restarted
 * between cases with the state the last run left.
 */
#include "core/ThreadVLX.h"

#include "support/FakeClock.h"

#include <QtCore/QDeadlineTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class Worker : public ThreadVLX
{
public:
    // The body of the thread, set before each start().
    std::function<void(Worker&)> work;

protected:
    void run() override { work(*this); }
};

// Waits until the worker waits for a redraw; false on time-out or when it
// finished instead.
bool WaitUntilWaiting(const Worker& worker, int milliseconds = 5000)
{
    (void)QTest::qWaitFor([&worker] { return worker.IsWaitingForGUIUpdate() || worker.isFinished(); }, milliseconds);
    // The final check decides the result, so a worker that has already finished gives false even
    // though the wait ended.
    return worker.IsWaitingForGUIUpdate();
}

} // namespace

TEST(ThreadVLX, GrantedRequestWaitsForThePollerAndLeavesTheHandshakeDone)
{
    CantreloTest::FakeClock clock;
    Worker worker;
    worker.work = [](Worker& self) {
        self.LastMajorStatus = QStringLiteral("Working");
        self.RequestGUIUpdate(false);
    };
    worker.start();
    ASSERT_TRUE(WaitUntilWaiting(worker));
    // A 30 ms wait must time out, because the worker stays blocked until the poller answers.
    EXPECT_FALSE(worker.wait(QDeadlineTimer(30))) << "no time limit: it waits for the poller";
    EXPECT_EQ(worker.LastMajorStatus, QStringLiteral("Working"));
    worker.FinishGUIUpdate();
    ASSERT_TRUE(worker.wait(5000));
    // After a granted update, the reason is reset to -1, the handshake is marked finished, and the
    // grant time is the fake clock's now.
    EXPECT_EQ(worker.SleepReason.load(), -1);
    EXPECT_TRUE(worker.SleepReasonFinished.load());
    EXPECT_FALSE(worker.IsWaitingForGUIUpdate());
    EXPECT_EQ(worker.GUILastUpdateMicroseconds.load(), clock.Now());
}

TEST(ThreadVLX, UnforcedRequestsAreThrottledAndForcedOnesAreNot)
{
    CantreloTest::FakeClock clock;
    Worker worker;
    // Sets the last grant 100 ms back and marks that handshake as finished, as the first test
    // leaves it.
    worker.GUILastUpdateMicroseconds = clock.Now() - 100000.0; // granted 100 ms ago
    worker.SleepReasonFinished = true;
    worker.work = [](Worker& self) { self.RequestGUIUpdate(false); };
    worker.start();
    ASSERT_TRUE(worker.wait(5000)); // returned at once
    // A throttled request returns without waiting, sets the reason to 0 and leaves the grant time
    // alone.
    EXPECT_EQ(worker.SleepReason.load(), 0);
    EXPECT_EQ(worker.GUILastUpdateMicroseconds.load(), clock.Now() - 100000.0);

    // The throttle limit is 250 ms and is exclusive, so this request is still refused.
    worker.GUILastUpdateMicroseconds = clock.Now() - 250000.0; // exactly 250 ms is still too soon
    worker.start();
    ASSERT_TRUE(worker.wait(5000));
    EXPECT_EQ(worker.SleepReason.load(), 0);

    // A forced request ignores the 250 ms window and waits for the poller again.
    worker.work = [](Worker& self) { self.RequestGUIUpdate(true); };
    worker.start();
    ASSERT_TRUE(WaitUntilWaiting(worker));
    worker.FinishGUIUpdate();
    ASSERT_TRUE(worker.wait(5000));
    EXPECT_EQ(worker.GUILastUpdateMicroseconds.load(), clock.Now());
}

TEST(ThreadVLX, AskingToStopEndsAPendingRequest)
{
    CantreloTest::FakeClock clock;
    Worker worker;
    worker.work = [](Worker& self) { self.RequestGUIUpdate(true); };
    worker.start();
    ASSERT_TRUE(WaitUntilWaiting(worker));
    worker.AskedToStop = true;
    // Setting AskedToStop releases the blocked worker without a FinishGUIUpdate, so the handshake
    // is not marked finished.
    ASSERT_TRUE(worker.wait(5000));
    EXPECT_FALSE(worker.SleepReasonFinished.load());
    EXPECT_FALSE(worker.IsWaitingForGUIUpdate());
}
