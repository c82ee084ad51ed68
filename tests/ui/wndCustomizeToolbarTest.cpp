// The toolbar customisation sheet over a toolbar like the trivia-set
// editor's: the buttons, drags, display choices, Done, and the configuration
// kept under the toolbar's identifier for the next window.
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/PreferencesTestScope.h"
#include "support/WaitFor.h"
#include "ui/toolbar/CrossToolbarVLX.h"
#include "ui/toolbar/NSToolbarItemVLX.h"
#include "ui/toolbar/NSToolbarVLX.h"
#include "ui/toolbar/ToolbarConfigurationVLX.h"
#include "ui/toolbar/ToolbarItemListVLX.h"
#include "ui/toolbar/wndCustomizeToolbar.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The identifier the toolbar shows for a fixed space. The tests expect a spacer record of style 1
// to appear under this identifier.
const QString kSpaceItem(ToolbarConfigurationVLX::SpaceItemIdentifier);
// The identifier the toolbar shows for a flexible space. The tests expect a spacer record of style
// 6 to appear under this identifier.
const QString kFlexibleItem(ToolbarConfigurationVLX::FlexibleSpaceItemIdentifier);
// The preference key for this toolbar's stored configuration. It is the prefix followed by the
// same identifier that ToolbarWindow passes to CreateToolbar, so every window built here reads and
// writes the one entry.
const QString kKey = QString(PreferenceKeys::ToolbarConfigurationPrefix) + "wndTriviaEditor.R1";

// Builds a button record whose label is the identifier without its first three characters, so
// "btnSave" is labelled "Save", as the sheet's labels are expected to read.
CrossToolbarItemVLX ToolbarButton(const QString& id)
{
    return CrossToolbarItemVLX(id, id.mid(3), QVariant(), nullptr, 0, true, false);
}

// Builds a record with no identifier or label, which the toolbar is expected to show as a space of
// the given style.
CrossToolbarItemVLX ToolbarSpacer(int style)
{
    return CrossToolbarItemVLX(QString(), QString(), QVariant(), nullptr, style, true, false);
}

// What a freshly built ToolbarWindow is expected to show: the seven records of the constructor, in
// order, with spacers turned into their identifiers. The space identifier appears twice.
const QStringList kDefaults{
    "btnSave", kSpaceItem, "btnDeleteSet", kFlexibleItem, "btnSyncWithServer", kSpaceItem, "btnDownloadSongs"};

// A window with the editor's toolbar records, customisable and autosaving
// unless asked otherwise.
struct ToolbarWindow
{
    // The flag goes to two parameters of CreateToolbar. The tests treat false as a toolbar that
    // offers no sheet and neither reads nor writes the stored configuration.
    explicit ToolbarWindow(bool customisable = true)
    {
        const QList<CrossToolbarItemVLX> items{ToolbarButton("btnSave"), ToolbarSpacer(1),
            ToolbarButton("btnDeleteSet"), ToolbarSpacer(6), ToolbarButton("btnSyncWithServer"), ToolbarSpacer(1),
            ToolbarButton("btnDownloadSongs")};
        // The identifier given here is the one kKey is built from, so a later window with the same
        // identifier finds what an earlier one kept.
        toolbar->CreateToolbar(nullptr, "wndTriviaEditor.R1", customisable, customisable, 1, 1, true, &items);
        // The lambda holds this, so the struct must stay where it was built. Using window as the
        // context object ends the connection when the window is destroyed.
        QObject::connect(toolbar, &CrossToolbarVLX::Action, &window,
            [this](const CrossToolbarItemVLX& item) { pressed.append(item.Identifier); });
        window.resize(700, 300);
        window.show();
    }

    QStringList Shown() const { return toolbar->xMacToolbar->ItemIdentifiers(); }
    // Null until ShowCustomizationSheet has made a sheet, and again once the sheet is deleted.
    wndCustomizeToolbar* Sheet() const { return window.findChild<wndCustomizeToolbar*>(); }
    // Clicks the tool button that shows the item.
    void Click(const QString& identifier) const
    {
        // widgetForAction maps the item's action to the button that shows it. The ASSERT only
        // leaves this function, so the caller's test goes on after a failure.
        auto* button =
            qobject_cast<QToolButton*>(toolbar->xMacToolbar->widgetForAction(toolbar->GetToolbarItemMac(identifier)));
        ASSERT_NE(button, nullptr) << identifier.toStdString();
        button->click();
    }

    WindowVLX window;
    // window is declared first, so it is fully constructed before the toolbar is created with its
    // address.
    CrossToolbarVLX* toolbar = new CrossToolbarVLX(&window);
    QStringList pressed;
};

// Looks the button up by object name. The result is null for an unknown name, and callers use it
// without checking.
QPushButton* SheetButton(const wndCustomizeToolbar& sheet, const char* name)
{
    return sheet.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Drops what a drag of the row of one list carries onto another list, before
// the entry at the position (its count for the end).
void Drop(ToolbarItemListVLX& from, int row, ToolbarItemListVLX& onto, int position)
{
    // The test takes the returned data and deletes it when Drop returns, after both events have
    // used it.
    std::unique_ptr<QMimeData> data(from.MimeDataForRow(row));
    ASSERT_NE(data, nullptr);
    // This middle-left point is used only when the target list is empty.
    QPoint at(2, onto.viewport()->height() / 2);
    // One pixel inside the top-left of the entry at the position lands the drop before that entry.
    // For the end (position equal to count), the point sits one pixel inside the top-right of the
    // last entry. For example, position 7 on a seven-entry list takes the second branch.
    if (position < onto.count())
        at = onto.visualItemRect(onto.item(position)).topLeft() + QPoint(1, 1);
    else if (onto.count() > 0)
        at = onto.visualItemRect(onto.item(onto.count() - 1)).topRight() + QPoint(-1, 1);
    // The drop is sent only after the enter event has been accepted. The ASSERT stops here
    // otherwise, so a rejected drag never reaches the drop.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto.viewport(), &drop);
    // If the view reported a move, a real drag started from it would also delete the source row
    // after the sheet had already placed the item.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "the view never removes the dragged entry";
}

class wndCustomizeToolbarTest : public ::testing::Test
{
protected:
    // Runs after the fixture's members, including scope, are constructed; scope is destroyed after
    // the test.
    void SetUp() override { CorePreferences::Load(); }

    PreferencesTestScope scope;
};

TEST_F(wndCustomizeToolbarTest, TheSheetShowsTheAllowedItemsAndTheDefaultSetOnItsWindow)
{
    ToolbarWindow host;
    host.toolbar->ShowCustomizationSheet();
    // The second call checks that asking again does not make a second sheet.
    host.toolbar->ShowCustomizationSheet();
    ASSERT_EQ(host.window.findChildren<wndCustomizeToolbar*>().size(), 1) << "one sheet per toolbar";
    wndCustomizeToolbar* sheet = host.Sheet();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), &host.window);

    QStringList allowed;
    QStringList labels;
    for (int row = 0; row < sheet->AllowedItemsList()->count(); ++row) {
        allowed.append(sheet->AllowedItemsList()->IdentifierAt(row));
        labels.append(sheet->AllowedItemsList()->item(row)->text());
    }
    // The allowed list keeps each identifier once, in order of first appearance. The space that
    // the records hold twice therefore appears once, which gives six entries against the toolbar's
    // seven.
    EXPECT_EQ(allowed,
        QStringList({"btnSave", kSpaceItem, "btnDeleteSet", kFlexibleItem, "btnSyncWithServer", "btnDownloadSongs"}));
    EXPECT_EQ(labels, QStringList({"Save", "Space", "DeleteSet", "Flexible Space", "SyncWithServer", "DownloadSongs"}));
    EXPECT_EQ(sheet->DefaultSetList()->count(), 7);
    EXPECT_EQ(sheet->ToolbarList()->count(), 7);
    EXPECT_FALSE(SheetButton(*sheet, "btnRemove")->isEnabled()) << "nothing chosen";
    // Disabled because the shown items equal kDefaults.
    EXPECT_FALSE(SheetButton(*sheet, "btnUseDefaultSet")->isEnabled()) << "the toolbar shows the default set";

    ToolbarWindow fixed(false);
    fixed.toolbar->ShowCustomizationSheet();
    EXPECT_EQ(fixed.Sheet(), nullptr) << "a toolbar that does not allow customisation offers no sheet";
}

// The rows of the sheet stand one below the other, whole, on each screen of
// the test platform.
TEST_F(wndCustomizeToolbarTest, TheSheetsRowsNeitherOverlapNorCutAtEachScale)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        ToolbarWindow host;
        // Hiding and moving before showing places the window on this screen, so the sheet opens at
        // that screen's pixel ratio.
        host.window.hide();
        host.window.move(screen->availableGeometry().topLeft() + QPoint(40, 60));
        host.window.show();
        host.toolbar->ShowCustomizationSheet();
        wndCustomizeToolbar* sheet = host.Sheet();
        ASSERT_NE(sheet, nullptr);
        SCOPED_TRACE(testing::Message() << "scale " << sheet->windowHandle()->devicePixelRatio());
        const auto inSheet = [sheet](const QWidget* w) { return QRect(w->mapTo(sheet, QPoint()), w->size()); };
        const QRect toolbarRow = inSheet(sheet->ToolbarList());
        const QRect buttons = inSheet(SheetButton(*sheet, "btnAdd"));
        const QRect allowed = inSheet(sheet->AllowedItemsList());
        const QRect defaults = inSheet(sheet->DefaultSetList());
        const QRect done = inSheet(SheetButton(*sheet, "btnDone"));
        // QRect::bottom() is the last pixel row, top plus height minus one. For example, a row at
        // y=10 with height 20 ends at 29, so the next row must start at 30 or below it. Strict
        // comparisons therefore forbid even one shared pixel row.
        EXPECT_LT(toolbarRow.bottom(), buttons.top());
        EXPECT_LT(buttons.bottom(), allowed.top());
        EXPECT_LT(allowed.bottom(), defaults.top());
        EXPECT_LT(defaults.bottom(), done.top());
        // done is mapped into the sheet's coordinates and compared with the central widget's
        // height.
        EXPECT_LE(done.bottom(), sheet->centralWidget()->height()) << "the bottom row is whole";
        // Not squeezed to its minimum, at which the rows overlap (seen where
        // the screen is small, as a laptop's at scale 2).
        EXPECT_EQ(sheet->size(), sheet->sizeHint());
    }
}

TEST_F(wndCustomizeToolbarTest, ButtonsAddRemoveAndMoveItemsAndTheActionsStillWork)
{
    ToolbarWindow host;
    host.toolbar->ShowCustomizationSheet();
    wndCustomizeToolbar* sheet = host.Sheet();
    ASSERT_NE(sheet, nullptr);

    // The trace starts from kDefaults: Save, Space, DeleteSet, Flexible, Sync, Space, Download.
    sheet->ToolbarList()->setCurrentRow(0);
    EXPECT_FALSE(SheetButton(*sheet, "btnMoveLeft")->isEnabled());
    SheetButton(*sheet, "btnRemove")->click();
    EXPECT_EQ(host.Shown(), kDefaults.mid(1));
    // Removing row 0 leaves the old row 1, the space, at row 0.
    EXPECT_EQ(sheet->ToolbarList()->currentRow(), 0) << "the next item is chosen";

    sheet->AllowedItemsList()->setCurrentRow(2); // Delete Set, already shown
    // An item already on the toolbar cannot be added again.
    EXPECT_FALSE(SheetButton(*sheet, "btnAdd")->isEnabled());
    sheet->AllowedItemsList()->setCurrentRow(0); // Save
    // Adding inserts after the chosen toolbar row. With row 1 (DeleteSet) chosen, Save lands at
    // row 2 and becomes the current row.
    sheet->ToolbarList()->setCurrentRow(1);
    SheetButton(*sheet, "btnAdd")->click();
    EXPECT_EQ(host.Shown(),
        QStringList({kSpaceItem, "btnDeleteSet", "btnSave", kFlexibleItem, "btnSyncWithServer", kSpaceItem,
            "btnDownloadSongs"}));
    EXPECT_EQ(sheet->ToolbarList()->currentRow(), 2);

    // Two moves take Save from row 2 to row 0, the first position, where moving left is disabled.
    SheetButton(*sheet, "btnMoveLeft")->click();
    SheetButton(*sheet, "btnMoveLeft")->click();
    EXPECT_EQ(host.Shown().first(), "btnSave");
    EXPECT_FALSE(SheetButton(*sheet, "btnMoveLeft")->isEnabled());
    sheet->ToolbarList()->setCurrentRow(6);
    EXPECT_FALSE(SheetButton(*sheet, "btnMoveRight")->isEnabled());
    sheet->ToolbarList()->setCurrentRow(5);
    // Row 5 is the second space; moving it right swaps it with Download Songs, the last item.
    SheetButton(*sheet, "btnMoveRight")->click();
    EXPECT_EQ(host.Shown(),
        QStringList({"btnSave", kSpaceItem, "btnDeleteSet", kFlexibleItem, "btnSyncWithServer", "btnDownloadSongs",
            kSpaceItem}));

    // Allowed row 3 is the flexible space. Unlike buttons, it is accepted although it is already
    // shown, and it is inserted after row 0.
    sheet->AllowedItemsList()->setCurrentRow(3); // a flexible space may stand twice
    sheet->ToolbarList()->setCurrentRow(0);
    SheetButton(*sheet, "btnAdd")->click();
    EXPECT_EQ(host.Shown().mid(0, 2), QStringList({"btnSave", kFlexibleItem}));
    EXPECT_EQ(host.Shown().count(kFlexibleItem), 2);

    // The rearranged toolbar still emits Action with each button's identifier.
    host.Click("btnDownloadSongs");
    host.Click("btnSave");
    EXPECT_EQ(host.pressed, QStringList({"btnDownloadSongs", "btnSave"}));

    SheetButton(*sheet, "btnUseDefaultSet")->click();
    EXPECT_EQ(host.Shown(), kDefaults);
    // The records keep both spaces and their order, unlike the sheet's allowed list.
    EXPECT_EQ(host.toolbar->xMacToolbar->toolbarAllowedItemIdentifiers(), kDefaults) << "the records stay as given";
}

TEST_F(wndCustomizeToolbarTest, DragsOntoAlongAndOffTheToolbar)
{
    ToolbarWindow host;
    host.toolbar->ShowCustomizationSheet();
    wndCustomizeToolbar* sheet = host.Sheet();
    ASSERT_NE(sheet, nullptr);
    ToolbarItemListVLX& bar = *sheet->ToolbarList();
    ToolbarItemListVLX& allowed = *sheet->AllowedItemsList();

    // Dropping a toolbar entry onto the allowed list removes it from the toolbar. The position
    // given does not matter here.
    Drop(bar, 0, allowed, 0); // Save off the toolbar
    EXPECT_EQ(host.Shown(), kDefaults.mid(1));
    // After the removal the toolbar has six entries, and position 5 is Download Songs, so Save
    // lands just before it.
    Drop(allowed, 0, bar, 5); // Save back, before the last item
    EXPECT_EQ(host.Shown(),
        QStringList({kSpaceItem, "btnDeleteSet", kFlexibleItem, "btnSyncWithServer", kSpaceItem, "btnSave",
            "btnDownloadSongs"}));
    // The enter event is still accepted, since Drop asserts it, but a button already shown is not
    // added twice.
    Drop(allowed, 0, bar, 0); // Save is shown already: nothing
    EXPECT_EQ(host.Shown().count("btnSave"), 1);
    Drop(bar, 6, bar, 0); // Download Songs along to the start
    EXPECT_EQ(host.Shown(),
        QStringList({"btnDownloadSongs", kSpaceItem, "btnDeleteSet", kFlexibleItem, "btnSyncWithServer", kSpaceItem,
            "btnSave"}));
    // Position 7 equals the count, so Drop aims past the last entry and Download Songs moves to
    // the end.
    Drop(bar, 0, bar, 7); // and to the end
    EXPECT_EQ(host.Shown().last(), "btnDownloadSongs");

    // A position from another sheet's toolbar row names nothing here.
    ToolbarWindow other;
    other.toolbar->ShowCustomizationSheet();
    // A row of another sheet's toolbar list. The allowed list of this sheet refuses it on
    // entering, so no drop follows.
    std::unique_ptr<QMimeData> foreign(other.Sheet()->ToolbarList()->MimeDataForRow(0));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, foreign.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(allowed.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    // Wherever it lands, the dragged default set replaces every shown item.
    Drop(*sheet->DefaultSetList(), 0, bar, 3);
    EXPECT_EQ(host.Shown(), kDefaults) << "the default set replaces the items";
}

TEST_F(wndCustomizeToolbarTest, DoneKeepsTheConfigurationForTheNextWindow)
{
    {
        ToolbarWindow host;
        host.toolbar->ShowCustomizationSheet();
        // QPointer turns null when the sheet is deleted, which the wait at the end of the block
        // relies on.
        QPointer<wndCustomizeToolbar> sheet = host.Sheet();
        ASSERT_TRUE(sheet);
        auto* show = sheet->findChild<QComboBox*>("popShow");
        EXPECT_EQ(show->currentText(), "Icon and Text");
        show->setCurrentIndex(show->findText("Text Only"));
        // setCurrentIndex emits only currentIndexChanged. The sheet's reaction is expected on
        // activated, the signal a user's choice raises, so it is emitted by hand.
        Q_EMIT show->activated(show->currentIndex());
        sheet->findChild<QCheckBox*>("chkSmallSize")->setChecked(true);
        // The choices reach the toolbar at once, before Done is clicked.
        EXPECT_EQ(host.toolbar->ViewMode(), 3);
        EXPECT_EQ(host.toolbar->ViewSize(), 2);
        EXPECT_EQ(host.toolbar->xMacToolbar->toolButtonStyle(), Qt::ToolButtonTextOnly);
        // Row 2 of the default set is DeleteSet, the item missing from the kept list below.
        sheet->ToolbarList()->setCurrentRow(2);
        SheetButton(*sheet, "btnRemove")->click();
        SheetButton(*sheet, "btnDone")->click();
        // Polls until the sheet has been deleted, because Done is not expected to delete it within
        // the click.
        CANTRELO_WAIT_TRUE(sheet.isNull());
    }

    ToolbarWindow next;
    const QStringList kept{"btnSave", kSpaceItem, kFlexibleItem, "btnSyncWithServer", kSpaceItem, "btnDownloadSongs"};
    EXPECT_EQ(next.Shown(), kept);
    EXPECT_EQ(next.toolbar->ViewMode(), 3);
    EXPECT_EQ(next.toolbar->ViewSize(), 2);
    next.Click("btnSyncWithServer");
    EXPECT_EQ(next.pressed, QStringList{"btnSyncWithServer"});

    // An item that no record names is dropped when the window opens.
    QVariantMap stored = *CorePreferences::GetPrefsDictionaryValue(kKey);
    QVariantList items = stored.value("Items").toList();
    // btnPrint matches none of the records ToolbarWindow creates.
    items.prepend(QVariantMap{{"Identifier", "btnPrint"}});
    stored.insert("Items", items);
    CorePreferences::SetPrefsDictionaryValue(kKey, stored);
    ToolbarWindow later;
    EXPECT_EQ(later.Shown(), kept);

    // A toolbar that does not autosave neither reads nor writes it.
    ToolbarWindow fixed(false);
    // Shows the records' order although a configuration is stored under the same key.
    EXPECT_EQ(fixed.Shown(), kDefaults);
    fixed.toolbar->SetViewMode(2);
    // The stored mode stays at the value the first window kept, which matches the ViewMode
    // expected for the next window.
    EXPECT_EQ(CorePreferences::GetPrefsDictionaryValue(kKey)->value("DisplayMode").toInt(), 3);
}

} // namespace
