/*
 * Tests the AKCore animation scheduler with widgets and a FakeClock. Tasks start through Animate
 * or Run and advance frame by frame on the timer returned by AnimTimer, while the fake clock
 * decides how much time has passed; completed tasks leave the scheduler. Each test gets a fresh
 * 800×600 parent and a child control at (10, 20) sized 100×50. The tests cover easing end points,
 * frames in mid-animation, pacing by the clock, queuing of tasks per item, chaining, the order of
 * a window's setters and a widget deleted mid-animation.
 */
#include "SetterOrderWindow.h"
#include "UiTestPrinters.h"
#include "support/FakeClock.h"
#include "ui/animation/AKCore.h"
#include "ui/animation/AKEasing.h"
#include "ui/animation/AKMoveTask.h"
#include "ui/windows/WindowVLX.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QRect ToQRect(const AKRect& r)
{
    // AKRect's Left, Top, Width and Height map directly onto QRect's x, y, width and height.
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

// Lets the scheduler's timer tick until every task has completed.
bool RunUntilIdle(CantreloTest::FakeClock& clock, double stepSeconds = 0.05, int maxSteps = 100)
{
    // Each step advances the clock by 0.05 s and gives the timer up to 25 ms to finish a task; the
    // defaults allow 5 s of clock time, after which false means tasks are still left.
    for (int step = 0; step < maxSteps && AKCore::TaskCount() > 0; ++step) {
        clock.AdvanceSeconds(stepSeconds);
        const qsizetype before = AKCore::TaskCount();
        (void)QTest::qWaitFor([before] { return AKCore::TaskCount() < before; }, 25);
    }
    return AKCore::TaskCount() == 0;
}

class AKCoreTest : public ::testing::Test
{
protected:
    CantreloTest::FakeClock clock;
    QWidget parent;
    // The control is owned by parent and is deleted with the fixture.
    QWidget* control = new QWidget(&parent);

    void SetUp() override
    {
        parent.resize(800, 600);
        control->setGeometry(10, 20, 100, 50);
    }
};

TEST_F(AKCoreTest, EveryEasingReachesTheTargetExactly)
{
    const AKRect target = AKCore::CreateRect(200, 300, 80, 150);
    // CreateRect(200, 300, 80, 150) means top 200, left 300, height 80 and width 150, so the
    // rectangle is QRect(300, 200, 150, 80).
    EXPECT_EQ(ToQRect(target), QRect(300, 200, 150, 80)) << "CreateRect takes top, left, height, width";
    for (std::int32_t easing = 0; easing < AKEasing::Count; ++easing) {
        SCOPED_TRACE(easing);
        // Each easing restarts from the same bounds, so every run covers the same distance.
        control->setGeometry(10, 20, 100, 50);
        AKCore::Animate(control, target, 0.25, easing);
        ASSERT_NE(AKCore::AnimTimer(), nullptr);
        ASSERT_TRUE(RunUntilIdle(clock));
        EXPECT_EQ(control->geometry(), ToQRect(target));
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return AKCore::AnimTimer() == nullptr; }, 2000))
        << "the timer is released once the last task completed";
}

TEST_F(AKCoreTest, InBetweenFramesFollowTheEasingAndMayOvershoot)
{
    // The target is left 110, top 20, width 100, height 50, so x moves from 10 to 110 over 1 s
    // with easing 26.
    auto task = std::make_shared<AKMoveTask>(control, AKCore::CreateRect(20, 110, 50, 100), 1.0, 26);
    EXPECT_EQ(task->StartTime(), 0) << "made, not started";
    AKCore::Run(task);
    // The first tick starts the task and draws its first frame.
    ASSERT_TRUE(QTest::qWaitFor([&] { return task->LastFrameTime != 0; }, 2000));
    EXPECT_EQ(task->StartTime(), clock.Now());
    EXPECT_EQ(task->OriginalRect(), (AKRect{10, 20, 100, 50}));
    clock.AdvanceSeconds(0.5);
    // easeOutBack halfway: 10 + 100 * 1.0876975.
    EXPECT_TRUE(QTest::qWaitFor([&] { return control->x() == 119; }, 2000)) << control->x();
    clock.AdvanceSeconds(0.6);
    // At 1.1 s the 1 s task is past its end, so it lands exactly on 110 and leaves the scheduler.
    EXPECT_TRUE(QTest::qWaitFor([&] { return control->x() == 110; }, 2000)) << control->x();
    EXPECT_EQ(AKCore::TaskCount(), 0);
}

TEST_F(AKCoreTest, FramesArePacedByTheClockNotTheTimer)
{
    auto task = std::make_shared<AKMoveTask>(control, AKCore::CreateRect(20, 1010, 50, 100), 10.0, 0);
    AKCore::Run(task);
    ASSERT_TRUE(QTest::qWaitFor([&] { return task->LastFrameTime != 0; }, 2000));
    const double firstFrame = task->LastFrameTime;
    // One clock unit short of a frame period; the next three timer ticks must not draw a frame.
    clock.Advance(AKCore::FramePeriod() - 1);
    QSignalSpy ticks(AKCore::AnimTimer(), &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 3; }, 2000));
    EXPECT_EQ(task->LastFrameTime, firstFrame) << "no frame before a frame period has passed";
    // The last unit completes exactly one frame period, so a new frame is due.
    clock.Advance(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return task->LastFrameTime > firstFrame; }, 2000));
    clock.AdvanceSeconds(11);
    ASSERT_TRUE(RunUntilIdle(clock));
}

TEST_F(AKCoreTest, TasksForOneItemRunInTurnOthersSideBySide)
{
    auto* other = new QWidget(&parent);
    other->setGeometry(0, 0, 10, 10);
    QStringList finished;
    auto first = std::make_shared<AKMoveTask>(control, AKCore::CreateRect(20, 200, 50, 100), 0.2, 0);
    auto second = std::make_shared<AKMoveTask>(control, AKCore::CreateRect(300, 200, 50, 100), 0.2, 0);
    auto third = std::make_shared<AKMoveTask>(other, AKCore::CreateRect(0, 0, 40, 40), 0.2, 0);
    first->OnCompleteAction = [&](AKTask&) { finished << "first"; };
    second->OnCompleteAction = [&](AKTask& t) {
        finished << "second";
        // The first task ended at left 200, top 20, and the second starts from there.
        EXPECT_EQ(static_cast<AKMoveTask&>(t).OriginalRect(), (AKRect{200, 20, 100, 50}))
            << "the second task starts where the first ended";
    };
    third->OnCompleteAction = [&](AKTask&) { finished << "third"; };
    AKCore::Run(first);
    AKCore::Run(second);
    AKCore::Run(third);
    // Three tasks were run but only two are counted: the second waits behind the first because
    // both move control.
    EXPECT_EQ(AKCore::TaskCount(), 2);
    EXPECT_EQ(first->NextTask(), second);
    ASSERT_TRUE(RunUntilIdle(clock));
    ASSERT_EQ(finished.size(), 3);
    // The first and third run side by side; the second starts only after the first, so it finishes
    // last.
    EXPECT_EQ(finished.last(), "second");
    EXPECT_LT(finished.indexOf("first"), finished.indexOf("second"));
    // The second task's target is CreateRect(300, 200, 50, 100), which is QRect(200, 300, 100,
    // 50).
    EXPECT_EQ(control->geometry(), QRect(200, 300, 100, 50));
}

TEST_F(AKCoreTest, ChainingAppendsAtTheEnd)
{
    auto a = std::make_shared<AKMoveTask>(control);
    auto b = std::make_shared<AKMoveTask>(control);
    auto c = std::make_shared<AKMoveTask>(control);
    a->SetNextTask(b);
    // A second SetNextTask on a is appended after b, which gives the chain a, b, c.
    a->SetNextTask(c);
    EXPECT_EQ(a->NextTask(), b);
    EXPECT_EQ(b->NextTask(), c);
    EXPECT_EQ(a->NewRect, (AKRect{10, 20, 100, 50})) << "a new task aims at the item's current bounds";
    EXPECT_GE(a->UniqueID(), 1'000'000'000);
}

TEST_F(AKCoreTest, AWindowIsSizedBeforeItIsMovedThroughItsSetters)
{
    SetterOrderWindow window;
    window.setGeometry(100, 100, 300, 200);
    // The window grows from 300×200 to 350×250 at left 160, top 150, and the setters must set the
    // size before the position.
    AKCore::SetAKBounds(&window, AKCore::CreateRect(150, 160, 250, 350));
    EXPECT_EQ(window.Calls, (QStringList{"Width", "Height", "Top", "Left"}));
    EXPECT_EQ(window.geometry(), QRect(160, 150, 350, 250));
    EXPECT_EQ(AKCore::AKBounds(&window), (AKRect{160, 150, 350, 250}));
}

TEST_F(AKCoreTest, AnItemThatWentAwayIsLeftAlone)
{
    auto* doomed = new QWidget(&parent);
    // The item is deleted while its task is queued; RunUntilIdle must still empty the scheduler
    // without touching it.
    AKCore::Animate(doomed, AKCore::CreateRect(1, 2, 3, 4), 0.1, 0);
    delete doomed;
    EXPECT_TRUE(RunUntilIdle(clock));
}

} // namespace
