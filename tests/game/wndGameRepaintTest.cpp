#include "GameScreenFixture.h"

#include "game/ButtonCanvas.h"
#include "game/GameCanvas.h"
#include "support/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMap>
#include <QtCore/QTimer>

#include <algorithm>
#include <functional>

using wndGameRepaintTest = GameScreenFixture;

// The timed refreshes (the ticker's step, the countdown's and points' refresh)
// ask for a repaint of their own controls, and only where what they show has
// changed; those paint their whole rectangle, so the window and the other
// controls beneath and beside them do not repaint.
TEST_F(wndGameRepaintTest, TimedRefreshesRepaintTheirOwnControlsAlone)
{
    StartGame({Song("One")});
    // Driven by hand below.
    screen->AnimTimer()->stop();
    screen->Timer1()->stop();
    int windowPaints = 0;
    QObject::connect(screen.data(), &WindowVLX::Paint, screen.data(), [&](QPainter&) { ++windowPaints; });
    const QList<GameCanvas*> canvases{screen->ScoreScroller(), screen->btnPause(), screen->btnAward(),
        screen->btnEndGamePush(), screen->btnAddTeamPush(), screen->btnSkipSongPush()};
    QMap<GameCanvas*, int> paints;
    for (GameCanvas* canvas : canvases)
        QObject::connect(canvas, &GameCanvas::Paint, canvas, [&paints, canvas](QPainter&) { ++paints[canvas]; });
    screen->show();
    CANTRELO_WAIT_TRUE(windowPaints > 0 && paints.value(screen->ScoreScroller()) > 0);
    QCoreApplication::sendPostedEvents();

    struct Case
    {
        const char* name;
        std::function<void()> step;
        QList<GameCanvas*> repainted;
    };
    // The refresh of the countdown and the points comes with the ticker's
    // step where neither has changed: it must not repaint them.
    const Case cases[] = {
        {"ticker step",
            [&] {
                screen->Timer1_Action();
                screen->AnimTimer_Action();
            },
            {screen->ScoreScroller()}},
        {"a second gone",
            [&] {
                TickSeconds(1);
                screen->Timer1_Action();
            },
            {screen->btnPause()}},
        {"a hint lowers the points",
            [&] {
                TickSeconds(10);
                screen->Timer1_Action();
            },
            {screen->btnPause(), screen->btnAward()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windowPaints = 0;
        paints.clear();
        c.step();
        // Asked for, not painted in the step.
        EXPECT_TRUE(paints.isEmpty());
        CANTRELO_WAIT_TRUE(std::all_of(
            c.repainted.begin(), c.repainted.end(), [&](GameCanvas* canvas) { return paints.value(canvas) > 0; }));
        for (GameCanvas* canvas : canvases) {
            if (!c.repainted.contains(canvas)) {
                EXPECT_EQ(paints.value(canvas), 0) << canvas->objectName().toStdString();
            }
        }
        EXPECT_EQ(windowPaints, 0);
    }
    screen->close();
}
