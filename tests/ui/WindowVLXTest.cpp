/*
 * Checks the WindowVLX lifecycle through RecordingWindow, which turns each signal into a name in
 * Events and captures timer and close state at the moment the signal fires. The cases cover events
 * raised on showing, activation, resizing and closing, with a close that can be refused through
 * CancelClose. They also cover zoom and restore state, menu enabling and dispatch by command, and
 * hiding floating windows under a sheet or modal window. ShowModal is checked both through the
 * modal hook and blocking until closed. The fixture clears both hooks and deletes any window still
 * listed in WindowListVLX after each test.
 */
#include "UiTestPrinters.h"
#include "ui/windows/TimerWindowResizeRefresh.h"
#include "ui/windows/TimerWindowResizeWait.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QMoveEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Records the window's events in the order they arrive.
class RecordingWindow : public WindowVLX
{
public:
    QStringList Events;
    bool RefuseClose = false;
    bool TimerActiveInResized = true;
    bool ClosedForSureInClose = false;
    bool TimersStoppedInClose = false;

    RecordingWindow()
    {
        connect(this, &WindowVLX::Open, this, [this] { Events << "Open"; });
        connect(this, &WindowVLX::Activate, this, [this] { Events << "Activate"; });
        connect(this, &WindowVLX::Deactivate, this, [this] { Events << "Deactivate"; });
        connect(this, &WindowVLX::Moved, this, [this] { Events << "Moved"; });
        connect(this, &WindowVLX::Maximize, this, [this] { Events << "Maximize"; });
        connect(this, &WindowVLX::Restore, this, [this] { Events << "Restore"; });
        connect(this, &WindowVLX::Resized, this, [this] {
            Events << "Resized";
            // Captured inside the Resized handler, so it shows whether the refresh timer was
            // already running when the signal fired, not afterwards.
            TimerActiveInResized = ResizeRefreshTimer()->isActive();
        });
        connect(this, &WindowVLX::Close, this, [this] {
            Events << "Close";
            ClosedForSureInClose = bClosedForSure;
            // Inside the Close handler, both resize timers must already be stopped and have lost
            // their parent window.
            TimersStoppedInClose = !ResizeRefreshTimer()->isActive() && !ResizeWaitTimer()->isActive()
                && ResizeRefreshTimer()->wParent.isNull() && ResizeWaitTimer()->wParent.isNull();
        });
        connect(this, &WindowVLX::EnableMenuItems, this, [this] { Events << "EnableMenuItems"; });
    }

protected:
    // Returning true makes close() fail and leaves the window open with no Close signal.
    bool CancelClose() override { return RefuseClose; }
};

// Windows live until they close; the fixture closes and frees what a test left.
class WindowVLXTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        WindowVLX::SetModalAnswer({});
        WindowVLX::SetMenuItemLookup({});
        // This runs after the test body's local windows are destroyed, so it frees only what the
        // list still holds, such as windows made with new and never closed.
        for (WindowVLX* window : WindowListVLX::Windows())
            delete window;
    }
};

TEST_F(WindowVLXTest, NewWindowStartsWithTheDocumentedState)
{
    auto window = std::make_unique<RecordingWindow>();
    EXPECT_TRUE(window->IncludeInWindowMenu);
    EXPECT_TRUE(window->HideFloatersWhenShowWithin);
    EXPECT_FALSE(window->IsMaximizedVLX);
    EXPECT_FALSE(window->bClosedForSure);
    EXPECT_FALSE(window->IsActive);
    EXPECT_FALSE(window->HasHiddenFloaters);
    EXPECT_FALSE(window->IsRestoring());
    EXPECT_TRUE(window->HiddenWindowHandles().isEmpty());
    ASSERT_NE(window->ResizeWaitTimer(), nullptr);
    ASSERT_NE(window->ResizeRefreshTimer(), nullptr);
    // Both timers start out tied to the window that owns them; the refresh timer has an interval
    // of 1 ms.
    EXPECT_EQ(window->ResizeWaitTimer()->wParent, window.get());
    EXPECT_EQ(window->ResizeRefreshTimer()->wParent, window.get());
    EXPECT_EQ(window->ResizeRefreshTimer()->interval(), 1);
    EXPECT_TRUE(window->GetWindowFileVLX().isEmpty());

    auto other = std::make_unique<RecordingWindow>();
    EXPECT_NE(window->Handle(), 0);
    // Each window gets its own nonzero handle, which WindowListVLX can map back to the window.
    EXPECT_NE(window->Handle(), other->Handle());
    EXPECT_EQ(WindowListVLX::FindByHandle(other->Handle()), other.get());
}

TEST_F(WindowVLXTest, BringingItselfForemostTheWindowsWayChangesNothingHere)
{
    RecordingWindow window;
    window.show();
    const QRect before = window.geometry();
    window.Win32BringSelfForemostVLX();
    EXPECT_EQ(window.geometry(), before);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.IsMinimizedVLX());
}

TEST_F(WindowVLXTest, RaisesEventsInOrderAfterItsOwnWork)
{
    QPointer<RecordingWindow> window = new RecordingWindow;
    window->resize(300, 200);
    // Open is raised exactly once when the window is shown.
    window->Show(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_FALSE(window->Events.isEmpty());
    EXPECT_EQ(window->Events.first(), "Open");
    EXPECT_EQ(window->Events.count("Open"), 1);

    // Activation follows the window system; offscreen activates on request.
    window->Events.clear();
    // The activation events are sent directly, so IsActive and the signals follow the events and
    // not the platform's focus.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window, &deactivate);
    EXPECT_FALSE(window->IsActive);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    EXPECT_TRUE(window->IsActive);
    EXPECT_EQ(window->Events, (QStringList{"Deactivate", "Activate"}));
    // After activation, the window heads the window list.
    EXPECT_EQ(WindowListVLX::Windows().first(), window.data());

    // What showing set off has settled once the refresh timer has fired.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->ResizeRefreshTimer()->isActive(); }, 2000));
    window->Events.clear();
    window->SetWidth(320);
    EXPECT_TRUE(window->Events.contains("Resized"));
    // Resized is raised before the refresh timer is restarted. Once the call returns, the timer is
    // running as a single shot.
    EXPECT_FALSE(window->TimerActiveInResized) << "the refresh timer restarts after Resized";
    EXPECT_TRUE(window->ResizeRefreshTimer()->isActive());
    EXPECT_TRUE(window->ResizeRefreshTimer()->isSingleShot());

    window->Events.clear();
    window->close();
    ASSERT_FALSE(window->Events.isEmpty());
    // Close is the first event of the close. By then bClosedForSure is already true and both
    // timers have been stopped.
    EXPECT_EQ(window->Events.first(), "Close");
    EXPECT_TRUE(window->ClosedForSureInClose);
    EXPECT_TRUE(window->TimersStoppedInClose);
    EXPECT_FALSE(WindowListVLX::Windows().contains(window.data()));
    // The window was made with new and shown, and is freed some time after closing; the QPointer
    // becomes null when that happens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000)) << "a shown window frees itself once closed";
}

TEST_F(WindowVLXTest, RefusedCloseKeepsTheWindowOpen)
{
    auto window = std::make_unique<RecordingWindow>();
    window->RefuseClose = true;
    window->show();
    // A refused close returns false, raises no Close, leaves bClosedForSure false and keeps the
    // window in the list.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->bClosedForSure);
    EXPECT_FALSE(window->Events.contains("Close"));
    EXPECT_TRUE(WindowListVLX::Windows().contains(window.get()));
}

TEST_F(WindowVLXTest, ZoomTogglesBetweenMaximizedAndRestored)
{
    auto window = std::make_unique<RecordingWindow>();
    window->resize(300, 200);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    EXPECT_TRUE(window->WindowZoom_Action());
    EXPECT_TRUE(window->IsMaximizedVLX);
    EXPECT_TRUE(window->Events.contains("Maximize"));

    window->Events.clear();
    EXPECT_TRUE(window->WindowZoom_Action());
    EXPECT_FALSE(window->IsMaximizedVLX);
    EXPECT_TRUE(window->Events.contains("Restore"));

    // Restored by the window system (title bar): Zoom maximizes again.
    window->showMaximized();
    window->showNormal();
    EXPECT_FALSE(window->IsMaximizedVLX);
    window->WindowZoom_Action();
    EXPECT_TRUE(window->IsMaximizedVLX);
}

TEST_F(WindowVLXTest, RestoringLastsUntilTheNextMove)
{
    // A hidden window changes state at once, without the window system's echo.
    auto window = std::make_unique<RecordingWindow>();
    // The window was never shown, so each state change applies at once and raises Maximize, then
    // Restore.
    window->setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(window->IsMaximizedVLX);
    window->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(window->IsMaximizedVLX);
    EXPECT_TRUE(window->IsRestoring());
    EXPECT_EQ(window->Events, (QStringList{"Maximize", "Restore"}));
    // Sent directly: a move ends the restoring phase and raises Moved.
    QMoveEvent moved(QPoint(20, 20), QPoint(10, 10));
    QApplication::sendEvent(window.get(), &moved);
    EXPECT_FALSE(window->IsRestoring());
    EXPECT_EQ(window->Events.last(), "Moved");
}

TEST_F(WindowVLXTest, EnablesOnlyTheCommandsItsButtonsAllow)
{
    std::map<MenuCommandVLX, QAction*> items;
    // owned keeps the actions alive for the whole test; items only points into it for the lookup,
    // which returns nullptr for any other command.
    std::vector<std::unique_ptr<QAction>> owned;
    for (MenuCommandVLX command :
        {MenuCommandVLX::WindowMinimize, MenuCommandVLX::WindowZoom, MenuCommandVLX::FileClose}) {
        owned.push_back(std::make_unique<QAction>(QString(MenuCommandNameVLX(command))));
        owned.back()->setEnabled(false);
        items[command] = owned.back().get();
    }
    WindowVLX::SetMenuItemLookup([&items](MenuCommandVLX command) {
        const auto found = items.find(command);
        return found != items.end() ? found->second : nullptr;
    });

    auto window = std::make_unique<RecordingWindow>();
    window->SetHasMinimizeBoxVLX(false);
    window->SetHasCloseBoxVLX(false);
    // Without a minimize or close box, only Zoom is enabled. Minimize and Close stay as they were.
    window->Event_EnableMenuItems();
    EXPECT_FALSE(items[MenuCommandVLX::WindowMinimize]->isEnabled());
    EXPECT_TRUE(items[MenuCommandVLX::WindowZoom]->isEnabled());
    EXPECT_FALSE(items[MenuCommandVLX::FileClose]->isEnabled());
    EXPECT_EQ(window->Events, (QStringList{"EnableMenuItems"}));

    // Never disables: an item enabled elsewhere stays enabled.
    items[MenuCommandVLX::FileClose]->setEnabled(true);
    // An item already enabled by other code is not disabled again.
    window->Event_EnableMenuItems();
    EXPECT_TRUE(items[MenuCommandVLX::FileClose]->isEnabled());
}

TEST_F(WindowVLXTest, MenuCommandsAreDispatchedByCommand)
{
    QPointer<RecordingWindow> window = new RecordingWindow;
    window->Show(true);
    // A command with no bound handler is not handled and returns false.
    EXPECT_FALSE(window->HandleMenuCommandVLX(MenuCommandVLX::EditCopy));
    bool called = false;
    // The handler sets called and returns true, and that return value is what HandleMenuCommandVLX
    // passes back.
    window->BindMenuHandler(MenuCommandVLX::EditCopy, [&called] { return called = true; });
    EXPECT_TRUE(window->HandleMenuCommandVLX(MenuCommandVLX::EditCopy));
    EXPECT_TRUE(called);
    // FileClose is handled with no handler bound, and it closes the window.
    EXPECT_TRUE(window->HandleMenuCommandVLX(MenuCommandVLX::FileClose));
    EXPECT_TRUE(window->bClosedForSure);
}

TEST_F(WindowVLXTest, ShowWithinHidesFloatingWindowsUntilItCloses)
{
    auto floater = std::make_unique<RecordingWindow>();
    floater->SetFrameType(WindowVLX::FrameTypeVLX::Floating);
    floater->show();
    auto hiddenFloater = std::make_unique<RecordingWindow>();
    // This floater is never shown, yet the sheet records it and shows it again when the sheet
    // closes.
    hiddenFloater->SetFrameType(WindowVLX::FrameTypeVLX::GlobalFloating);
    auto document = std::make_unique<RecordingWindow>();
    document->show();

    QPointer<RecordingWindow> sheet = new RecordingWindow;
    // The sheet becomes a window-modal child of document and hides floating windows while it is
    // up. The document itself stays shown.
    sheet->ShowWithin(document.get());
    EXPECT_TRUE(sheet->HasHiddenFloaters);
    EXPECT_FALSE(floater->isVisible());
    EXPECT_TRUE(document->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), document.get());
    EXPECT_TRUE(sheet->HiddenWindowHandles().contains(hiddenFloater->Handle()))
        << "an already hidden floater is recorded too";

    sheet->close();
    EXPECT_TRUE(floater->isVisible());
    EXPECT_TRUE(hiddenFloater->isVisible());
}

TEST_F(WindowVLXTest, ShowWithinCanLeaveFloatersAloneButShowModalWithinNever)
{
    auto floater = std::make_unique<RecordingWindow>();
    floater->SetFrameType(WindowVLX::FrameTypeVLX::Floating);
    floater->show();
    auto document = std::make_unique<RecordingWindow>();
    document->show();

    QPointer<RecordingWindow> sheet = new RecordingWindow;
    // ShowWithin respects this setting and leaves the floater shown. ShowModalWithin below hides
    // floaters anyway.
    sheet->HideFloatersWhenShowWithin = false;
    sheet->ShowWithin(document.get());
    EXPECT_FALSE(sheet->HasHiddenFloaters);
    EXPECT_TRUE(floater->isVisible());
    sheet->close();

    bool floaterVisibleDuringModal = true;
    // The hook reads the floater's visibility while the modal window is up. When the hook returns,
    // the modal window is closed and the floater is shown again.
    WindowVLX::SetModalAnswer([&](WindowVLX&) { floaterVisibleDuringModal = floater->isVisible(); });
    RecordingWindow modal;
    modal.HideFloatersWhenShowWithin = false;
    modal.ShowModalWithin(document.get());
    EXPECT_FALSE(floaterVisibleDuringModal);
    EXPECT_TRUE(modal.bClosedForSure) << "the hook's window is closed when the hook returns";
    EXPECT_TRUE(floater->isVisible());
}

TEST_F(WindowVLXTest, ShowModalHookAnswersWithoutBlocking)
{
    RecordingWindow window;
    auto* button = new QPushButton("OK", &window);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, &window, [&] {
        ++pressed;
        window.close();
    });
    window.SetDefaultButtonVLX(button);
    // Escape does nothing because there is no cancel button. Return presses the default button,
    // whose handler closes the window, so ShowModal returns with pressed at 1.
    WindowVLX::SetModalAnswer([](WindowVLX& shown) {
        QTest::keyClick(&shown, Qt::Key_Escape);
        QTest::keyClick(&shown, Qt::Key_Return);
    });
    window.ShowModal();
    EXPECT_EQ(pressed, 1) << "Esc does nothing without a cancel button, Return presses the default";
    EXPECT_TRUE(window.bClosedForSure);
}

TEST_F(WindowVLXTest, ShowModalBlocksUntilClosed)
{
    RecordingWindow window;
    // With no hook set, ShowModal blocks until this timer closes the window 20 ms later, and the
    // window is application-modal.
    QTimer::singleShot(20, &window, [&window] { window.close(); });
    window.ShowModal();
    EXPECT_TRUE(window.bClosedForSure);
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
}

TEST_F(WindowVLXTest, ToolbarAndFileAccessors)
{
    auto window = std::make_unique<RecordingWindow>();
    EXPECT_EQ(window->GetToolbarVLX(), nullptr);
    auto* first = window->addToolBar("first");
    window->addToolBar("second");
    // With several toolbars, the first one added is returned; with none, the result is null.
    EXPECT_EQ(window->GetToolbarVLX(), first);

    window->SetWindowFileVLX("/tmp/Some Set");
    EXPECT_EQ(window->GetWindowFileVLX(), "/tmp/Some Set");
}

TEST_F(WindowVLXTest, NativeButtonPropertiesFollowTheWindowFlags)
{
    auto window = std::make_unique<RecordingWindow>();
    EXPECT_TRUE(window->HasCloseBoxVLX());
    window->SetHasCloseBoxVLX(false);
    window->SetHasMaximizeBoxVLX(false);
    EXPECT_FALSE(window->HasCloseBoxVLX());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    window->resize(200, 100);
    // A window that cannot be resized has equal minimum and maximum sizes. SetHeight still changes
    // its height, and the fixed maximum height moves with it, here to 150.
    window->SetResizeableVLX(false);
    EXPECT_FALSE(window->ResizeableVLX());
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    window->SetHeight(150);
    EXPECT_EQ(window->Height(), 150);
    EXPECT_EQ(window->maximumHeight(), 150);
}

} // namespace
