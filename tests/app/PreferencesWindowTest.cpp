// The Preferences command through the program's own wiring: one window,
// brought forward by a second command, kept out of the Window menu.
#include "ShellFixture.h"

#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/menuMain.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "prefs/wndPreferences.h"
#include "support/WaitFor.h"
#include "ui/controls/edit/PopupMenuVLX.h"
#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/NSToolbarVLX.h"
#include "ui/toolbar/wndCustomizeToolbar.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>

namespace {

// Drives the Preferences command through the router and main menu the program installs.
// Preferences are loaded so that the window can read and store its pane and screen.
class PreferencesWindowTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        InstallProgramServices();
        CorePreferences::Load();
    }

    // Keeps only wndPreferences windows that are not marked bClosedForSure, so a window that is
    // closing but still listed does not count as open.
    static QList<wndPreferences*> OpenPreferencesWindows()
    {
        QList<wndPreferences*> found;
        for (WindowVLX* window : WindowListVLX::Windows()) {
            if (auto* preferences = qobject_cast<wndPreferences*>(window); preferences && !window->bClosedForSure)
                found.append(preferences);
        }
        return found;
    }

    // The enabling pass runs first, so the item's enabled state matches the current windows before
    // it is asserted and triggered.
    static void ChoosePreferences()
    {
        ProgramEntry::Router()->RunEnablingPass();
        QAction* item = menuMain::Get()->Item(MenuCommandVLX::EditPreferences);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
};

TEST_F(PreferencesWindowTest, TheCommandOpensOneWindowAndBringsItForward)
{
    // Two screens, the first with an available area smaller than its full area. They are installed
    // through the services record before the command runs, so the new window sees them.
    services.System.Window.Screens = QList<WindowMetricsVLX::ScreenVLX>{
        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
        {QRect(1920, 0, 1280, 800), QRect(1920, 0, 1280, 800)},
    };
    Composition::Install(services);
    ChoosePreferences();
    QList<wndPreferences*> windows = OpenPreferencesWindows();
    ASSERT_EQ(windows.size(), 1);
    wndPreferences* window = windows.first();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("General"));
    EXPECT_FALSE(window->IncludeInWindowMenu);
    // The screens listed are those of the window layer, which games are placed by.
    EXPECT_EQ(window->popGameScreen()->count(), 2);
    // Choosing the second entry is stored at once as the number 1 under GameScreen.
    window->popGameScreen()->setCurrentIndex(1);
    EXPECT_EQ(CorePreferences::GetPrefsNumberValue(PreferenceKeys::GameScreen), 1.0);

    // A second choice must bring the same window forward rather than make another one, and it must
    // keep the screen chosen above.
    ChoosePreferences();
    EXPECT_EQ(OpenPreferencesWindows(), QList<wndPreferences*>{window});
    EXPECT_EQ(window->popGameScreen()->currentIndex(), 1);
}

TEST_F(PreferencesWindowTest, ItsToolbarOffersNoCustomisation)
{
    ChoosePreferences();
    ASSERT_EQ(OpenPreferencesWindows().size(), 1);
    wndPreferences* window = OpenPreferencesWindows().first();
    // Makes the Preferences window active, so the enabling pass judges the toolbar commands
    // against it: Hide/Show stays available and Customize does not.
    QApplication::setActiveWindow(window);
    ProgramEntry::Router()->RunEnablingPass();
    EXPECT_FALSE(menuMain::Get()->Item(MenuCommandVLX::ViewCustomizeToolbar)->isEnabled());
    EXPECT_TRUE(menuMain::Get()->Item(MenuCommandVLX::ViewHideShowToolbar)->isEnabled());
    EXPECT_FALSE(window->xToolbar()->IsCustomizable());
    // Routing the command directly and asking for the sheet directly must both leave no
    // customization sheet among the window's children.
    ProgramEntry::Router()->Route(MenuCommandVLX::ViewCustomizeToolbar, 0);
    window->xToolbar()->ShowCustomizationSheet();
    EXPECT_EQ(window->findChild<wndCustomizeToolbar*>(), nullptr);

    // A right click on the toolbar opens no menu (the window's own would
    // offer an unlabelled item that hides the toolbar). A menu that did open
    // is recorded and closed by the check that its loop runs.
    QToolBar* bar = window->xToolbar()->xMacToolbar.data();
    ASSERT_NE(bar, nullptr);
    bool checked = false;
    QString opened;
    // Queued with zero delay before the event is sent. If sendEvent opens a menu, the menu's own
    // event loop runs this lambda; otherwise the wait below runs it.
    QTimer::singleShot(0, window, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = popup->metaObject()->className();
            popup->close();
        }
        checked = true;
    });
    const QPoint at = bar->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &click);
    // Waits until the lambda has run, whichever loop ran it.
    CANTRELO_WAIT_TRUE(checked);
    EXPECT_TRUE(opened.isEmpty()) << "a " << opened.toStdString() << " opened";
    // The toolbar must still be shown, so nothing hid it.
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(PreferencesWindowTest, AStoredDebugPaneOpensOnlyWithItsToolbarItem)
{
    // Index 2 is the Debug pane, as the final expectation of this test shows.
    QVariantMap placement{{QStringLiteral("LastPanel"), 2.0}};
    CorePreferences::SetPrefsDictionaryValue(PreferenceKeys::WindowPreferences, placement);
    ChoosePreferences();
    ASSERT_EQ(OpenPreferencesWindows().size(), 1);
    // Without the Debug item, the nearest pane below it.
    EXPECT_EQ(OpenPreferencesWindows().first()->windowTitle(), QStringLiteral("Software Update"));
    // Closing everything lets the next choice make a new window that reads the stored placement
    // again.
    CloseAllWindows();

    CorePreferences::SetPrefsValue(PreferenceKeys::ShowDebugMenu, true, false);
    // The placement is written again before the second choice, so this half does not depend on
    // what the first window left stored.
    CorePreferences::SetPrefsDictionaryValue(PreferenceKeys::WindowPreferences, placement);
    ChoosePreferences();
    ASSERT_EQ(OpenPreferencesWindows().size(), 1);
    wndPreferences* window = OpenPreferencesWindows().first();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Debug"));
    EXPECT_EQ(window->panMain()->currentIndex(), int(wndPreferences::Debug));
}

} // namespace
