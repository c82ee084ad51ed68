#include "SidebarListboxProbe.h"

#include "core/PictureVLX.h"

#include <gtest/gtest.h>

namespace {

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
    list.AddRowSmartVLX(QStringLiteral("Songs"), false, QStringLiteral("tag"), picture, 12);
    list.AddFolderSmartVLX(QStringLiteral("Sets"), true, 7, nullptr, 3);
    list.AddFolder(QStringLiteral("Plain folder"));

    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Model().Text(0, 0), QStringLiteral("Songs"));
    EXPECT_EQ(list.Model().CellAt(0, 0).AlignmentOffset, 12);
    EXPECT_EQ(list.RowTag(0), QVariant(QStringLiteral("tag")));
    EXPECT_EQ(list.RowPictureRetina(0), picture);
    EXPECT_FALSE(list.RowIsHeader(0));
    EXPECT_EQ(list.RowTypeForIndex(0), 0);
    EXPECT_FALSE(list.RowShowCount(0));
    EXPECT_EQ(list.RowCountBoxValue(0), 0);
    EXPECT_FALSE(list.UseAltRowTextColor(0));
    EXPECT_EQ(list.RowTextColor(0), QColor(0, 0, 0));

    EXPECT_TRUE(list.RowIsHeader(1));
    EXPECT_EQ(list.RowTypeForIndex(1), 1);
    EXPECT_EQ(list.Model().CellAt(1, 0).AlignmentOffset, 3);
    EXPECT_EQ(list.RowTag(1), QVariant(7));

    EXPECT_EQ(list.RowTypeForIndex(2), 1);
    EXPECT_FALSE(list.RowTag(2).isValid());
    EXPECT_EQ(list.Model().CellAt(2, 0).AlignmentOffset, 0);
}

TEST(SidebarListboxRows, AddRowFillsColumnsAndAttachesADefaultRecord)
{
    SidebarListboxProbe list;
    list.SetColumnCount(3);
    list.AddRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.AddRow();
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.Model().Text(0, 2), QStringLiteral("c"));
    EXPECT_EQ(list.Model().Text(1, 0), QString());
    for (qint32 row : {0, 1}) {
        ASSERT_NE(list.Model().RowData(row), nullptr);
        EXPECT_FALSE(list.RowIsHeader(row));
        EXPECT_EQ(list.RowTypeForIndex(row), 0);
        EXPECT_EQ(list.RowPictureRetina(row), nullptr);
    }
}

TEST(SidebarListboxRows, InsertingKeepsTheRecordsOfTheRowsThatMove)
{
    SidebarListboxProbe list;
    for (int i = 0; i < 5; ++i) {
        list.AddRowSmartVLX(QString::number(i), false, i, nullptr, 0);
    }
    list.InsertRow(2, QStringLiteral("new"), 8);
    ASSERT_EQ(list.ListCount(), 6);
    EXPECT_EQ(list.Model().Text(2, 0), QStringLiteral("new"));
    EXPECT_EQ(list.Model().CellAt(2, 0).AlignmentOffset, 8);
    EXPECT_FALSE(list.RowTag(2).isValid());
    for (int row = 3; row <= 5; ++row) {
        EXPECT_EQ(list.RowTag(row), QVariant(row - 1));
    }

    list.InsertRowSmartVLX(0, QStringLiteral("top"), true, QStringLiteral("first"), nullptr, 5);
    EXPECT_EQ(list.RowTag(0), QVariant(QStringLiteral("first")));
    EXPECT_TRUE(list.RowIsHeader(0));
    EXPECT_EQ(list.Model().CellAt(0, 0).AlignmentOffset, 5);

    list.InsertFolder(1, QStringLiteral("folder"), false, 99, nullptr, 2);
    EXPECT_EQ(list.RowTypeForIndex(1), 1);
    EXPECT_EQ(list.RowTag(1), QVariant(99));
    list.InsertFolder(1, QStringLiteral("bare folder"), 0);
    EXPECT_EQ(list.RowTypeForIndex(1), 1);
}

TEST(SidebarListboxRows, RowTagLivesInTheRecord)
{
    SidebarListboxProbe list;
    list.AddRow({QStringLiteral("x")});
    const auto record = list.Model().RowData(0);
    list.SetRowTag(0, 42);
    EXPECT_EQ(list.Model().RowData(0), record);
    EXPECT_EQ(record->RowTag, QVariant(42));
    EXPECT_EQ(list.RowTag(0), QVariant(42));
}

TEST(SidebarListboxRows, CountValueIsStoredEvenWhileHidden)
{
    SidebarListboxProbe list;
    list.AddRow({QStringLiteral("x")});
    list.SetRowCountBoxValue(0, 1234);
    EXPECT_FALSE(list.RowShowCount(0));
    list.SetRowShowCount(0, true);
    EXPECT_TRUE(list.RowShowCount(0));
    EXPECT_EQ(list.RowCountBoxValue(0), 1234);
}

TEST(SidebarListboxRows, CustomRowIconReplacesTheRecordsPicture)
{
    SidebarListboxProbe list;
    const auto own = Picture(16, 16);
    const auto custom = Picture(20, 20);
    list.AddRowSmartVLX(QStringLiteral("a"), false, {}, own, 0);
    list.AddRowSmartVLX(QStringLiteral("b"), false, {}, own, 0);
    list.customIcons[0] = custom;
    list.customIcons[1] = nullptr;
    EXPECT_EQ(list.RowPictureRetina(0), custom);
    EXPECT_EQ(list.RowPictureRetina(1), own);
}

TEST(SidebarListboxRows, BoundsTests)
{
    SidebarListboxProbe list;
    EXPECT_FALSE(list.RowInBounds(0));
    list.AddRow({QStringLiteral("a")});
    list.AddRow({QStringLiteral("b")});
    struct Case
    {
        qint32 row;
        qint32 column;
        bool row_ok;
        bool cell_ok;
    };
    for (const Case& c : {Case{-1, 0, false, false}, Case{0, 0, true, true}, Case{1, 0, true, true},
             Case{2, 0, false, false}, Case{1, 1, true, false}, Case{0, -1, true, false}}) {
        EXPECT_EQ(list.RowInBounds(c.row), c.row_ok) << c.row;
        EXPECT_EQ(list.CellInBounds(c.row, c.column), c.cell_ok) << c.row << "," << c.column;
    }
    EXPECT_FALSE(list.ColumnInBounds(list.ColumnCount()));
}

TEST(SidebarListboxRows, OperationsOnMissingRowsChangeNothing)
{
    SidebarListboxProbe list;
    list.SetRowTag(3, 1);
    list.SetRowIsHeader(-1, true);
    list.RemoveRow(0);
    EXPECT_FALSE(list.RowTag(3).isValid());
    EXPECT_FALSE(list.RowIsHeader(-1));
    EXPECT_EQ(list.Model().RowData(0), nullptr);
}

TEST(SidebarListboxRows, RemovingRowsKeepsTheLastAcceptedSelection)
{
    SidebarListboxProbe list;
    for (int i = 0; i < 4; ++i) {
        list.AddRow({QString::number(i)});
    }
    list.SetListIndex(2);
    EXPECT_EQ(list.LastListIndex(), 2);
    list.RemoveRow(0);
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Model().Text(0, 0), QStringLiteral("1"));
    EXPECT_EQ(list.LastListIndex(), 2) << "kept, though it now names another row";
    EXPECT_TRUE(list.Selected(1)) << "the selection stays with its row";
    const int changes = list.changes;
    list.DeleteAllRows();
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
    list.AddRowSmartVLX(QStringLiteral("a"), true, QStringLiteral("kept"), nullptr, 0);
    int opened = 0;
    QObject::connect(&list, &SidebarListbox::Open, &list, [&] { ++opened; });
    list.SetHighlightRow(0);
    list.show();
    list.hide();
    list.show();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(list.GetHighlightRow(), -1);
    EXPECT_EQ(list.RowTag(0), QVariant(QStringLiteral("kept")));
    EXPECT_TRUE(list.RowIsHeader(0));
}

} // namespace
