// The screen that a window opening in front of the user is centred on: that
// of the window it belongs to, else of the frontmost window shown, else the
// primary screen; screens faked through the window metrics, and the two real
// screens of these tests' offscreen platform.
#include "ui/windows/FrontScreenVLX.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <memory>

namespace {

using WindowMetricsVLX::ScreenVLX;

const ScreenVLX kPrimary{QRect(0, 0, 1600, 1000), QRect(0, 30, 1600, 970)};
const ScreenVLX kSecond{QRect(1600, 0, 1280, 800), QRect(1600, 0, 1280, 760)};
const QSize kPlaced(400, 300);

QPoint CentredIn(const QRect& area)
{
    return area.center() - QPoint(kPlaced.width() / 2, kPlaced.height() / 2);
}

QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

class FrontScreenTest : public ::testing::Test
{
protected:
    void TearDown() override { WindowMetricsVLX::SetScreens(std::nullopt); }
};

TEST_F(FrontScreenTest, AWindowIsCentredOnTheScreenOfTheWindowInFront)
{
    enum class Front { None, Shown, HiddenOwner };
    struct Case
    {
        const char* name;
        Front front;
        QRect frontGeometry;
        QList<ScreenVLX> screens; // as they are when the window is placed
        QRect expectedArea;
    };
    const QRect onSecond(1800, 100, 500, 400);
    const Case cases[] = {
        {"front window on the second screen", Front::Shown, onSecond, {kPrimary, kSecond}, kSecond.Available},
        {"front window on the primary screen", Front::Shown, QRect(100, 100, 500, 400), {kPrimary, kSecond},
            kPrimary.Available},
        {"no front window", Front::None, {}, {kPrimary, kSecond}, kPrimary.Available},
        {"the front window's screen gone", Front::Shown, onSecond, {kPrimary}, kPrimary.Available},
        // A question asked over a window about to open follows that window.
        {"its owner, not shown yet, on the second screen", Front::HiddenOwner, onSecond, {kPrimary, kSecond},
            kSecond.Available},
        {"no screen at all", Front::Shown, onSecond, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowMetricsVLX::SetScreens(QList<ScreenVLX>{kPrimary, kSecond});
        WindowVLX front;
        front.setGeometry(c.frontGeometry);
        if (c.front == Front::Shown)
            front.show();
        WindowMetricsVLX::SetScreens(c.screens);

        auto placed = std::make_unique<QDialog>(c.front == Front::HiddenOwner ? &front : nullptr);
        placed->move(12, 34);
        CentreOnFrontScreenVLX(*placed, kPlaced);
        const QPoint expected = c.expectedArea.isNull() ? QPoint(12, 34) : CentredIn(c.expectedArea);
        EXPECT_EQ(placed->pos(), expected) << "at " << placed->x() << "," << placed->y();
        placed.reset();
        front.close();
    }
}

// Where the window system tells the screen of a window, not its place
// (Wayland), the placed window is centred on that screen and its native
// window is put there before it is shown.
TEST_F(FrontScreenTest, TheFrontWindowsOwnScreenIsGivenToThePlacedWindow)
{
    QScreen* main = ScreenNamed(QStringLiteral("main"));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main, QGuiApplication::primaryScreen()) << "the test needs the front window off the primary screen";
    WindowVLX front;
    front.SetScreenVLX(main);
    front.setGeometry(300, 200, 500, 400);
    front.show();
    ASSERT_EQ(front.windowHandle()->screen(), main);

    WindowVLX ours;
    CentreOnFrontScreenVLX(ours, kPlaced);
    EXPECT_EQ(ours.pos(), CentredIn(main->availableGeometry()));
    EXPECT_EQ(ours.TargetScreenVLX(), main);

    QDialog box;
    CentreOnFrontScreenVLX(box, kPlaced);
    EXPECT_EQ(box.pos(), CentredIn(main->availableGeometry()));
    ASSERT_NE(box.windowHandle(), nullptr);
    EXPECT_EQ(box.windowHandle()->screen(), main);
}

} // namespace
