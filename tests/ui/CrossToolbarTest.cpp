/*
 * Checks CrossToolbarVLX, which builds an NSToolbarVLX from a list of CrossToolbarItemVLX records,
 * answers queries by identifier, and turns presses into an Action signal or a drop-down menu. It
 * also checks the toolbar state it leaves in window preferences. The fixture records the caption
 * of every Action in pressed. TearDown clears the popup runner that the drop-down test replaces.
 * In these expectations, styles 1 and 5 give fixed spaces, 6 a flexible space, 2 a selectable item
 * and 3 a drop-down.
 */
#include "UiTestPrinters.h"
#include "core/PreferencesTestScope.h"
#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/KelToolbarVLX.h"
#include "ui/toolbar/MenuPopupVLX.h"
#include "ui/toolbar/NSToolbarItemVLX.h"
#include "ui/toolbar/NSToolbarVLX.h"
#include "ui/windows/WindowPrefsVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

CrossToolbarItemVLX Button(const QString& id, int style = 0, bool enabled = true)
{
    // The caption is built from the id, so a caption in pressed shows which record fired.
    return CrossToolbarItemVLX(id, id + " caption", QVariant(), nullptr, style, enabled, false);
}

CrossToolbarItemVLX Spacer(int style)
{
    // A spacer has no identifier; its kind comes from the style alone.
    return CrossToolbarItemVLX(QString(), QString(), QVariant(), nullptr, style, true, false);
}

class CrossToolbarTest : public ::testing::Test
{
protected:
    WindowVLX window;
    // Members are built in declaration order, so window exists before the toolbar takes it as
    // parent, and the toolbar is destroyed with it.
    CrossToolbarVLX* toolbar = new CrossToolbarVLX(&window);
    QStringList pressed;

    void SetUp() override
    {
        QObject::connect(toolbar, &CrossToolbarVLX::Action, &window,
            [this](const CrossToolbarItemVLX& item) { pressed << item.Caption; });
    }

    // Later tests must not inherit a fake menu runner.
    void TearDown() override { MenuPopupVLX::SetRunner({}); }
};

TEST_F(CrossToolbarTest, BeforeCreationEverythingIsNeutral)
{
    EXPECT_FALSE(toolbar->Visible());
    EXPECT_FALSE(toolbar->IsCustomizable());
    EXPECT_EQ(toolbar->ViewMode(), 0);
    EXPECT_EQ(toolbar->ViewSize(), 0);
    EXPECT_EQ(toolbar->GetButtonCaption("btnSave"), QString());
    EXPECT_EQ(toolbar->GetToolbarItemMac("btnSave"), nullptr);
    // Before CreateToolbar, setters and presses are expected to do nothing and to emit nothing.
    toolbar->SetButtonEnabled("btnSave", false);
    toolbar->SetButtonPushed("btnSave", true);
    toolbar->ShowCustomizationSheet();
    toolbar->ButtonPressed("btnSave");
    EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(CrossToolbarTest, BuildsItemsInOrderAndAnswersByIdentifier)
{
    const QList<CrossToolbarItemVLX> items{Button("btnSave"), Spacer(1), Button("btnGeneral", 2), Spacer(5), Spacer(6)};
    QPointer<KelToolbarVLX> fallback = new KelToolbarVLX(&window);
    // The view mode 2 and view size 1 passed here are read back below as ViewMode and ViewSize.
    toolbar->CreateToolbar(fallback, "wndTriviaEditor.R1", true, true, 2, 1, true, &items);
    // The replaced fallback is expected to be deleted by deferred deletion, so posted deletes are
    // flushed before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fallback.isNull()) << "the fallback leaves the window";

    NSToolbarVLX* native = toolbar->xMacToolbar;
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(window.GetToolbarVLX(), native);
    EXPECT_EQ(native->identifier(), "wndTriviaEditor.R1");
    // The five records give five identifiers in their order; both spacers become the standard
    // space identifier and the style-6 spacer the flexible one.
    const QStringList expected{"btnSave", NSToolbarItemVLX::SpaceItemIdentifier, "btnGeneral",
        NSToolbarItemVLX::SpaceItemIdentifier, NSToolbarItemVLX::FlexibleSpaceItemIdentifier};
    EXPECT_EQ(native->toolbarAllowedItemIdentifiers(), expected);
    EXPECT_EQ(native->toolbarDefaultItemIdentifiers(), expected);
    // Only the style-2 record is selectable.
    EXPECT_EQ(native->toolbarSelectableItemIdentifiers(), QStringList{"btnGeneral"});
    EXPECT_EQ(toolbar->xItems.size(), 5);
    EXPECT_TRUE(toolbar->IsCustomizable());
    EXPECT_EQ(toolbar->ViewMode(), 2);
    EXPECT_EQ(toolbar->ViewSize(), 1);
    EXPECT_TRUE(toolbar->Visible());
    EXPECT_EQ(toolbar->GetButtonCaption("btnSave"), "btnSave caption");
    // Once the native toolbar is built, no fallback item answers for the id.
    EXPECT_EQ(toolbar->GetToolbarItemKel("btnSave"), nullptr);

    toolbar->GetToolbarItemMac("btnSave")->trigger();
    toolbar->ButtonPressed("nothing by that name");
    EXPECT_EQ(pressed, QStringList{"btnSave caption"}) << "a press that names no item is ignored";

    toolbar->SetButtonEnabled("btnSave", false);
    // Disabling shows both in validation and in the item's enabled state.
    EXPECT_FALSE(toolbar->GetToolbarItemMac("btnSave")->validate());
    EXPECT_FALSE(toolbar->GetToolbarItemMac("btnSave")->isEnabled());
    toolbar->SetButtonCaption("btnSave", "Save Now");
    EXPECT_EQ(toolbar->GetButtonCaption("btnSave"), "Save Now");
    EXPECT_EQ(toolbar->GetToolbarItemMac("btnSave")->paletteLabel(), "Save Now");
    toolbar->SetButtonPushed("btnGeneral", true);
    // Pushing a style-2 item makes it the native toolbar's selected item.
    EXPECT_EQ(native->selectedItemIdentifier(), "btnGeneral");
    toolbar->SetVisible(false);
    EXPECT_FALSE(toolbar->Visible());
}

TEST_F(CrossToolbarTest, DuplicateIdentifiersPressTheLaterRecord)
{
    QList<CrossToolbarItemVLX> items{Button("btnA"), Button("btnA")};
    items[1].Caption = "second";
    toolbar->CreateToolbar(nullptr, "w.R1", false, false, 0, 0, true, &items);
    // The native lookup finds the first item with that identifier, yet the press below reports the
    // caption of the later record.
    EXPECT_EQ(toolbar->xMacToolbar->itemForItemIdentifier("btnA"), toolbar->xMacToolbar->xItems.first());
    toolbar->ButtonPressed("btnA");
    EXPECT_EQ(pressed, QStringList{"second"});
}

// A style-3 press asks CreateMenuForItem to fill a menu and runs it through MenuPopupVLX. The
// chosen action goes to DropDownMenuActionRaised; a dismissed menu (null) emits nothing, and
// Action is never emitted.
TEST_F(CrossToolbarTest, DropDownItemsShowAMenuInsteadOfAnAction)
{
    const QList<CrossToolbarItemVLX> items{Button("btnMore", 3)};
    toolbar->CreateToolbar(nullptr, "w.R1", false, false, 0, 0, true, &items);
    QStringList chosen;
    QObject::connect(toolbar, &CrossToolbarVLX::CreateMenuForItem, &window,
        [](const CrossToolbarItemVLX&, QMenu*& menu) { menu->addAction("First"); });
    QObject::connect(toolbar, &CrossToolbarVLX::DropDownMenuActionRaised, &window,
        [&chosen](
            const CrossToolbarItemVLX& item, QAction* action) { chosen << item.Identifier + ":" + action->text(); });
    // Picks the first action in place of a user's choice, so no real popup is shown.
    MenuPopupVLX::SetRunner([](QMenu& menu, const QPoint&) { return menu.actions().value(0); });
    toolbar->ButtonPressed("btnMore");
    MenuPopupVLX::SetRunner([](QMenu&, const QPoint&) { return nullptr; });
    toolbar->ButtonPressed("btnMore");
    EXPECT_EQ(chosen, QStringList{"btnMore:First"});
    EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(CrossToolbarTest, FallbackButtonsReportThroughTheInterface)
{
    KelToolbarVLX fallback;
    fallback.ButtonInterface = toolbar;
    // Set directly, without CreateToolbar, so the fallback press can be matched to a record with a
    // caption.
    toolbar->xItems = {Button("btnSave")};
    CrossToolbarItemVLX toggle = Button("btnGeneral", 2);
    toggle.Pushed = true;
    fallback.AddItemVLX(toolbar, toolbar->xItems.first());
    fallback.AddItemVLX(toolbar, toggle);
    // Fallback buttons are found by object name, which is the item identifier.
    auto* save = fallback.findChild<QToolButton*>("btnSave");
    auto* general = fallback.findChild<QToolButton*>("btnGeneral");
    ASSERT_NE(save, nullptr);
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(general->isCheckable());
    // A style-2 record marked Pushed becomes a checkable, checked button.
    EXPECT_TRUE(general->isChecked());
    save->click();
    // The click reaches the toolbar through ButtonInterface and comes out as its Action signal.
    EXPECT_EQ(pressed, QStringList{"btnSave caption"});
}

TEST_F(CrossToolbarTest, WindowPlacementStoresTheToolbarState)
{
    // Keeps the preference writes of this test apart from any real preferences.
    PreferencesTestScope scope;
    CorePreferences::Load();
    window.setGeometry(200, 100, 500, 400);
    // Not built yet: 0, 0 and false are stored, not the read defaults.
    CorePreferences::SetPrefsValue("WindowPreferences", window, 1);
    WindowPrefs prefs = CorePreferences::GetPrefsWindowValue("WindowPreferences");
    // Geometry is stored as text, not numbers.
    EXPECT_EQ(prefs.Width, "500");
    EXPECT_EQ(prefs.Height, "400");
    EXPECT_EQ(prefs.Top, "100");
    EXPECT_EQ(prefs.Left, "200");
    EXPECT_EQ(prefs.ToolbarViewSize, 0);
    EXPECT_FALSE(prefs.ToolbarVisible);
    // The number passed to SetPrefsValue comes back as LastPanel.
    EXPECT_EQ(prefs.LastPanel, 1);

    const QList<CrossToolbarItemVLX> items{Button("btnGeneral", 2)};
    // Compared with the earlier test, false stands where true stood, and the stored visibility
    // below is false.
    toolbar->CreateToolbar(nullptr, "wndPreferences.R1", false, false, 3, 2, false, &items);
    CorePreferences::SetPrefsValue("WindowPreferences", window, 0);
    prefs = CorePreferences::GetPrefsWindowValue("WindowPreferences");
    EXPECT_EQ(prefs.ToolbarViewMode, 3);
    EXPECT_EQ(prefs.ToolbarViewSize, 2);
    EXPECT_FALSE(prefs.ToolbarVisible);
    EXPECT_EQ(prefs.LastPanel, 0);

    // A window with no cross toolbar stores 1, 1 and visible, unlike the unbuilt toolbar above,
    // which stored 0, 0 and false.
    WindowVLX plain;
    CorePreferences::SetPrefsValue("WindowPlain", plain, 0);
    prefs = CorePreferences::GetPrefsWindowValue("WindowPlain");
    EXPECT_EQ(prefs.ToolbarViewSize, 1);
    EXPECT_EQ(prefs.ToolbarViewMode, 1);
    EXPECT_TRUE(prefs.ToolbarVisible);
}

} // namespace
