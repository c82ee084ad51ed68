/*
 * Tests for how SidebarListbox chooses, moves and reports its selection. Header rows are never
 * kept selected, arrow keys and type-ahead search skip them, clicks on them are swallowed, and
 * drags only reorder inside the selected row's section. The type-ahead and long-press tests
 * advance a FakeClock in ticks, so the list's timing windows are crossed the same way on every
 * run. Further tests cover selection by tag, mapping x positions to columns, editing a cell on
 * double click, and the text a row drag puts into its mime data.
 */
#include "SidebarListboxProbe.h"

#include "core/PictureVLX.h"
#include "support/FakeClock.h"
#include "ui/controls/drawn/SidebarListboxDelegate.h"

#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>

#include <gtest/gtest.h>

namespace {

// One tick is a sixtieth of a million clock units; every delay in these tests is given as a count
// of ticks.
constexpr double kTick = 1'000'000.0 / 60.0;

// Header "Fruit", Apple, Banana, Berry, header "Beverages", Beer, Cider.
void FillSections(SidebarListbox& list)
{
    // Rows 0 and 4 are headers. Beer and Cider share the tag "beer", so a lookup by tag has to
    // choose between them.
    list.Model().AddRowSmartVLX(QStringLiteral("Fruit"), true, QStringLiteral("h1"), nullptr, 0);
    list.Model().AddRowSmartVLX(QStringLiteral("Apple"), false, QStringLiteral("apple"), nullptr, 0);
    list.Model().AddRowSmartVLX(QStringLiteral("Banana"), false, QStringLiteral("banana"), nullptr, 0);
    list.Model().AddRowSmartVLX(QStringLiteral("Berry"), false, QStringLiteral("berry"), nullptr, 0);
    list.Model().AddRowSmartVLX(QStringLiteral("Beverages"), true, QStringLiteral("h2"), nullptr, 0);
    list.Model().AddRowSmartVLX(QStringLiteral("Beer"), false, QStringLiteral("beer"), nullptr, 0);
    list.Model().AddRowSmartVLX(QStringLiteral("Cider"), false, QStringLiteral("beer"), nullptr, 0);
}

QString Key(char c)
{
    // Wraps one Latin-1 character as the key text that Event_KeyDown takes.
    return QString(QLatin1Char(c));
}

TEST(SidebarListboxSelection, SingleSelectionReturnsFromAHeaderRow)
{
    SidebarListboxProbe list;
    FillSections(list);
    // With nothing accepted yet there is no earlier row to fall back to, so header row 0 stays
    // current and no Change is raised.
    list.SetListIndex(0);
    EXPECT_EQ(list.ListIndex(), 0) << "nothing accepted yet: the header stays";
    EXPECT_EQ(list.changes, 0);
    EXPECT_EQ(list.LastListIndex(), -1);

    list.SetListIndex(2);
    EXPECT_EQ(list.changes, 1);
    EXPECT_EQ(list.LastListIndex(), 2);

    // Choosing header 4 after row 2 was accepted snaps back to 2 and leaves LastListIndex as it
    // was.
    list.SetListIndex(4);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.LastListIndex(), 2);

    list.SetListIndex(-1);
    EXPECT_EQ(list.LastListIndex(), -1);
    EXPECT_GE(list.changes, 2);
}

TEST(SidebarListboxSelection, MultipleSelectionDropsOnlyTheHeaders)
{
    SidebarListboxProbe list;
    list.SetMultipleSelection(true);
    FillSections(list);
    list.SetListIndex(2);
    // In multiple selection, a header added to the set is dropped while the other selected rows
    // stay selected.
    list.SetSelected(3, true);
    list.SetSelected(0, true); // ListIndex is now the header row 0
    EXPECT_FALSE(list.Selected(0));
    EXPECT_TRUE(list.Selected(2));
    EXPECT_TRUE(list.Selected(3));

    list.SetListIndex(5);
    QItemSelection headersOnly;
    for (int row : {0, 4}) {
        const QModelIndex index = list.model()->index(row, 0);
        headersOnly.select(index, index);
    }
    // This selection goes straight through the Qt selection model and bypasses SetListIndex. The
    // list still strips the headers and restores row 5 as the only selected row.
    list.selectionModel()->select(headersOnly, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(list.ListIndex(), 5) << "only headers selected: back to the last accepted row";
    EXPECT_EQ(list.SelCount(), 1);
}

TEST(SidebarListboxSelection, ArrowKeysSkipHeaderRowsAndAreConsumed)
{
    SidebarListboxProbe list;
    list.HandleUpDownArrows = true;
    FillSections(list);
    // The test uses these two character codes as the up and down arrows.
    const QString up(QChar(30));
    const QString down(QChar(31));

    EXPECT_TRUE(list.Event_KeyDown(down, Qt::NoModifier)) << "no selection: nothing moves";
    EXPECT_EQ(list.ListIndex(), -1);

    list.SetListIndex(3);
    // From Berry at 3, down skips the header Beverages at 4 and lands on Beer at 5; up skips the
    // same header back to 3.
    EXPECT_TRUE(list.Event_KeyDown(down, Qt::NoModifier));
    EXPECT_EQ(list.ListIndex(), 5);
    EXPECT_TRUE(list.Event_KeyDown(up, Qt::NoModifier));
    EXPECT_EQ(list.ListIndex(), 3);
    list.SetListIndex(1);
    EXPECT_TRUE(list.Event_KeyDown(up, Qt::NoModifier));
    EXPECT_EQ(list.ListIndex(), 1) << "the header at the top is no target";
    // Down from the last row has nowhere to go, so the selection stays on 6.
    list.SetListIndex(6);
    EXPECT_TRUE(list.Event_KeyDown(down, Qt::NoModifier));
    EXPECT_EQ(list.ListIndex(), 6);
    // Every arrow press above returned true and none reached the KeyDown hook.
    EXPECT_TRUE(list.keys.isEmpty());
}

TEST(SidebarListboxSelection, ClickOnAHeaderRowIsSwallowed)
{
    SidebarListboxProbe list;
    FillSections(list);
    list.resize(200, 300);
    list.show();
    list.SetListIndex(1);
    // Clicking the header's centre through the real viewport leaves Apple selected, and
    // Event_CellClick on header row 0 returns true, swallowing the click.
    const QRect header = list.RowRect(4);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, header.center());
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_TRUE(list.Event_CellClick(0, 0, 1, 1));

    const QRect beer = list.RowRect(5);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, beer.center());
    EXPECT_EQ(list.ListIndex(), 5);
}

class TypeAhead : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SearchOnKeydown turns printable keys into a type-ahead search over the rows' text.
        list.SearchOnKeydown = true;
        FillSections(list);
    }

    // Advances the fake clock first, so each key arrives ticksLater ticks after the previous one.
    bool Type(const QString& key, double ticksLater, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        clock.Advance(ticksLater * kTick);
        return list.Event_KeyDown(key, modifiers);
    }

    CantreloTest::FakeClock clock;
    SidebarListboxProbe list;
};

TEST_F(TypeAhead, LettersWithinTheContinuationWindowExtendTheSearch)
{
    // The 100 tick gap starts a fresh search.
    Type(Key('b'), 100);
    EXPECT_EQ(list.ListIndex(), 2); // Banana; the header "Beverages" is skipped
    // 30 ticks later the search text grows to "be", ignoring case, and the next e makes it "bee".
    Type(Key('E'), 30);
    EXPECT_EQ(list.ListIndex(), 3); // Berry
    Type(Key('e'), 30);
    EXPECT_EQ(list.ListIndex(), 5); // Beer
    EXPECT_EQ(list.keys.size(), 3) << "every searched key still reaches the owner";
}

TEST_F(TypeAhead, ALateKeyStartsANewSearch)
{
    Type(Key('b'), 100);
    // After 60 ticks the search restarts with "c". So 60 ticks falls outside the continuation
    // window, while 30 ticks falls inside it.
    Type(Key('c'), 60);
    EXPECT_EQ(list.ListIndex(), 6); // Cider, not "bc"
}

TEST_F(TypeAhead, RepeatWindowPassesAHeldKeyOn)
{
    Type(Key('a'), 100);
    EXPECT_EQ(list.ListIndex(), 1);
    list.SetListIndex(5);
    // The same letter only 19 ticks later counts as a held key. It goes to the owner but changes
    // neither the search text nor the selection.
    Type(Key('a'), 19); // a repeat: passed on, the selection stays
    EXPECT_EQ(list.ListIndex(), 5);
    EXPECT_EQ(list.keys.size(), 2);
    // 10 ticks later, b joins the kept "a" to form "ab", which matches no row, so the selection
    // clears.
    Type(Key('b'), 10); // "ab" matches nothing, so the selection clears
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(TypeAhead, SameLetterAfterTheRepeatWindowIsDoubled)
{
    list.Model().AddRow({QStringLiteral("Cc stand")});
    Type(Key('c'), 100);
    EXPECT_EQ(list.ListIndex(), 6);
    // At 20 ticks the repeat window has passed, so a second c makes "cc" and moves from Cider to
    // the added row "Cc stand".
    Type(Key('c'), 20);
    EXPECT_EQ(list.ListIndex(), 7);
}

TEST_F(TypeAhead, ControlKeysAndCommandsArePassedOnUntouched)
{
    Type(Key('b'), 100);
    // None of these codes, nor the Control and Alt letters below, change the search. Together with
    // the first b, all eleven keys reach the KeyDown hook.
    for (ushort code : {3, 8, 13, 28, 29, 30, 31, 127}) {
        Type(QString(QChar(code)), 1);
    }
    Type(Key('e'), 1, Qt::ControlModifier);
    Type(Key('e'), 1, Qt::AltModifier);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.keys.size(), 11);
    // Landing on Berry at 3 shows that e extended the search "b" instead of starting a new one.
    Type(Key('e'), 30); // the search text is still "b"
    EXPECT_EQ(list.ListIndex(), 3);
}

TEST_F(TypeAhead, NoMatchKeepsTheSelectionOnlyWhenOneIsRequired)
{
    list.RequiresSelection = true;
    Type(Key('a'), 100);
    // With RequiresSelection on, z matches nothing and Apple stays selected; once
    // RequiresSelection is off, an unmatched q clears the selection.
    Type(Key('z'), 100);
    EXPECT_EQ(list.ListIndex(), 1);
    list.RequiresSelection = false;
    Type(Key('q'), 100);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.keys.size(), 3);
}

TEST_F(TypeAhead, SearchColumnFollowsTheSortAndIsClamped)
{
    SidebarListboxProbe wide;
    wide.SearchOnKeydown = true;
    wide.SetColumnCount(3);
    wide.Model().AddRowWithColumnsVLX({QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("zeta")});
    wide.Model().AddRowWithColumnsVLX({QStringLiteral("x2"), QStringLiteral("yak"), QStringLiteral("omega")});
    // A search column past the last one is clamped to column 2, where "omega" is in row 1.
    wide.DefaultSearchColumn = 5;
    clock.Advance(100 * kTick);
    wide.Event_KeyDown(Key('o'), Qt::NoModifier);
    EXPECT_EQ(wide.ListIndex(), 1) << "column 5 of three is column 2";
    // After sorting by column 1, the search reads that column, where "yak" is in row 0.
    wide.SetSortedColumn(1);
    clock.Advance(100 * kTick);
    wide.Event_KeyDown(Key('y'), Qt::NoModifier);
    EXPECT_EQ(wide.ListIndex(), 0);
}

TEST(SidebarListboxSelection, SelectionByTagWithFallbacks)
{
    SidebarListboxProbe list;
    FillSections(list);
    // The arguments are the tag, a fallback tag and a fallback row. When both tags miss, the row
    // index is used, and -1 clears the selection.
    list.SetListboxSelection(QStringLiteral("beer"), QStringLiteral("apple"), 2);
    EXPECT_EQ(list.ListIndex(), 5) << "two rows share the tag: the upper wins";
    list.SetListboxSelection(QStringLiteral("none"), QStringLiteral("apple"), 2);
    EXPECT_EQ(list.ListIndex(), 1);
    list.SetListboxSelection(QStringLiteral("none"), QStringLiteral("nothing"), 3);
    EXPECT_EQ(list.ListIndex(), 3);
    list.SetListboxSelection(QStringLiteral("none"), QStringLiteral("nothing"), -1);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(SidebarListboxSelection, ColumnFromPointCountsBothEdgesToTheLeftColumn)
{
    SidebarListboxProbe list;
    list.SetColumnCount(2);
    // A stretched last section would widen column 1 to fill the viewport and change which x values
    // fall inside it.
    list.header()->setStretchLastSection(false);
    list.SetColumnWidths(QStringLiteral("100,100"));
    // With two columns 100 wide, x 100 still belongs to column 0 and 101 starts column 1. An x
    // beyond 200 or below 0 gives -1.
    EXPECT_EQ(list.ColumnFromXY(0, 0, false), 0);
    EXPECT_EQ(list.ColumnFromXY(100, 0, false), 0);
    EXPECT_EQ(list.ColumnFromXY(101, 0, false), 1);
    EXPECT_EQ(list.ColumnFromXY(201, 0, false), -1);
    EXPECT_EQ(list.ColumnFromXY(-1, 0, false), -1);
}

class OwnMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.HandleMouseDown = true;
        list.SetHierarchical(true);
        // The folder at row 0 gives the long-press tests a row whose expansion shows whether a
        // double click happened.
        list.Model().AddFolder(QStringLiteral("Folder"));
        list.Model().AddRow({QStringLiteral("Row")});
        list.resize(200, 200);
        list.show();
    }

    QPoint Row(qint32 row) { return list.RowRect(row).center(); }

    CantreloTest::FakeClock clock;
    SidebarListboxProbe list;
};

TEST_F(OwnMouse, LongPressActsAsADoubleClick)
{
    const QPoint folder = Row(0);
    // A press held 125 ticks before release counts as a double click, which expands the folder.
    ASSERT_TRUE(list.Event_MouseDown(folder.x(), folder.y(), false));
    EXPECT_EQ(list.ListIndex(), 0);
    clock.Advance(125 * kTick);
    list.Event_MouseUp(folder.x(), folder.y());
    EXPECT_EQ(list.doubleClicks, 1);
    EXPECT_TRUE(list.Expanded(0));

    ASSERT_TRUE(list.Event_MouseDown(folder.x(), folder.y(), false));
    // A press held only 30 ticks is an ordinary click: there is no second double click, and the
    // folder stays expanded.
    clock.Advance(30 * kTick);
    list.Event_MouseUp(folder.x(), folder.y());
    EXPECT_EQ(list.doubleClicks, 1) << "a short press is a click";
    EXPECT_TRUE(list.Expanded(0));
}

TEST_F(OwnMouse, NoLongClickAfterAPressTheSubclassTook)
{
    // With the MouseDown hook returning true, the release raises no double click and leaves the
    // folder collapsed.
    list.mouseDownResult = true;
    const QPoint folder = Row(0);
    list.SetListIndex(0);
    clock.Advance(500 * kTick);
    ASSERT_TRUE(list.Event_MouseDown(folder.x(), folder.y(), false));
    list.Event_MouseUp(folder.x(), folder.y());
    EXPECT_EQ(list.doubleClicks, 0);
    EXPECT_FALSE(list.Expanded(0));
}

TEST_F(OwnMouse, DraggingSelectsSilentlyAndTheReleaseReports)
{
    const QPoint folder = Row(0);
    const QPoint row = Row(1);
    ASSERT_TRUE(list.Event_MouseDown(folder.x(), folder.y(), false));
    const int afterPress = list.changes;
    // Moving the selection while the button is down raises no Change. The release then raises one
    // Change and records row 1 as accepted.
    list.SetSelectionFromXY(row.x(), row.y());
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.changes, afterPress) << "no Change while the mouse is down";
    list.Event_MouseUp(row.x(), row.y());
    EXPECT_EQ(list.changes, afterPress + 1);
    EXPECT_EQ(list.LastListIndex(), 1);
}

TEST(SidebarListboxSelection, PointsBelowTheRowsOrOnHeadersSelectNothing)
{
    SidebarListboxProbe list;
    FillSections(list);
    list.resize(200, 400);
    list.show();
    list.SetListIndex(1);
    // In this 400 high list, y 390 lies below the last row, so nothing is hit and Apple stays
    // selected; a hit on a header is ignored as well.
    list.SetSelectionFromXY(10, 390);
    EXPECT_EQ(list.ListIndex(), 1);
    const QPoint header = list.RowRect(0).center();
    list.SetSelectionFromXY(header.x(), header.y());
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST(SidebarListboxSelection, DoubleClickEditsTheLastClickedEditableCell)
{
    SidebarListboxProbe list;
    list.Model().AddRow({QStringLiteral("Team")});
    list.Model().AddRow({QStringLiteral("Other")});
    // Turning the cell into a TextField is what lets it be edited.
    list.Model().ChangeCell(0, 0, [](SidebarListboxCell& cell) { cell.Type = SidebarListboxCellType::TextField; });
    list.resize(200, 200);
    list.show();
    list.SetListIndex(1);
    const QPoint team = list.RowRect(0).center();
    // Double clicking Team while row 1 is selected opens an editor on Team and still raises
    // DoubleClick.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, team);
    EXPECT_EQ(list.state(), SidebarListboxProbe::EditingState);
    EXPECT_GE(list.doubleClicks, 1);
}

TEST(SidebarListboxSelection, AnEditorLeavesTheRowsPictureInView)
{
    SidebarListboxProbe list;
    QImage pic(16, 16, QImage::Format_ARGB32);
    pic.fill(Qt::red);
    list.Model().AddRowSmartVLX(QString(), false, QVariant(), std::make_shared<PictureVLX>(pic, QImage()), 0);
    list.Model().AddRow({QStringLiteral("No picture")});
    list.Model().ChangeCell(0, 0, [](SidebarListboxCell& cell) { cell.Type = SidebarListboxCellType::TextField; });
    list.Model().ChangeCell(1, 0, [](SidebarListboxCell& cell) { cell.Type = SidebarListboxCellType::TextField; });
    list.resize(200, 200);
    list.show();
    struct Case
    {
        qint32 row;
        bool picture;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.row);
        // With a picture, the editor's left edge must clear the 16 pixel picture; without one, the
        // editor starts inside that width.
        list.EditCell(c.row, 0);
        ASSERT_EQ(list.state(), SidebarListboxProbe::EditingState);
        const auto* delegate = qobject_cast<const SidebarListboxDelegate*>(list.itemDelegate());
        ASSERT_NE(delegate, nullptr);
        const QWidget* editor = delegate->LastEditor();
        ASSERT_NE(editor, nullptr);
        const QRect cell = list.RowRect(c.row);
        if (c.picture)
            EXPECT_GE(editor->geometry().left(), cell.left() + 16);
        else
            EXPECT_LT(editor->geometry().left(), cell.left() + 16);
    }
}

TEST(SidebarListboxDragging, ReorderStaysInsideTheSelectedRowsSection)
{
    SidebarListboxProbe list;
    FillSections(list);
    // The method returns true when it refuses the drop by itself. When it offers the drop to the
    // hook, it returns the hook's answer, which is false here.
    EXPECT_TRUE(list.Event_DragReorderRows(2, -1)) << "no selection: refused";
    EXPECT_TRUE(list.reorders.isEmpty());

    list.SetListIndex(2);
    struct Case
    {
        qint32 newPosition;
        bool asked;
    };
    // With Banana selected, positions 1 and 3 lie inside the Fruit section. Position 0 is its
    // header, 4 is the next header, and 6 lies in the next section.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{3, true}, Case{4, false}, Case{6, false}}) {
        list.reorders.clear();
        EXPECT_EQ(list.Event_DragReorderRows(c.newPosition, -1), !c.asked ? true : false) << c.newPosition;
        EXPECT_EQ(list.reorders.size(), c.asked ? 1 : 0) << c.newPosition;
    }

    // Without headers the list is one section, so every position is offered to the hook.
    SidebarListboxProbe plain;
    for (int i = 0; i < 4; ++i) {
        plain.Model().AddRow({QString::number(i)});
    }
    plain.SetListIndex(1);
    for (qint32 position = 0; position < 4; ++position) {
        plain.Event_DragReorderRows(position, -1);
    }
    EXPECT_EQ(plain.reorders.size(), 4);
}

TEST(SidebarListboxDragging, DragTextHoldsTheSelectedRowsAndTheHeadingForAll)
{
    SidebarListboxProbe list;
    list.SetMultipleSelection(true);
    list.SetColumnCount(2);
    list.SetHasHeading(true);
    list.Model().SetHeading(0, QStringLiteral("Name"));
    list.Model().SetHeading(1, QStringLiteral("Points"));
    list.Model().AddRowWithColumnsVLX({QStringLiteral("Reds"), QStringLiteral("3")});
    list.Model().AddRowWithColumnsVLX({QStringLiteral("Blues"), QStringLiteral("5")});

    QMimeData none;
    EXPECT_FALSE(list.Event_DragRow(none, 0)) << "dragging is off";
    // Dragging starts switched off, and Event_DragRow returns false while it is off.
    EXPECT_FALSE(list.EnableDrag());

    list.SetEnableDrag(true);
    EXPECT_TRUE(list.EnableDrag());
    list.SetSelected(1, true);
    QMimeData some;
    // Only the selected row is dragged, with its columns joined by tabs. Once every row is
    // selected, the heading line comes first and each row follows on its own line.
    EXPECT_TRUE(list.Event_DragRow(some, 1));
    EXPECT_EQ(some.text(), QStringLiteral("Blues\t5"));

    list.SetSelected(0, true);
    QMimeData all;
    EXPECT_TRUE(list.Event_DragRow(all, 0));
    EXPECT_EQ(all.text(), QStringLiteral("Name\tPoints\nReds\t3\nBlues\t5"));
}

} // namespace
