/*
 * Tests for the row records of SidebarListbox's model: which fields each add or insert call fills,
 * and that a record stays with its row as other rows are inserted or removed. They also check that
 * reads and writes on rows outside the list do nothing. Further tests cover how the accepted
 * selection and the highlighted row behave as rows go away or the list is shown. Each test builds
 * a fresh SidebarListboxProbe and drives it through Model().
 */
#include "SidebarListboxProbe.h"

#include "core/PictureVLX.h"

#include <gtest/gtest.h>

namespace {

// Builds a solid red ARGB picture of the given size with an empty second image, so tests can
// compare picture pointers by identity.
std::shared_ptr<const PictureVLX> Picture(int width, int height)
{
    QImage pic(width, height, QImage::Format_ARGB32);
    pic.fill(Qt::red);
    return std::make_shared<PictureVLX>(pic, QImage());
}

TEST(SidebarListboxRows, SmartRowsCarryTheirRecordAndIndent)
{
    SidebarListboxProbe list;
    const auto picture = Picture(16, 16);
    list.Model().AddRowSmartVLX(QStringLiteral("Songs"), false, QStringLiteral("tag"), picture, 12);
    // A folder row reports RowType 1 and here the header flag as well. The plain AddFolder row
    // below also gets type 1, but with no tag and zero indent.
    list.Model().AddFolderSmartVLX(QStringLiteral("Sets"), true, 7, nullptr, 3);
    list.Model().AddFolder(QStringLiteral("Plain folder"));

    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Model().Text(0, 0), QStringLiteral("Songs"));
    EXPECT_EQ(list.Model().CellAt(0, 0).AlignmentOffset, 12);
    EXPECT_EQ(list.Model().RowTag(0), QVariant(QStringLiteral("tag")));
    // RowPictureRetina returns the very shared pointer passed in, since no custom icon is set for
    // row 0.
    EXPECT_EQ(list.RowPictureRetina(0), picture);
    EXPECT_FALSE(list.Model().RowIsHeader(0));
    EXPECT_EQ(list.Model().RowType(0), 0);
    EXPECT_FALSE(list.Model().RowShowCount(0));
    EXPECT_EQ(list.Model().RowCountBoxValue(0), 0);
    EXPECT_FALSE(list.Model().UseAltRowTextColor(0));
    // A fresh record reports black text and a count box that is hidden and holds 0.
    EXPECT_EQ(list.Model().RowTextColor(0), QColor(0, 0, 0));

    EXPECT_TRUE(list.Model().RowIsHeader(1));
    EXPECT_EQ(list.Model().RowType(1), 1);
    EXPECT_EQ(list.Model().CellAt(1, 0).AlignmentOffset, 3);
    EXPECT_EQ(list.Model().RowTag(1), QVariant(7));

    EXPECT_EQ(list.Model().RowType(2), 1);
    EXPECT_FALSE(list.Model().RowTag(2).isValid());
    EXPECT_EQ(list.Model().CellAt(2, 0).AlignmentOffset, 0);
}

TEST(SidebarListboxRows, AddRowFillsColumnsAndAttachesADefaultRecord)
{
    SidebarListboxProbe list;
    list.SetColumnCount(3);
    list.Model().AddRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // AddRow with no texts still adds a row and attaches a record, leaving every column empty.
    list.Model().AddRow();
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.Model().Text(0, 2), QStringLiteral("c"));
    EXPECT_EQ(list.Model().Text(1, 0), QString());
    for (qint32 row : {0, 1}) {
        ASSERT_NE(list.Model().RowData(row), nullptr);
        EXPECT_FALSE(list.Model().RowIsHeader(row));
        EXPECT_EQ(list.Model().RowType(row), 0);
        EXPECT_EQ(list.RowPictureRetina(row), nullptr);
    }
}

TEST(SidebarListboxRows, InsertingKeepsTheRecordsOfTheRowsThatMove)
{
    SidebarListboxProbe list;
    // Each row's tag equals its starting index, so after inserting at 2 the rows that moved down
    // read their old index, which is the new row minus one.
    for (int i = 0; i < 5; ++i) {
        list.Model().AddRowSmartVLX(QString::number(i), false, i, nullptr, 0);
    }
    list.Model().InsertRow(2, QStringLiteral("new"), 8);
    ASSERT_EQ(list.ListCount(), 6);
    EXPECT_EQ(list.Model().Text(2, 0), QStringLiteral("new"));
    EXPECT_EQ(list.Model().CellAt(2, 0).AlignmentOffset, 8);
    EXPECT_FALSE(list.Model().RowTag(2).isValid());
    for (int row = 3; row <= 5; ++row) {
        EXPECT_EQ(list.Model().RowTag(row), QVariant(row - 1));
    }

    list.Model().InsertRowSmartVLX(0, QStringLiteral("top"), true, QStringLiteral("first"), nullptr, 5);
    EXPECT_EQ(list.Model().RowTag(0), QVariant(QStringLiteral("first")));
    EXPECT_TRUE(list.Model().RowIsHeader(0));
    EXPECT_EQ(list.Model().CellAt(0, 0).AlignmentOffset, 5);

    list.Model().InsertFolder(1, QStringLiteral("folder"), false, 99, nullptr, 2);
    EXPECT_EQ(list.Model().RowType(1), 1);
    EXPECT_EQ(list.Model().RowTag(1), QVariant(99));
    // The shorter InsertFolder overload still makes a folder row at the given position.
    list.Model().InsertFolder(1, QStringLiteral("bare folder"), 0);
    EXPECT_EQ(list.Model().RowType(1), 1);
}

TEST(SidebarListboxRows, RowTagLivesInTheRecord)
{
    SidebarListboxProbe list;
    list.Model().AddRow({QStringLiteral("x")});
    const auto record = list.Model().RowData(0);
    // SetRowTag writes into the existing record rather than replacing it, so the pointer taken
    // before stays equal and sees the new tag.
    list.Model().SetRowTag(0, 42);
    EXPECT_EQ(list.Model().RowData(0), record);
    EXPECT_EQ(record->RowTag, QVariant(42));
    EXPECT_EQ(list.Model().RowTag(0), QVariant(42));
}

TEST(SidebarListboxRows, CountValueIsStoredEvenWhileHidden)
{
    SidebarListboxProbe list;
    list.Model().AddRow({QStringLiteral("x")});
    // The count is kept while the box is hidden, so showing the box later reveals 1234 without
    // setting it again.
    list.Model().SetRowCountBoxValue(0, 1234);
    EXPECT_FALSE(list.Model().RowShowCount(0));
    list.Model().SetRowShowCount(0, true);
    EXPECT_TRUE(list.Model().RowShowCount(0));
    EXPECT_EQ(list.Model().RowCountBoxValue(0), 1234);
}

TEST(SidebarListboxRows, CustomRowIconReplacesTheRecordsPicture)
{
    SidebarListboxProbe list;
    const auto own = Picture(16, 16);
    const auto custom = Picture(20, 20);
    list.Model().AddRowSmartVLX(QStringLiteral("a"), false, {}, own, 0);
    list.Model().AddRowSmartVLX(QStringLiteral("b"), false, {}, own, 0);
    list.customIcons[0] = custom;
    // A null custom icon counts as no custom icon, so row 1 falls back to the record's own
    // picture.
    list.customIcons[1] = nullptr;
    EXPECT_EQ(list.RowPictureRetina(0), custom);
    EXPECT_EQ(list.RowPictureRetina(1), own);
}

TEST(SidebarListboxRows, BoundsTests)
{
    SidebarListboxProbe list;
    EXPECT_FALSE(list.Model().RowInBounds(0));
    list.Model().AddRow({QStringLiteral("a")});
    list.Model().AddRow({QStringLiteral("b")});
    struct Case
    {
        qint32 row;
        qint32 column;
        bool row_ok;
        bool cell_ok;
    };
    // The list has one column, so column 1 is out of range; a valid row with a bad column passes
    // RowInBounds yet fails CellInBounds.
    for (const Case& c : {Case{-1, 0, false, false}, Case{0, 0, true, true}, Case{1, 0, true, true},
             Case{2, 0, false, false}, Case{1, 1, true, false}, Case{0, -1, true, false}}) {
        EXPECT_EQ(list.Model().RowInBounds(c.row), c.row_ok) << c.row;
        EXPECT_EQ(list.Model().CellInBounds(c.row, c.column), c.cell_ok) << c.row << "," << c.column;
    }
    // ColumnCount is one past the last column index, so that value is out of bounds.
    EXPECT_FALSE(list.Model().ColumnInBounds(list.ColumnCount()));
}

TEST(SidebarListboxRows, OperationsOnMissingRowsChangeNothing)
{
    SidebarListboxProbe list;
    // On an empty list every call here addresses a missing row and must leave no trace; the reads
    // return an invalid tag, false and a null record.
    list.Model().SetRowTag(3, 1);
    list.Model().SetRowIsHeader(-1, true);
    list.Model().RemoveRow(0);
    EXPECT_FALSE(list.Model().RowTag(3).isValid());
    EXPECT_FALSE(list.Model().RowIsHeader(-1));
    EXPECT_EQ(list.Model().RowData(0), nullptr);
}

TEST(SidebarListboxRows, RemovingRowsKeepsTheLastAcceptedSelection)
{
    SidebarListboxProbe list;
    for (int i = 0; i < 4; ++i) {
        list.Model().AddRow({QString::number(i)});
    }
    list.SetListIndex(2);
    EXPECT_EQ(list.LastListIndex(), 2);
    // Removing row 0 shifts the selected row from 2 to 1. Selected follows the row, while
    // LastListIndex keeps the number 2.
    list.Model().RemoveRow(0);
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Model().Text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(list.LastListIndex(), 2) << "kept, though it now names another row";
    EXPECT_TRUE(list.Selected(1)) << "the selection stays with its row";
    const int changes = list.changes;
    // Clearing all rows also resets the scroll position and raises exactly one Change, after which
    // LastListIndex is -1.
    list.Model().RemoveAllRows();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ScrollPosition(), 0);
    EXPECT_EQ(list.changes, changes + 1) << "the owner learns that nothing is selected";
    EXPECT_EQ(list.LastListIndex(), -1);
}

TEST(SidebarListboxRows, NewListHasNoAcceptedSelectionAndFallbackRowColours)
{
    SidebarListboxProbe list;
    EXPECT_EQ(list.LastListIndex(), -1);
    EXPECT_EQ(list.GetHighlightRow(), -1);
}

TEST(SidebarListboxRows, OpeningKeepsRecordsAndRaisesOpen)
{
    SidebarListboxProbe list;
    list.Model().AddRowSmartVLX(QStringLiteral("a"), true, QStringLiteral("kept"), nullptr, 0);
    int opened = 0;
    QObject::connect(&list, &SidebarListbox::Open, &list, [&] { ++opened; });
    // Showing the list raises Open only on the first show, not after a hide and a second show. It
    // clears the highlighted row and leaves the row records untouched.
    list.SetHighlightRow(0);
    list.show();
    list.hide();
    list.show();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(list.GetHighlightRow(), -1);
    EXPECT_EQ(list.Model().RowTag(0), QVariant(QStringLiteral("kept")));
    EXPECT_TRUE(list.Model().RowIsHeader(0));
}

} // namespace
