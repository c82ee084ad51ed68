/*
 * Checks how WindowVLX places itself against screen metrics that the fixture overrides with two
 * fixed screens, a 22-pixel frame and a 22-pixel menu bar. Placement from strings goes through
 * PositionWindowStrVLX and ends with the PositioningComplete signal, which PlaceAndWait waits for.
 * A replaceable microsecond clock lets the give-up case move time forward by hand. Other cases
 * record the order in which placement calls the window's setters, and check centring and which
 * screen holds most of the window. The last cases use no fixture and read the offscreen platform's
 * own metrics.
 */
#include "SetterOrderWindow.h"
#include "UiTestPrinters.h"
#include "platform/MicrosecondClock.h"
#include "ui/windows/TimerWindowResizeWait.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using WindowMetricsVLX::ScreenVLX;

// Two screens side by side (the main one first) and a 22-pixel title bar and
// menu bar, as on the system the placement rules were made for.
class WindowPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The main screen's available area starts 22 pixels down, below the menu bar, while the
        // second screen's available area is its whole geometry.
        WindowMetricsVLX::SetScreens(QList<ScreenVLX>{
            {QRect(0, 0, 1920, 1080), QRect(0, 22, 1920, 1058)},
            {QRect(1920, 0, 1280, 800), QRect(1920, 0, 1280, 800)},
        });
        WindowMetricsVLX::SetFrameHeight(22);
        WindowMetricsVLX::SetMenuBarHeight(22);
        // Every case starts from the same 400 by 300 window at x 100, y 200, so each expected
        // rectangle shows only what the wanted value changed.
        window = std::make_unique<WindowVLX>();
        window->setGeometry(100, 200, 400, 300);
    }

    void TearDown() override
    {
        // The window is destroyed first, while the overrides still hold. The overrides and the
        // clock are then cleared, so the next test sees the real platform.
        window.reset();
        WindowMetricsVLX::SetScreens(std::nullopt);
        WindowMetricsVLX::SetFrameHeight(std::nullopt);
        WindowMetricsVLX::SetMenuBarHeight(std::nullopt);
        MicrosecondClock::SetSource({});
    }

    // Returns the geometry once placement has finished, and expects exactly one completion signal.
    // The count is checked before waiting because the signal may already have been sent during the
    // call, and QSignalSpy::wait only returns true for a signal that arrives afterwards.
    QRect PlaceAndWait(const QString& top, const QString& left, const QString& width, const QString& height)
    {
        QSignalSpy done(window.get(), &WindowVLX::PositioningComplete);
        window->PositionWindowStrVLX(top, left, width, height);
        EXPECT_TRUE(done.count() == 1 || done.wait(1000));
        EXPECT_EQ(done.count(), 1);
        return window->geometry();
    }

    std::unique_ptr<WindowVLX> window;
};

TEST_F(WindowPlacementTest, ClampsEachWantedValue)
{
    struct Case
    {
        const char* name;
        QString top, left, width, height;
        QRect expected; // x, y, width, height
    };
    // The wanted values are strings, and an empty string leaves that value alone. Worked values:
    // top 10 becomes y 44, below the 22-pixel menu bar plus the 22-pixel title bar. Left -5000
    // becomes -390 = 10 - 400, so 10 pixels stay on screen. Left 9999 becomes 3190 = 3200 - 10,
    // where 3200 = 1920 + 1280 is the right edge of both screens. Width 9000 is cut to 3200, the
    // combined width.
    const Case cases[] = {
        {"top below the menu and title bars", "10", "", "", "", QRect(100, 44, 400, 300)},
        {"left far off the left edge keeps 10 pixels", "", "-5000", "", "", QRect(-390, 200, 400, 300)},
        {"left beyond all screens", "", "9999", "", "", QRect(3190, 200, 400, 300)},
        {"top beyond all screens", "9999", "", "", "", QRect(100, 1858, 400, 300)},
        {"height beyond all screens", "", "", "", "5000", QRect(100, 200, 400, 1836)},
        {"width beyond all screens", "", "", "9000", "", QRect(100, 200, 3200, 300)},
        {"all four in range", "150", "250", "500", "350", QRect(250, 150, 500, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The geometry is reset before each case, because the previous case left the window where
        // it placed it.
        window->setGeometry(100, 200, 400, 300);
        EXPECT_EQ(PlaceAndWait(c.top, c.left, c.width, c.height), c.expected);
    }
}

TEST_F(WindowPlacementTest, SizeStaysWithinTheWindowsLimits)
{
    window->setMinimumWidth(300);
    window->setMaximumHeight(500);
    // A width of 0 is raised to the minimum of 300, and a height of 800 is cut to the maximum of
    // 500.
    EXPECT_EQ(PlaceAndWait("", "", "0", "800").size(), QSize(300, 500));
}

TEST_F(WindowPlacementTest, NothingGivenCompletesAtTheFirstFiring)
{
    // With nothing wanted, the geometry stays as it was, and the completion signal must still
    // arrive exactly once.
    EXPECT_EQ(PlaceAndWait("", "", "", ""), QRect(100, 200, 400, 300));
}

// A window whose width never changes, so the wait has to give up.
class StubbornWindow : public WindowVLX
{
public:
    // Ignoring every width change means the resize wait never sees the wanted width arrive.
    void SetWidth(int) override { }
};

TEST_F(WindowPlacementTest, GivesUpAfterFiveSeconds)
{
    StubbornWindow stubborn;
    stubborn.setGeometry(100, 200, 400, 300);
    double now = 1000.0;
    // The fake clock reports `now` seconds in microseconds. It stays frozen at 1000 s until the
    // code below moves it on, so the wait's own timer firings cannot reach the limit by
    // themselves.
    MicrosecondClock::SetSource({.Microseconds = [&now] { return now * 1'000'000.0; }, .Now = {}});
    QSignalSpy done(&stubborn, &WindowVLX::PositioningComplete);
    stubborn.PositionWindowStrVLX("", "", "600", "");
    // The spy is attached after the placement call, so it counts only the timer firings that
    // happen while the wait is under way.
    QSignalSpy checks(stubborn.ResizeWaitTimer(), &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checks.count() >= 3; }, 2000));
    EXPECT_EQ(done.count(), 0) << "still waiting within five seconds";
    // Moving the clock five seconds on lets the next timer firing give up and send the completion
    // signal. The width is still 400, because the stubborn window refused 600.
    now += 5.0;
    ASSERT_TRUE(done.wait(1000));
    EXPECT_FALSE(stubborn.ResizeWaitTimer()->isActive());
    EXPECT_EQ(stubborn.Width(), 400);
}

TEST_F(WindowPlacementTest, CloseEndsAWaitWithoutCompletion)
{
    auto closing = std::make_unique<StubbornWindow>();
    QSignalSpy done(closing.get(), &WindowVLX::PositioningComplete);
    closing->PositionWindowStrVLX("", "", "600", "");
    // Closing while the wait is running must stop the timer and must not send the completion
    // signal.
    closing->close();
    EXPECT_FALSE(closing->ResizeWaitTimer()->isActive()) << "a stopped timer cannot complete the wait later";
    // Delivers any queued events, so a completion that was only posted would be counted before the
    // check.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(done.count(), 0);
}

TEST_F(WindowPlacementTest, PlacementAssignsThroughTheWindowsOwnSetters)
{
    // Used as the target of CentreOverVLX: a 600 by 400 window at x 2000, y 100, on the second
    // screen.
    WindowVLX other;
    other.setGeometry(2000, 100, 600, 400);
    struct Case
    {
        const char* name;
        QRect before;
        std::function<void(WindowVLX&)> place;
        QStringList calls;
        QRect after;
    };
    // Each case names, in order, the setters SetterOrderWindow saw called. Centring on the main
    // screen sets Top before Left, while centring over another window sets Left before Top. A
    // window at x -5000 that is given width 300 is moved to x -290 = 10 - 300 before its width is
    // set, so 10 pixels stay visible. Giving all four values sets Height, Top, Left, then Width.
    const Case cases[] = {
        {"centring on the main screen", QRect(100, 200, 400, 300), [](WindowVLX& w) { w.SetWindowCenterVLX(); },
            {"Top", "Left"}, QRect(760, 289, 400, 300)},
        {"centring over another window", QRect(100, 200, 400, 300), [&other](WindowVLX& w) { w.CentreOverVLX(&other); },
            {"Left", "Top"}, QRect(2099, 149, 400, 300)},
        {"a wanted width that leaves the window off the left edge moves it at once", QRect(-5000, 200, 400, 300),
            [](WindowVLX& w) { w.PositionWindowStrVLX("", "", "300", ""); }, {"Left", "Width"},
            QRect(-290, 200, 300, 300)},
        {"all four wanted", QRect(100, 200, 400, 300),
            [](WindowVLX& w) { w.PositionWindowStrVLX("150", "250", "500", "350"); },
            {"Height", "Top", "Left", "Width"}, QRect(250, 150, 500, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetterOrderWindow recording;
        recording.setGeometry(c.before);
        c.place(recording);
        EXPECT_EQ(recording.Calls, c.calls);
        EXPECT_EQ(recording.geometry(), c.after);
    }
}

TEST_F(WindowPlacementTest, CentresOnTheMainScreenAThirdOfTheWayDown)
{
    window->resize(400, 300);
    window->SetWindowCenterVLX();
    // (1058 - 300 - 22) / 3 + 22 + 22 = 289; 1920 / 2 - 400 / 2 = 760.
    EXPECT_EQ(window->Top(), 289);
    EXPECT_EQ(window->Left(), 760);

    // With height 1200, (1058 - 1200 - 22) / 3 is negative, so the top is held at 44: the
    // available top of 22 plus the 22-pixel title bar.
    window->resize(400, 1200);
    window->SetWindowCenterVLX();
    EXPECT_EQ(window->Top(), 44) << "never above the available area plus the title bar";
}

TEST_F(WindowPlacementTest, ScreenIndexIsTheScreenHoldingMostOfTheWindow)
{
    struct Case
    {
        QRect geometry;
        int expected;
    };
    // The x 1520, width 1000 window has 400 pixels on the main screen and 600 on the second, so
    // the second screen wins. A window on no screen gets -1. A window of zero width still reports
    // the main screen.
    const Case cases[] = {
        {QRect(100, 100, 400, 300), 0},
        {QRect(1520, 100, 1000, 300), 1}, // 60 % on the second screen
        {QRect(2000, 100, 400, 300), 1},
        {QRect(-5000, -5000, 400, 300), -1},
        {QRect(100, 100, 0, 300), 0},
    };
    for (const Case& c : cases) {
        window->setGeometry(c.geometry);
        EXPECT_EQ(window->ScreenIndexVLX(), c.expected) << c.geometry.x() << "," << c.geometry.width();
    }
}

TEST_F(WindowPlacementTest, RectAndMenuBarHeight)
{
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    // GetWindowRect fills its arguments in top, left, width, height order, while QRect takes x, y,
    // width, height; the comparison swaps them to match.
    window->GetWindowRect(top, left, width, height);
    EXPECT_EQ(QRect(left, top, width, height), QRect(100, 200, 400, 300));
    // The window reports a menu bar height of 0 even though the fixture sets the metrics' menu bar
    // height to 22. The frame height follows the 22-pixel override.
    EXPECT_EQ(window->GetWindowMenuBarHeightVLX(), 0);
    EXPECT_EQ(window->GetWindowFrameHeight(), 22);
}

TEST(WindowMetricsTest, OffscreenPlatformReportsItsTwoScreensAndNoDecoration)
{
    // No fixture runs here, so these are the offscreen platform's own screens. Only the first one
    // is pinned as the primary screen, so the other is looked for without assuming an order.
    const QList<ScreenVLX> screens = WindowMetricsVLX::Screens();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(screens.at(0).Geometry, QGuiApplication::primaryScreen()->geometry());
    QList<QRect> both{screens.at(0).Geometry, screens.at(1).Geometry};
    EXPECT_TRUE(both.contains(QRect(0, 0, 1920, 1080)));
    EXPECT_TRUE(both.contains(QRect(1920, 0, 1280, 800)));
    EXPECT_EQ(WindowMetricsVLX::MenuBarHeight(), 0);
    WindowVLX window;
    window.show();
    EXPECT_EQ(WindowMetricsVLX::FrameHeight(&window), 0);
}

} // namespace

namespace {

// A main screen that is not at the origin: the window opens on it all the same.
TEST(WindowCentring, CentresOnTheMainScreenWhereverItStands)
{
    // The main screen is listed first but sits at x 1920, y 200, and its available area starts 32
    // pixels below its top.
    WindowMetricsVLX::SetScreens(QList<ScreenVLX>{
        {QRect(1920, 200, 1280, 800), QRect(1920, 232, 1280, 768)},
        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)},
    });
    WindowMetricsVLX::SetFrameHeight(20);
    WindowMetricsVLX::SetMenuBarHeight(std::nullopt);
    WindowVLX window;
    window.resize(500, 377);
    window.SetWindowCenterVLX();
    // The overrides are cleared before the checks, so an early return from a failed check cannot
    // leave them set. ScreenIndexVLX therefore reads the platform's own screen list, where index 0
    // is the screen at x 1920.
    WindowMetricsVLX::SetScreens(std::nullopt);
    WindowMetricsVLX::SetFrameHeight(std::nullopt);
    // Left: 1920 + 1280 / 2 - 500 / 2; top: (768 - 377 - 20) / 3 + 200 + 32 + 20.
    EXPECT_EQ(window.Left(), 2310);
    // Left: 1920 + 640 - 250 = 2310. Top: (768 - 377 - 20) / 3 = 123 in integer division, then 123
    // + 200 + 32 + 20 = 375.
    EXPECT_EQ(window.Top(), 375);
    EXPECT_EQ(window.ScreenIndexVLX(), 0);
}

} // namespace
