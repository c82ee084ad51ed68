/*
 * Checks how SidebarListbox sizes, counts, fills and sorts its columns, working through
 * SidebarListboxProbe and the list's model. Widths come back from ColumnWidths() as one
 * comma-separated string, so a test either compares that string or splits it and compares columns
 * against each other. Most tests add rows, set custom widths, limits or cell flags, then call
 * AdjustColumnWidths() and read the result. The sort tests press a header and read the texts back
 * column by column through the Column helper.
 */
#include "SidebarListboxProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(SidebarListboxColumns, AdjustedWidthsTakeCustomWidthsHeaderAndLimits)
{
    // A list with no rows gets no widths at all, however long its heading is.
    SidebarListboxProbe empty;
    empty.Model().SetHeading(0, QStringLiteral("A long heading"));
    empty.AdjustColumnWidths();
    EXPECT_EQ(empty.ColumnWidths(), QString());

    // A minimum or maximum of -1 leaves that limit off, which is why the first case gets the
    // unlimited 48.
    struct Case
    {
        qint32 minimum;
        qint32 maximum;
        bool hierarchical;
        QString expected;
    };
    // Cells of 44 and 34 pixels: the header step makes 48 (44 + 4) with an empty heading.
    for (const Case& c : {Case{-1, -1, false, QStringLiteral("48")}, Case{-1, 40, false, QStringLiteral("40")},
             Case{60, -1, false, QStringLiteral("60")}, Case{60, 40, false, QStringLiteral("60")},
             Case{-1, 40, true, QStringLiteral("53")}}) {
        SidebarListboxProbe list;
        list.Model().AddRow({QStringLiteral("a")});
        list.Model().AddRow({QStringLiteral("b")});
        // customWidths is keyed by {row, column}, so both cells here are in column 0 and the wider
        // one, 44, decides the width.
        list.customWidths[{0, 0}] = 44;
        list.customWidths[{1, 0}] = 34;
        list.SetMinWidthActual(0, c.minimum);
        // With both limits set, minimum 60 and maximum 40, the expected 60 shows that the minimum
        // wins. In the hierarchical case the expected 53 is above the maximum of 40, so the
        // maximum does not cap that width.
        list.SetMaxWidthActual(0, c.maximum);
        list.SetHierarchical(c.hierarchical);
        EXPECT_EQ(list.Hierarchical(), c.hierarchical);
        list.AdjustColumnWidths();
        EXPECT_EQ(list.ColumnWidths(), c.expected) << c.minimum << " " << c.maximum << " " << c.hierarchical;
    }
}

TEST(SidebarListboxColumns, MeasuredCellsCountIndentCheckBoxAndHeading)
{
    SidebarListboxProbe list;
    list.SetColumnCount(3);
    // Columns 0 and 1 hold the same text, so any difference in their widths comes from the
    // check-box type given to column 1.
    list.Model().AddRowWithColumnsVLX({QStringLiteral("Same text"), QStringLiteral("Same text"), QString()});
    list.Model().ChangeCell(0, 1, [](SidebarListboxCell& cell) { cell.Type = SidebarListboxCellType::CheckBox; });
    // Column 2 has no text, so its width comes from the custom 500 plus the same 4-pixel header
    // step as above, which gives the expected 504.
    list.customWidths[{0, 2}] = 500;
    list.Model().SetHeading(2, QStringLiteral("x"));
    list.AdjustColumnWidths();
    const QStringList widths = list.ColumnWidths().split(QLatin1Char(','));
    ASSERT_EQ(widths.size(), 3);
    EXPECT_EQ(widths.at(1).toInt() - widths.at(0).toInt(), 16) << "a check-box cell counts 16 more";
    EXPECT_EQ(widths.at(2), QStringLiteral("504"));

    list.Model().ChangeCell(0, 0, [](SidebarListboxCell& cell) { cell.AlignmentOffset = 30; });
    list.AdjustColumnWidths();
    // This compares against the widths read before the offset was set, so an AlignmentOffset of 30
    // adds exactly 30 to the column.
    EXPECT_EQ(list.ColumnWidths().split(QLatin1Char(',')).at(0).toInt() - widths.at(0).toInt(), 30);
}

TEST(SidebarListboxColumns, ColumnCountGuardsAndKeepsHeadingAndSortTogether)
{
    SidebarListboxProbe list;
    list.SetColumnCount(4);
    // A count of zero or less is refused and leaves the earlier count of 4 in place.
    EXPECT_FALSE(list.SetColumnCount(0));
    EXPECT_FALSE(list.SetColumnCount(-2));
    EXPECT_EQ(list.ColumnCount(), 4);

    list.SetSortedColumn(3);
    EXPECT_EQ(list.HeadingIndex(), 3);
    // Growing the count, or shrinking it while column 3 still exists, keeps the sort. Shrinking to
    // 3 drops column 3, and both the sorted column and the heading index go back to -1.
    EXPECT_TRUE(list.SetColumnCount(5));
    EXPECT_EQ(list.SortedColumn(), 3);
    EXPECT_TRUE(list.SetColumnCount(4));
    EXPECT_EQ(list.SortedColumn(), 3);
    EXPECT_TRUE(list.SetColumnCount(3));
    EXPECT_EQ(list.SortedColumn(), -1);
    EXPECT_EQ(list.HeadingIndex(), -1);
    EXPECT_EQ(list.ColumnCount(), 3);

    // The heading index and the sorted column are one setting, so setting either one changes the
    // other.
    list.SetHeadingIndex(2);
    EXPECT_EQ(list.SortedColumn(), 2);
    list.SetSortedColumn(1);
    EXPECT_EQ(list.HeadingIndex(), 1);
}

TEST(SidebarListboxColumns, RowsAcrossColumnsAndWithCellTags)
{
    SidebarListboxProbe list;
    list.SetColumnCount(3);
    QStringList seventy;
    for (int i = 0; i < 70; ++i) {
        seventy.append(QString::number(i));
    }
    // The list shows 3 columns, yet the row keeps values up to column 64. The 66th value, "65",
    // and everything after it are not kept.
    list.Model().AddRowWithColumnsVLX(seventy);
    ASSERT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.Model().Text(0, 64), QStringLiteral("64"));
    EXPECT_EQ(list.Model().Text(0, 65), QString());
    // An empty list of column texts adds no row.
    list.Model().AddRowWithColumnsVLX({});
    EXPECT_EQ(list.ListCount(), 1);

    // The tag list is read by column: {1, "two"} puts "two" on column 1 of row 1.
    list.Model().AddRowWithCellTagsVLX(QStringLiteral("tagged"), {1, QStringLiteral("two")});
    EXPECT_EQ(list.Model().CellTag(1, 1), QVariant(QStringLiteral("two")));
    ASSERT_NE(list.Model().RowData(1), nullptr);
    list.Model().AddRowWithCellTagsVLX(QStringLiteral("untagged"), {});
    EXPECT_FALSE(list.Model().CellTag(2, 0).isValid());

    list.Model().AddRowWithRowTagAndCellTagsVLX(QStringLiteral("both"), QStringLiteral("row"), {9});
    EXPECT_EQ(list.Model().RowTag(3), QVariant(QStringLiteral("row")));
    EXPECT_EQ(list.Model().RowData(3)->RowTag, QVariant(QStringLiteral("row")));
    EXPECT_EQ(list.Model().CellTag(3, 0), QVariant(9));
}

// GetActualColumnWidths(minimum) raises any width below the minimum, so 80 becomes 100 and 120
// stays as it is. A minimum of 0 returns the widths as they were set.
TEST(SidebarListboxColumns, ActualWidthsRespectTheMinimum)
{
    SidebarListboxProbe list;
    list.SetColumnCount(2);
    list.SetColumnWidths(QStringLiteral("120,80"));
    EXPECT_EQ(list.GetActualColumnWidths(0), QStringLiteral("120,80"));
    EXPECT_EQ(list.GetActualColumnWidths(100), QStringLiteral("120,100"));
}

// Reads one column's texts in the model's row order, which is the order after any sort.
QStringList Column(const SidebarListbox& list, qint32 column)
{
    QStringList cells;
    for (qint32 row = 0; row < list.ListCount(); ++row) {
        cells.append(list.Model().Text(row, column));
    }
    return cells;
}

TEST(SidebarListboxColumns, NumbersSortByValueAndRowsKeepTheirRecords)
{
    SidebarListboxProbe list;
    list.SetColumnCount(2);
    list.Model().AddRowWithColumnsVLX({QStringLiteral("10"), QStringLiteral("b")});
    list.Model().AddRowWithColumnsVLX({QStringLiteral("9"), QStringLiteral("A")});
    list.Model().AddRowWithColumnsVLX({QStringLiteral("x"), QStringLiteral("c")});
    for (qint32 row = 0; row < 3; ++row) {
        // Each row's tag is the row number it was added at, so the tags show where every row moved
        // to.
        list.Model().SetRowTag(row, row);
    }
    list.PressHeader(0);
    EXPECT_EQ(Column(list, 0), (QStringList{QStringLiteral("x"), QStringLiteral("9"), QStringLiteral("10")}))
        << "a text without a number reads as 0";
    // Row 0 now holds "x", which was added third with tag 2. The tags moved with their rows.
    EXPECT_EQ(list.Model().RowTag(0), QVariant(2));
    EXPECT_EQ(list.Model().RowTag(2), QVariant(0));

    list.PressHeader(1);
    EXPECT_EQ(Column(list, 1), (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));

    // The 5 is a sentinel value. With column -1 the call returns false and does not handle the
    // comparison.
    qint32 result = 5;
    EXPECT_FALSE(list.Event_CompareRows(0, 1, -1, result));
    list.CompareRowsCellTag = true;
    list.Model().SetCellTag(0, 1, 2.5);
    list.Model().SetCellTag(1, 1, QStringLiteral("12 apples"));
    // With cell tags compared, a result of -1 puts row 0 first. So 2.5 counts as less than "12
    // apples", a comparison by number: as plain text, "1" would sort before "2".
    EXPECT_TRUE(list.Event_CompareRows(0, 1, 1, result));
    EXPECT_EQ(result, -1);
}

} // namespace
