/*
 * Drives a ButtonCanvas through its Event_ mouse methods and checks three things: the State it
 * reports, the State each Paint signal sees, and how many Action signals fire. Probe shows the
 * button, waits for it to be exposed, and then forgets those paints. Each test therefore counts
 * only the repaints its own events cause.
 */
#include "game/ButtonCanvas.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A button that counts its Action events and the State each repaint saw.
struct Probe
{
    Probe()
    {
        button.resize(176, 132);
        // The button is the context object, so these lambdas are disconnected when it is
        // destroyed, which happens before the counters they write go away.
        QObject::connect(&button, &ButtonCanvas::Action, &button, [this] { ++actions; });
        QObject::connect(&button, &ButtonCanvas::Paint, &button, [this](QPainter&) { paints.append(button.State()); });
        button.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&button));
        // The paints from the first exposure are dropped so that each expected list starts at the
        // first event.
        paints.clear();
    }

    ButtonCanvas button;
    int actions = 0;
    QList<int> paints;
};

} // namespace

TEST(ButtonCanvasTest, PressAndReleaseOverTheButtonActsOnceBeforeTheLastRepaint)
{
    Probe p;
    int stateInAction = -1;
    int paintsBeforeAction = -1;
    // Qt calls this after Probe's counter, since it was connected later. It records what the
    // button looked like at the moment of the Action.
    QObject::connect(&p.button, &ButtonCanvas::Action, &p.button, [&] {
        stateInAction = p.button.State();
        paintsBeforeAction = static_cast<int>(p.paints.size());
    });
    p.button.Event_MouseEnter();
    EXPECT_EQ(p.button.State(), 2);
    p.button.Event_MouseDown(10, 10);
    EXPECT_EQ(p.button.State(), 1);
    p.button.Event_MouseUp(10, 10);
    EXPECT_EQ(p.actions, 1);
    EXPECT_EQ(p.button.State(), 2);
    EXPECT_EQ(stateInAction, 2);
    // Exactly one repaint follows the Action, and it shows 2, so Action fires before the final
    // repaint.
    EXPECT_EQ(p.paints.size(), paintsBeforeAction + 1);
    EXPECT_EQ(p.paints.last(), 2);
}

TEST(ButtonCanvasTest, DraggingOffAndBackFollowsThePointer)
{
    struct Case
    {
        const char* name;
        QList<QPoint> drags;
        QPoint release;
        QList<int> states;
        int actions;
    };
    // The release point decides the Action. (176, 132), exactly the button's size, still counts as
    // inside, while (-1, -1) does not. Every move and the release repaint, even when the release
    // is outside.
    const Case cases[] = {
        {"off and released outside", {QPoint(300, 10)}, QPoint(300, 10), {1, 0, 0}, 0},
        {"off and back", {QPoint(300, 10), QPoint(20, 20)}, QPoint(20, 20), {1, 0, 1, 2}, 1},
        {"released on the far edges", {}, QPoint(176, 132), {1, 2}, 1},
        {"released just outside", {}, QPoint(-1, -1), {1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        p.button.Event_MouseDown(5, 5);
        for (const QPoint& drag : c.drags)
            p.button.Event_MouseDrag(drag.x(), drag.y());
        p.button.Event_MouseUp(c.release.x(), c.release.y());
        EXPECT_EQ(p.paints, c.states);
        EXPECT_EQ(p.actions, c.actions);
    }
}

TEST(ButtonCanvasTest, ADisabledButtonShowsDisabledAndTakesNoPress)
{
    Probe p;
    p.button.setEnabled(false);
    p.button.Event_MouseEnter();
    EXPECT_EQ(p.button.State(), 3);
    p.paints.clear();
    // A disabled button still reports the press as handled, yet it neither repaints nor acts.
    EXPECT_TRUE(p.button.Event_MouseDown(5, 5));
    EXPECT_TRUE(p.paints.isEmpty());
    p.button.Event_MouseUp(5, 5);
    EXPECT_EQ(p.actions, 0);
    // Enabling again shows the flags as they stand: the pointer is inside.
    p.button.setEnabled(true);
    EXPECT_EQ(p.button.State(), 2);
    p.paints.clear();
    // Enabling repainted nothing the test watches, so this move shows the first new State.
    p.button.Event_MouseMove(3, 3);
    EXPECT_EQ(p.paints, QList<int>{2});
}
