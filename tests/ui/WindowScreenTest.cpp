// Which screen a window is shown on, which buttons it asks the window system
// for, and how it behaves where the compositor places windows (Wayland). The
// offscreen platform of these tests has two real screens.
#include "support/WaitFor.h"
#include "ui/windows/MsgBoxWindowVLX.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Finds a screen by its platform name. It returns nullptr when no screen has that name, and SetUp
// rejects that case.
QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

QScreen* ScreenOf(const QWidget& window)
{
    // A widget has no window handle until it is created, for example by being shown, and then its
    // screen is unknown.
    return window.windowHandle() != nullptr ? window.windowHandle()->screen() : nullptr;
}

class WindowScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test here relies on both named screens, so a platform without them stops the test
        // before any window is made.
        ASSERT_NE(main, nullptr);
        ASSERT_NE(host, nullptr);
    }

    void TearDown() override
    {
        // Clears the modal hook and both platform overrides, so behaviour chosen in one test does
        // not carry over to the next.
        WindowVLX::SetModalAnswer({});
        WindowMetricsVLX::SetCompositorPlacesWindows(std::nullopt);
        WindowMetricsVLX::SetRunsOnXWayland(std::nullopt);
    }

    QScreen* main = ScreenNamed(QStringLiteral("main"));
    QScreen* host = ScreenNamed(QStringLiteral("host"));
};

TEST_F(WindowScreenTest, AWindowIsShownOnTheScreenItWasPutOn)
{
    struct Case
    {
        const char* name;
        QRect geometry; // empty: never placed
        QScreen* chosen; // given with SetScreenVLX
        QScreen* expected;
    };
    // A window whose rectangle does not fit inside the chosen screen's available area keeps its y
    // but is moved to that area's left edge. For example, x 1800 width 400 has 120 pixels on main
    // and 280 on host, so it moves to host's left edge. In the chosen-screen case, the rectangle
    // at x 100 is not inside host, so it also moves to host's left edge at y 100.
    const Case cases[] = {
        {"placed on the main screen", QRect(100, 100, 400, 300), nullptr, main},
        {"placed on the host screen", QRect(2000, 100, 400, 300), nullptr, host},
        // A window partly off its screen is moved in wholly.
        {"mostly on the host screen", QRect(1800, 100, 400, 300), nullptr, host},
        {"a chosen screen wins over the position", QRect(100, 100, 400, 300), host, host},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowVLX window;
        window.setGeometry(c.geometry);
        window.SetScreenVLX(c.chosen);
        // The target screen must be known before showing, so that the window is created on it.
        EXPECT_EQ(window.TargetScreenVLX(), c.expected);
        window.show();
        EXPECT_EQ(ScreenOf(window), c.expected);
        const QPoint expected = c.expected->availableGeometry().contains(c.geometry)
            ? c.geometry.topLeft()
            : QPoint(c.expected->availableGeometry().left(), c.geometry.top());
        EXPECT_EQ(window.geometry().topLeft(), expected) << "positions still place the window";
    }
}

// The primary screen ("host") is the first of the program's screens: a window
// put on the other one opens in that one's available area, not the first's.
TEST_F(WindowScreenTest, AWindowNeverPlacedOpensCentredOnTheScreenItWasPutOn)
{
    // The 600 by 400 window is centred across the screen and placed a third of the way down. On
    // main, 660 = 1920 / 2 - 300 and 226 = (1080 - 400) / 3; on host, 2260 = 1920 + 640 - 300 and
    // 133 = (800 - 400) / 3. These numbers fit a platform with no frame or menu bar.
    const struct
    {
        QScreen* screen;
        QPoint topLeft;
    } cases[] = {
        {main, QPoint(660, 226)},
        {host, QPoint(2260, 133)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen->name().toStdString());
        WindowVLX window;
        window.resize(600, 400);
        window.SetScreenVLX(c.screen);
        window.show();
        EXPECT_EQ(ScreenOf(window), c.screen);
        EXPECT_EQ(window.geometry(), QRect(c.topLeft, QSize(600, 400)));
    }
}

TEST_F(WindowScreenTest, AnUnplacedDialogFollowsTheWindowItBelongsTo)
{
    WindowVLX owner;
    owner.setGeometry(2000, 100, 600, 400);
    owner.show();
    ASSERT_EQ(ScreenOf(owner), host);
    // Owned by its parent, so the dialog is freed with owner and needs no delete here.
    auto* dialog = new WindowVLX(&owner);
    dialog->SetFrameType(WindowVLX::FrameTypeVLX::MovableModal);
    // The dialog was never placed, so its target comes from the owner's screen rather than from
    // its own position.
    EXPECT_EQ(dialog->TargetScreenVLX(), host);
    dialog->show();
    EXPECT_EQ(ScreenOf(*dialog), host);
    // Besides being on the same screen, the dialog's native window is transient for the owner's
    // native window.
    EXPECT_EQ(dialog->windowHandle()->transientParent(), owner.windowHandle());
}

TEST_F(WindowScreenTest, WindowsAskForExactlyTheirButtonsEvenAsDialogsOfAnotherWindow)
{
    struct Case
    {
        const char* name;
        bool close, minimize, maximize, resizeable;
        Qt::WindowFlags buttons;
    };
    // A maximize button is granted only to a resizable window. In the third case maximize is asked
    // for but not resizing, so only close and minimize appear.
    const Case cases[] = {
        {"dialog without buttons", false, false, false, false, {}},
        {"box with a close button", true, false, false, false, Qt::WindowCloseButtonHint},
        {"zoom needs a resizable window", true, true, true, false,
            Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint},
        {"document window", true, true, true, true,
            Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint},
    };
    const Qt::WindowFlags allButtons =
        Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    WindowVLX owner;
    owner.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<WindowVLX>();
        window->SetFrameType(WindowVLX::FrameTypeVLX::MovableModal);
        window->SetHasCloseBoxVLX(c.close);
        window->SetHasMinimizeBoxVLX(c.minimize);
        window->SetHasMaximizeBoxVLX(c.maximize);
        window->SetResizeableVLX(c.resizeable);
        // The same flags are checked twice: once on the free window, then after ShowWithin has put
        // it inside owner. The parent check runs ShowWithin only once.
        for (const char* step : {"alone", "shown within another window"}) {
            SCOPED_TRACE(step);
            const Qt::WindowFlags flags = window->windowFlags();
            // The customize and title hints are always set, so only the requested buttons appear
            // and not the platform's defaults.
            EXPECT_TRUE(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
            EXPECT_EQ(flags & allButtons, c.buttons);
            if (window->parentWidget() == nullptr)
                window->ShowWithin(&owner);
        }
        window->close();
    }
}

TEST_F(WindowScreenTest, AWindowWithoutAMinimizeButtonComesBackWhenMinimized)
{
    // Both placement modes are run, so the return from being minimized does not depend on who
    // places windows.
    for (const bool compositorPlaces : {false, true}) {
        SCOPED_TRACE(compositorPlaces ? "compositor places windows" : "program places windows");
        WindowMetricsVLX::SetCompositorPlacesWindows(compositorPlaces);
        WindowVLX owner;
        owner.show();
        auto* dialog = new WindowVLX();
        dialog->SetHasMinimizeBoxVLX(false);
        bool shownAgain = false;
        // The hook runs while the dialog is shown as modal. It minimizes the dialog and waits up
        // to 2 s for it to be visible and no longer minimized.
        WindowVLX::SetModalAnswer([&](WindowVLX& shown) {
            shown.setWindowState(Qt::WindowMinimized);
            shownAgain = QTest::qWaitFor([&] { return !shown.isMinimized() && shown.isVisible(); }, 2000);
            EXPECT_FALSE(shown.bClosedForSure) << "the modal dialog stays open";
        });
        // dialog was made without a parent and is deleted by hand below, after the modal call has
        // returned.
        dialog->ShowModalWithin(&owner);
        EXPECT_TRUE(shownAgain);
        delete dialog;

        WindowVLX minimizable;
        minimizable.show();
        // A window that keeps its minimize button must stay minimized once the posted events have
        // run and the event loop has turned once.
        minimizable.setWindowState(Qt::WindowMinimized);
        QCoreApplication::sendPostedEvents();
        QTest::qWait(0);
        EXPECT_TRUE(minimizable.isMinimized()) << "a window with the button may be minimized";
    }
}

TEST_F(WindowScreenTest, FloatingWindowsStayShownUnderASheetWhereTheWindowSystemPlacesWindowsShownAgain)
{
    struct Platform
    {
        const char* name;
        bool compositorPlaces;
        bool xwayland;
    };
    for (const Platform& platform :
        {Platform{"X11", false, false}, Platform{"Wayland", true, false}, Platform{"XWayland", false, true}}) {
        SCOPED_TRACE(platform.name);
        // Only where the window system places windows anew (Wayland, or XWayland) does the
        // floating window stay shown under the sheet. On X11 it is hidden while the sheet is up,
        // and every platform shows it again when the sheet closes.
        const bool placedAnew = platform.compositorPlaces || platform.xwayland;
        WindowMetricsVLX::SetCompositorPlacesWindows(platform.compositorPlaces);
        WindowMetricsVLX::SetRunsOnXWayland(platform.xwayland);
        WindowVLX floating;
        floating.SetFrameType(WindowVLX::FrameTypeVLX::Floating);
        floating.show();
        WindowVLX owner;
        owner.show();
        auto* sheet = new WindowVLX();
        sheet->ShowWithin(&owner);
        EXPECT_EQ(floating.isVisible(), placedAnew);
        sheet->close();
        EXPECT_TRUE(floating.isVisible());
    }
}

// Weston's XWayland window manager keeps a utility window out of its shell
// and crashes when a dialog is made transient for one.
TEST_F(WindowScreenTest, AFloatingWindowIsAToolWindowExceptUnderXWayland)
{
    for (const bool xwayland : {false, true}) {
        SCOPED_TRACE(xwayland ? "XWayland" : "X11");
        WindowMetricsVLX::SetRunsOnXWayland(xwayland);
        for (const auto frame : {WindowVLX::FrameTypeVLX::Floating, WindowVLX::FrameTypeVLX::GlobalFloating}) {
            WindowVLX window;
            window.SetFrameType(frame);
            // Both floating frame types become tool windows, except under XWayland, where they are
            // plain windows. Only GlobalFloating also stays on top.
            EXPECT_EQ(window.windowType(), xwayland ? Qt::Window : Qt::Tool);
            EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                frame == WindowVLX::FrameTypeVLX::GlobalFloating);
        }
    }
}

TEST_F(WindowScreenTest, AMessageBoxBelongsToItsOwnerOrElseTheFrontWindow)
{
    WindowVLX front;
    front.setGeometry(100, 100, 400, 300);
    front.show();
    // With no owner set, a new box belongs to the front window.
    EXPECT_EQ(MsgBoxWindowVLX::OwnerOfNewBox(), &front);
    WindowVLX game;
    game.setGeometry(2000, 100, 600, 400);
    {
        // Within this scope game is the owner of new boxes, even though it has never been shown.
        // Because game lies at x 2000, the box opens on host.
        const MsgBoxOwnerVLX owner(&game);
        EXPECT_EQ(MsgBoxWindowVLX::OwnerOfNewBox(), &game) << "even while not yet visible";
        auto* box = new wndMsgBox(MsgBoxWindowVLX::OwnerOfNewBox());
        box->FillAndSizeVLX(QStringLiteral("Game Over"), QStringLiteral("Thanks for playing!"));
        box->Show(true);
        EXPECT_EQ(box->parentWidget(), &game);
        EXPECT_EQ(ScreenOf(*box), host);
        box->close();
    }
    front.close();
    // The scope has ended and front is closed, so no owner is left, although game still exists
    // unshown.
    EXPECT_EQ(MsgBoxWindowVLX::OwnerOfNewBox(), nullptr);
}

// Counts the times a window is taken off the screen and put back on it.
class MapCounter : public QObject
{
public:
    // Installed as soon as it is made, so it counts only the events that come after it is created.
    explicit MapCounter(QWidget& window) { window.installEventFilter(this); }
    int Hides = 0;
    int Shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++Hides;
        else if (event->type() == QEvent::Show)
            ++Shows;
        // Passes every event on, so counting never changes how the window handles hiding or
        // showing.
        return QObject::eventFilter(watched, event);
    }
};

// Where the window system keeps a dialog below its full-screen owner (Wayland
// compositors, weston's XWayland), the owner leaves full screen while the
// dialog is up and goes back to it after; elsewhere it stays full screen.
// Weston's XWayland keeps a window above the others even once it has left
// full screen, unless it is mapped anew: there the owner is, before the
// dialog appears, and stays on the screen.
TEST_F(WindowScreenTest, AFullScreenOwnerMakesWayForItsDialogWhereItWouldHideIt)
{
    // leaves: the owner is out of full screen while the dialog is up. mapsAnew: the owner is
    // hidden and shown again before the dialog appears, which happens only in the XWayland case.
    const struct
    {
        const char* name;
        bool compositorPlaces;
        bool xwayland;
        bool leaves;
        bool mapsAnew;
    } cases[] = {
        {"X11", false, false, false, false},
        {"Wayland", true, false, true, false},
        {"XWayland", false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowMetricsVLX::SetCompositorPlacesWindows(c.compositorPlaces);
        WindowMetricsVLX::SetRunsOnXWayland(c.xwayland);
        WindowVLX owner;
        owner.SetScreenVLX(main);
        owner.show();
        owner.setWindowState(Qt::WindowFullScreen);
        ASSERT_TRUE(owner.isFullScreen());
        // Created after the owner went full screen, so only the hiding and showing around the
        // dialog is counted.
        const MapCounter maps(owner);
        bool fullScreenDuring = true;
        bool ownerShownDuring = false;
        int ownerMapsBeforeDialog = -1;
        // The hook runs while the modal dialog is shown, so it sees the owner's state during the
        // dialog rather than before or after it.
        WindowVLX::SetModalAnswer([&](WindowVLX&) {
            fullScreenDuring = owner.isFullScreen();
            ownerShownDuring = owner.isVisible();
            ownerMapsBeforeDialog = maps.Shows;
        });
        WindowVLX dialog;
        dialog.ShowModalWithin(&owner);
        EXPECT_EQ(fullScreenDuring, !c.leaves);
        EXPECT_TRUE(ownerShownDuring);
        EXPECT_EQ(ownerMapsBeforeDialog, c.mapsAnew ? 1 : 0) << "mapped anew before the dialog";
        // Equal counts mean every time the owner was hidden it was shown again.
        EXPECT_EQ(maps.Hides, maps.Shows);
        EXPECT_TRUE(owner.isFullScreen()) << "full screen again after the dialog";
        WindowVLX::SetModalAnswer({});

        // A dialog that is shown and runs no loop of its own, the same way;
        // on XWayland it is mapped again once the owner is back on the screen.
        auto sheet = std::make_unique<WindowVLX>();
        const MapCounter sheetMaps(*sheet);
        sheet->ShowWithin(&owner);
        EXPECT_EQ(owner.isFullScreen(), !c.leaves);
        // On XWayland the sheet's second showing comes once the owner is back on screen, which can
        // take a moment, so the count is waited for before it is checked.
        if (c.mapsAnew)
            CANTRELO_WAIT_EQ(sheetMaps.Shows, 2);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheetMaps.Shows, c.mapsAnew ? 2 : 1);
        sheet->close();
        EXPECT_TRUE(owner.isFullScreen());
        // Replacing the pointer deletes the closed sheet. The new sheet is then deleted while
        // still shown, without being closed first.
        sheet = std::make_unique<WindowVLX>();
        sheet->ShowWithin(&owner);
        sheet.reset();
        EXPECT_TRUE(owner.isFullScreen()) << "also when the dialog is deleted while shown";
    }
}

} // namespace
