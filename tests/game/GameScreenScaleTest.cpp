// The game screen on screens smaller than its design of 1024 × 768, as a
// 1920 × 1080 TV looks under display scaling: the whole design shows, scaled
// down uniformly.
#include "GameScreenFixture.h"

#include "game/ButtonCanvas.h"
#include "game/GameCanvas.h"
#include "game/GameScreenScale.h"
#include "support/WaitFor.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>

#include <algorithm>

namespace {

// The test platform's screen that holds every size below (1920x1080 at scale 1).
QScreen* LargeScreen()
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String("main"))
            return screen;
    }
    return nullptr;
}

struct ScreenCase
{
    const char* name;
    QSize logical; // the screen's size for the program
};

// A 1920 × 1080 TV at the usual scales, and screens that hold the design.
const ScreenCase kScreens[] = {
    {"TV at scale 2", {960, 540}},
    {"TV at scale 1.5", {1280, 720}},
    {"TV at scale 3", {640, 360}},
    {"TV at scale 1", {1920, 1080}},
    {"the design size", {1024, 768}},
};

double FactorFor(const QSize& area)
{
    return std::min({1.0, area.width() / 1024.0, area.height() / 768.0});
}

bool Within(const QSize& inner, const QSize& outer)
{
    return inner.width() <= outer.width() && inner.height() <= outer.height();
}

} // namespace

TEST(GameScreenScaleTest, TheDesignScalesByItsTighterSideAndCoversTheWholeArea)
{
    struct Case
    {
        QSize area;
        double factor;
        QSize designArea;
        QSize fitted;
    };
    const Case cases[] = {
        {{960, 540}, 0.703125, {1365, 768}, {720, 540}},
        {{1280, 720}, 0.9375, {1365, 768}, {960, 720}},
        {{640, 360}, 0.46875, {1365, 768}, {480, 360}},
        {{1000, 800}, 0.9765625, {1024, 819}, {1000, 750}},
        {{1024, 768}, 1.0, {1024, 768}, {1024, 768}},
        {{1920, 1080}, 1.0, {1920, 1080}, {1024, 768}},
        {{0, 0}, 1.0, {1024, 768}, {1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.width() << "x" << c.area.height());
        const GameScreenScale scale(c.area);
        EXPECT_DOUBLE_EQ(scale.Factor(), c.factor);
        EXPECT_EQ(scale.DesignArea(), c.designArea);
        EXPECT_EQ(GameScreenScale::FittedDesign(c.area), c.fitted);
        if (!c.area.isEmpty()) {
            EXPECT_EQ(scale.Map(QRect(QPoint(), scale.DesignArea())), QRect(QPoint(), c.area));
        }
    }
    // Neighbours stay flush: mapped edges, not mapped sizes.
    const GameScreenScale tv(QSize(960, 540));
    EXPECT_EQ(tv.Map(QRect(224, 636, 176, 132)).right() + 1, tv.Map(QRect(400, 636, 24, 132)).left());
}

using GameScreenScaleWindowTest = GameScreenFixture;

TEST_F(GameScreenScaleWindowTest, TheWholeGameScreenShowsOnEveryScreen)
{
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        const double factor = FactorFor(c.logical);
        wndGame window;
        window.SetScreenVLX(LargeScreen());
        window.FitToScreen(c.logical);
        EXPECT_TRUE(Within(window.minimumSize(), c.logical))
            << window.minimumSize().width() << "x" << window.minimumSize().height();
        EXPECT_TRUE(Within(window.size(), c.logical));
        // Full screen on that screen.
        window.resize(c.logical);
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.centralWidget()->size() == c.logical; }));

        EXPECT_EQ(ControlsOutsideContent(window), QStringList());
        EXPECT_EQ(window.Hint1()->font().pixelSize(), qRound(45 * factor));
        EXPECT_EQ(window.Hint3()->font().pixelSize(), qRound(45 * factor));
        EXPECT_EQ(window.RemainingText()->font().pixelSize(), qRound(35 * factor));
        // The design's proportions hold; the bottom row stands on the bottom edge.
        EXPECT_NEAR(window.btnPause()->width(), 196 * factor, 1.0);
        EXPECT_NEAR(window.btnEndGamePush()->height(), 132 * factor, 1.0);
        EXPECT_NEAR(window.Hint2()->y(), 234 * factor, 1.0);
        EXPECT_EQ(window.btnAward()->geometry().bottomRight(), QPoint(c.logical.width() - 1, c.logical.height() - 1));
        EXPECT_EQ(window.ScoreScroller()->width(), c.logical.width());
        EXPECT_EQ(window.btnPause()->DesignSize(), QSize(196, 189));
        EXPECT_EQ(window.ScoreScroller()->DesignSize().height(), 50);
        if (factor == 1.0) {
            EXPECT_EQ(window.btnAddTeamPush()->geometry(),
                QRect((c.logical.width() - 176) / 2, c.logical.height() - 132, 176, 132));
            EXPECT_EQ(window.RemainingText()->geometry(), QRect(224, 565, c.logical.width() - 448, 59));
        }
        window.close();
    }
}

// A window on a small screen gets the fitted design, the menu bar on top.
TEST_F(GameScreenScaleWindowTest, AWindowOnASmallScreenTakesTheFittedDesignBelowItsMenuBar)
{
    wndGame window;
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("File"));
    window.setMenuBar(bar);
    window.FitToScreen(QSize(960, 540));
    window.show();
    const int barHeight = bar->sizeHint().height();
    ASSERT_GT(barHeight, 0);
    EXPECT_EQ(window.minimumSize().height(), 540);
    EXPECT_TRUE(Within(window.size(), QSize(960, 540)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.centralWidget()->height() == 540 - barHeight; }));
    EXPECT_EQ(ControlsOutsideContent(window), QStringList());
    EXPECT_EQ(window.Hint1()->font().pixelSize(), qRound(45 * FactorFor(window.centralWidget()->size())));

    // Full screen hides the bar: the design may take its row.
    window.SetFullScreenVLX(true);
    EXPECT_EQ(window.minimumSize(), GameScreenScale::FittedDesign(QSize(960, 540)));
    window.SetFullScreenVLX(false);
    // Back on a screen that holds the design, it never gets smaller than that.
    window.FitToScreen(QSize(1920, 1080));
    EXPECT_EQ(window.minimumSize(), QSize(1024, 768 + barHeight));
    window.resize(600, 400);
    EXPECT_EQ(window.size(), QSize(1024, 768 + barHeight));
    window.close();
}

// The faces, the ticker and the bar are drawn in design pixels and scaled
// with the controls: a scaled button shows its whole face.
TEST_F(GameScreenScaleWindowTest, ScaledControlsDrawTheirWholeDesign)
{
    StartGame({Song("One")});
    screen->SetScreenVLX(LargeScreen());
    screen->FitToScreen(QSize(640, 360));
    screen->resize(640, 360);
    screen->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->centralWidget()->size() == QSize(640, 360); }));
    ButtonCanvas* pause = screen->btnPause();
    ASSERT_LT(pause->width(), 100);

    // Drawn at the design size, then shrunk, it must equal the scaled drawing.
    QImage design(196, 189, QImage::Format_RGB32);
    design.fill(Qt::magenta);
    {
        QPainter g(&design);
        screen->btnPause_Paint(g);
    }
    const QImage drawn = pause->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = design.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_EQ(drawn.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96)
                ++differing;
        }
    }
    // Edges differ by a pixel's rounding; a face drawn unscaled (cut off)
    // or an unfilled corner differs over a large part.
    EXPECT_LT(differing, drawn.width() * drawn.height() / 20);
    screen->close();
}

// The bar runs on beside every push button, wherever the buttons fall on the
// bar's grid of tiles: a 1366-wide TV, or one at scale 2, puts Add Team and
// Skip Song off the grid, and a tile that began under a button and reached
// past it was left out, a black notch in the bar.
TEST_F(GameScreenScaleWindowTest, TheBarRunsOnBesideEveryPushButton)
{
    for (const QSize& area : {QSize(1366, 768), QSize(960, 540), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << area.width() << "x" << area.height());
        wndGame window;
        window.SetScreenVLX(LargeScreen());
        window.FitToScreen(area);
        window.resize(area);
        window.show();
        CANTRELO_WAIT_TRUE(window.centralWidget()->size() == area);
        const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const double factor = FactorFor(area);
        // A row of the bar below its top edge, and a piece of it away from every button.
        const int y = window.centralWidget()->y() + area.height() - static_cast<int>(100 * factor);
        const int between = (window.btnEndGamePush()->geometry().right() + window.btnAddTeamPush()->x()) / 2;
        const QRgb bar = drawn.pixel(between, y);
        ASSERT_GT(qRed(bar) + qGreen(bar) + qBlue(bar), 24) << "the bar is drawn black";
        for (const ButtonCanvas* button :
            {window.btnEndGamePush(), window.btnAddTeamPush(), window.btnSkipSongPush()}) {
            SCOPED_TRACE(button->objectName().toStdString());
            const int right = button->geometry().right();
            for (int x = right + 1; x <= right + static_cast<int>(8 * factor); ++x) {
                const QRgb beside = drawn.pixel(x, y);
                EXPECT_LE(std::abs(qRed(beside) - qRed(bar)) + std::abs(qGreen(beside) - qGreen(bar))
                        + std::abs(qBlue(beside) - qBlue(bar)),
                    24)
                    << "at x = " << x;
            }
        }
        window.close();
    }
}
