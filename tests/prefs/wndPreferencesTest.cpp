// The Preferences window: toolbar, pane switching with its resize, and the
// stored placement.
#include "PreferencesFixture.h"

#include "core/PreferenceKeys.h"
#include "core/WindowPrefs.h"
#include "online/ccSoftwareUpdate.h"
#include "prefs/ccDebugSettings.h"
#include "prefs/wndPreferences.h"
#include "support/WaitFor.h"
#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/NSToolbarVLX.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace {

// Collects the toolbar items' identifiers in toolbar order, so a test can compare the whole list
// at once, including whether btnDebug is there.
QStringList ItemIdentifiers(const wndPreferences& window)
{
    QStringList identifiers;
    for (const CrossToolbarItemVLX& item : window.xToolbar()->xItems)
        identifiers.append(item.Identifier);
    return identifiers;
}

// Height of the stacked pane area alone. The tests compare it with each pane's own height, apart
// from the toolbar above it.
int ContentHeight(const wndPreferences& window)
{
    return window.panMain()->height();
}

// Adds a way to open the window on a remembered pane, as a reopened window would, and a switch for
// the debug menu preference.
class wndPreferencesTest : public PreferencesFixture
{
protected:
    wndPreferences* OpenWindow()
    {
        wndPreferences* window = NewWindow();
        // Opens on lastPane only when the last shown pane index is at least that large. For
        // example, lastPane 2 while only General and Software Update are shown (last index 1)
        // falls back to 0, General. With false the pane changes at once, without the blank-page
        // step.
        window->ChangeTitle(window->ShownPanes().last() >= lastPane ? lastPane : 0, false);
        window->Show(true);
        return window;
    }

    // The Debug toolbar item depends on this preference, so tests set it before OpenWindow builds
    // the window.
    void SetDebugging(bool on) { CorePreferences::SetPrefsValue(PreferenceKeys::ShowDebugMenu, on, false); }

    // Pane index that OpenWindow asks for; 0 is General. A test sets it from a stored LastPanel to
    // open the window as a reopened one would.
    int lastPane = 0;
};

TEST_F(wndPreferencesTest, AFreshWindowOpensOnGeneralWithoutTheDebugItem)
{
    wndPreferences* window = OpenWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("General"));
    EXPECT_EQ(
        ItemIdentifiers(*window), (QStringList{QStringLiteral("btnGeneral"), QStringLiteral("btnSoftwareUpdate")}));
    EXPECT_EQ(window->xToolbar()->xMacToolbar->selectedItemIdentifier(), QStringLiteral("btnGeneral"));
    EXPECT_EQ(window->xToolbar()->ViewMode(), 1);
    EXPECT_EQ(window->xToolbar()->ViewSize(), 1);
    EXPECT_TRUE(window->xToolbar()->Visible());
    EXPECT_EQ(window->panMain()->currentIndex(), int(wndPreferences::General));
    // General's pane area is 481 by 290. The window takes that width, and its height is 290 plus
    // the toolbar's height.
    EXPECT_EQ(ContentHeight(*window), 290);
    EXPECT_EQ(window->panMain()->width(), 481);
    // The window holds the toolbar above a pane of exactly that size.
    CANTRELO_WAIT_EQ(window->height(), 290 + window->xToolbar()->xMacToolbar->height());
    EXPECT_EQ(window->width(), 481);
    // The window stays out of the Window menu and cannot be minimised, maximised or resized by the
    // user.
    EXPECT_FALSE(window->IncludeInWindowMenu);
    EXPECT_FALSE(window->HasMinimizeBoxVLX());
    EXPECT_FALSE(window->HasMaximizeBoxVLX());
    EXPECT_FALSE(window->ResizeableVLX());
}

TEST_F(wndPreferencesTest, PickingAPaneResizesThroughTheBlankPageThenShowsIt)
{
    SetDebugging(true);
    wndPreferences* window = OpenWindow();
    EXPECT_EQ(ItemIdentifiers(*window),
        (QStringList{QStringLiteral("btnGeneral"), QStringLiteral("btnSoftwareUpdate"), QStringLiteral("btnDebug")}));

    // With true the switch is animated. The title and the selected item change now, while the
    // stack shows BlankPage until the frame has resized.
    window->ChangeTitle(wndPreferences::Debug, true);
    // Title and selection change before the frame does.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Debug"));
    EXPECT_EQ(window->xToolbar()->xMacToolbar->selectedItemIdentifier(), QStringLiteral("btnDebug"));
    EXPECT_EQ(window->panMain()->currentIndex(), wndPreferences::BlankPage);
    // Once the resize ends, Debug replaces the blank page and the pane area is exactly
    // ccDebugSettings::PanelHeight tall.
    CANTRELO_WAIT_EQ(window->panMain()->currentIndex(), int(wndPreferences::Debug));
    EXPECT_EQ(ContentHeight(*window), ccDebugSettings::PanelHeight);
    CANTRELO_WAIT_EQ(window->height(), ccDebugSettings::PanelHeight + window->xToolbar()->xMacToolbar->height());

    // The pane already showing: no resize, no page change.
    window->ChangeTitle(wndPreferences::Debug, true);
    EXPECT_EQ(window->panMain()->currentIndex(), int(wndPreferences::Debug));

    // Switching back to General brings the pane area back to General's 290.
    window->ChangeTitle(wndPreferences::General, true);
    CANTRELO_WAIT_EQ(window->panMain()->currentIndex(), int(wndPreferences::General));
    EXPECT_EQ(ContentHeight(*window), 290);

    // The Software Update pane, 215 high.
    window->ChangeTitle(wndPreferences::SoftwareUpdate, true);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Software Update"));
    CANTRELO_WAIT_EQ(window->panMain()->currentIndex(), int(wndPreferences::SoftwareUpdate));
    EXPECT_EQ(ContentHeight(*window), 215);
    // The pane widget itself is sized to the area, not just the stack holding it.
    EXPECT_EQ(window->ccSoftwareUpdate1()->height(), 215);
}

// A failed check's reason beneath its outcome makes the Software Update
// pane, and the window with it, taller while it shows; on any other pane the
// window keeps its size until the Software Update pane is picked.
TEST_F(wndPreferencesTest, TheSoftwareUpdatePaneGrowsForAReasonAndTheWindowFollows)
{
    wndPreferences* window = OpenWindow();
    ccSoftwareUpdate* pane = window->ccSoftwareUpdate1();
    const QString failed =
        QStringLiteral("Error: ProtocolError (Code 113)\nThe secure connection to the server failed: "
                       "The certificate is self-signed, and untrusted");
    // A failed outcome with no date arrives while General is showing; General's pane area must not
    // change because of it.
    pane->ShowCheckEnded(failed, QString());
    EXPECT_EQ(ContentHeight(*window), 290) << "the General pane stays as it is";

    window->ChangeTitle(wndPreferences::SoftwareUpdate, false);
    // The grown height is measured rather than fixed, because it depends on how the reason's text
    // is laid out. The last-checked label must still fit within it.
    const int grown = ContentHeight(*window);
    EXPECT_GT(grown, ccSoftwareUpdate::PanelHeight);
    EXPECT_LE(pane->lblLastChecked()->geometry().bottom(), grown);
    CANTRELO_WAIT_EQ(window->height(), grown + window->xToolbar()->xMacToolbar->height());

    // A success with a date shrinks the pane back to PanelHeight, and the window shrinks with it.
    pane->ShowCheckEnded(QStringLiteral("No new software updates were available."), QStringLiteral("today"));
    EXPECT_EQ(ContentHeight(*window), ccSoftwareUpdate::PanelHeight);
    CANTRELO_WAIT_EQ(window->height(), ccSoftwareUpdate::PanelHeight + window->xToolbar()->xMacToolbar->height());
    // The same failure again gives the same grown height, so the growth follows only from the text
    // shown.
    pane->ShowCheckEnded(failed, QString());
    EXPECT_EQ(ContentHeight(*window), grown);
}

TEST_F(wndPreferencesTest, ClosingStoresThePaneAndTheToolbarComesBackVisible)
{
    SetDebugging(true);
    wndPreferences* window = OpenWindow();
    window->ChangeTitle(wndPreferences::Debug, false);
    // Hiding the toolbar leaves the pane at Debug's height, and the window shrinks to the pane
    // alone.
    EXPECT_TRUE(window->HandleMenuCommandVLX(MenuCommandVLX::ViewHideShowToolbar) == false);
    EXPECT_FALSE(window->xToolbar()->Visible());
    // The content keeps its height without the toolbar.
    EXPECT_EQ(ContentHeight(*window), ccDebugSettings::PanelHeight);
    CANTRELO_WAIT_EQ(window->height(), ccDebugSettings::PanelHeight);
    window->close();
    // close() only schedules deletion. Delivering the deferred deletions destroys the window
    // before its stored placement is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const WindowPrefs stored = CorePreferences::GetPrefsWindowValue(PreferenceKeys::WindowPreferences);
    // Debug is pane 2, and the hidden toolbar is stored alongside it.
    EXPECT_EQ(stored.LastPanel, 2);
    EXPECT_FALSE(stored.ToolbarVisible);

    // Reopens on the stored pane, as the Preferences command would. The toolbar shows again even
    // though it was stored hidden.
    lastPane = stored.LastPanel;
    wndPreferences* reopened = OpenWindow();
    EXPECT_EQ(reopened->windowTitle(), QStringLiteral("Debug"));
    EXPECT_TRUE(reopened->xToolbar()->Visible());
    reopened->ChangeTitle(wndPreferences::General, false);
    reopened->close();
    // Closed on General, no pane is stored.
    const QVariantMap record = Stored(PreferenceKeys::WindowPreferences).toMap();
    EXPECT_FALSE(record.contains(QStringLiteral("LastPanel")));
}

TEST_F(wndPreferencesTest, ClosedWhileResizingItStoresThePaneItWasGoingTo)
{
    SetDebugging(true);
    // A QPointer becomes null once the window is deleted, so nothing dangles after the deferred
    // deletion.
    QPointer<wndPreferences> window = OpenWindow();
    window->ChangeTitle(wndPreferences::Debug, true);
    // Still on the blank page, so the close lands in the middle of the resize. What gets stored is
    // the target pane, 2, not the blank page.
    ASSERT_EQ(window->panMain()->currentIndex(), wndPreferences::BlankPage);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CorePreferences::GetPrefsWindowValue(PreferenceKeys::WindowPreferences).LastPanel, 2);
}

} // namespace
