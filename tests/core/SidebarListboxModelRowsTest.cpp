// The rows with their records as the list adds them, and the records' fields,
// on the model alone.
#include "core/PictureVLX.h"
#include "core/SidebarListboxModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Row type codes that the expected values below compare against.
constexpr qint32 kPlain = SidebarListboxData::PlainRow;
constexpr qint32 kFolder = SidebarListboxData::FolderRow;

class ListboxModelRows : public ::testing::Test
{
protected:
    SidebarListboxModel model;
    // Fatal mode aborts the test on the first change the model reports wrongly to its views.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ListboxModelRows, EveryAddAndInsertAttachesItsRecordAndIndentAndBecomesTheLastIndex)
{
    const auto picture = std::make_shared<PictureVLX>(QImage(16, 16, QImage::Format_ARGB32), QImage());
    // Two rows exist first, so inserts can land between them. The first row's cells "x" and "y"
    // let the end of the test check where it moved.
    model.AddRow({QStringLiteral("x"), QStringLiteral("y")});
    model.AddRow({QStringLiteral("z")});

    struct Case
    {
        const char* name;
        std::function<void()> add;
        qint32 row;
        qint32 type;
        bool header;
        QVariant tag;
        qint32 indent;
        bool picture;
    };
    // Each case's row traces the growing list: rows 0-1 exist, AddRow makes row 2, InsertRow(1)
    // makes row 1 of four, AddFolder makes row 4, and so on up to ten rows. Each case reads back
    // the row it just added.
    const QList<Case> cases = {
        {"AddRow", [&] { model.AddRow(); }, 2, kPlain, false, {}, 0, false},
        {"InsertRow", [&] { model.InsertRow(1, QStringLiteral("i"), 8); }, 1, kPlain, false, {}, 8, false},
        {"AddFolder", [&] { model.AddFolder(QStringLiteral("f")); }, 4, kFolder, false, {}, 0, false},
        {"InsertFolder", [&] { model.InsertFolder(0, QStringLiteral("f"), 3); }, 0, kFolder, false, {}, 3, false},
        {"InsertFolder whole", [&] { model.InsertFolder(2, QStringLiteral("f"), true, 7, picture, 5); }, 2, kFolder,
            true, 7, 5, true},
        {"AddRowSmartVLX", [&] { model.AddRowSmartVLX(QStringLiteral("s"), true, QStringLiteral("t"), picture, 12); },
            7, kPlain, true, QStringLiteral("t"), 12, true},
        {"InsertRowSmartVLX", [&] { model.InsertRowSmartVLX(0, QStringLiteral("s"), false, 9, nullptr, 4); }, 0, kPlain,
            false, 9, 4, false},
        {"AddFolderSmartVLX", [&] { model.AddFolderSmartVLX(QStringLiteral("s"), false, 1, picture, 2); }, 9, kFolder,
            false, 1, 2, true},
    };
    for (const Case& c : cases) {
        c.add();
        EXPECT_EQ(model.LastIndex(), c.row) << c.name;
        ASSERT_NE(model.RowData(c.row), nullptr) << c.name;
        EXPECT_EQ(model.RowType(c.row), c.type) << c.name;
        EXPECT_EQ(model.RowIsHeader(c.row), c.header) << c.name;
        EXPECT_EQ(model.RowTag(c.row), c.tag) << c.name;
        EXPECT_EQ(model.CellAt(c.row, 0).AlignmentOffset, c.indent) << c.name;
        EXPECT_EQ(model.RowPicture(c.row) != nullptr, c.picture) << c.name;
        // Every new record starts with its count box hidden and black text.
        EXPECT_FALSE(model.RowShowCount(c.row)) << c.name;
        EXPECT_EQ(model.RowTextColor(c.row), QColor(0, 0, 0)) << c.name;
    }
    EXPECT_EQ(model.RowCount(), 10);
    // The two inserts at index 0 pushed the original first row from 0 to 2. The inserts at 1 and 2
    // landed below it at the time.
    EXPECT_EQ(model.Text(2, 1), QStringLiteral("y")) << "the first row moved down with its cells";

    model.RemoveRow(0);
    // LastIndex keeps the last added or inserted row; only RemoveAllRows resets it to -1.
    EXPECT_EQ(model.LastIndex(), 9) << "removing a row is no add";
    model.RemoveAllRows();
    EXPECT_EQ(model.LastIndex(), -1);
}

TEST_F(ListboxModelRows, RowsAcrossColumnsAndWithTagsFillTheirCells)
{
    QStringList texts;
    // 71 texts, numbered 0 to 70, so the row has more texts than the cell limit.
    for (int column = 0; column <= 70; ++column) {
        texts.append(QString::number(column));
    }
    model.AddRowWithColumnsVLX(texts);
    EXPECT_EQ(model.Text(0, 64), QStringLiteral("64"));
    // Texts past column 64 are dropped, so a row keeps at most 65 cells.
    EXPECT_EQ(model.Text(0, 65), QString()) << "no column past 64";

    // Cell tags go to the columns in order, and the row tag stays unset.
    model.AddRowWithCellTagsVLX(QStringLiteral("tagged"), {1, QStringLiteral("two")});
    EXPECT_EQ(model.CellTag(1, 1), QVariant(QStringLiteral("two")));
    EXPECT_FALSE(model.RowTag(1).isValid());
    model.AddRowWithRowTagAndCellTagsVLX(QStringLiteral("both"), QStringLiteral("row"), {9});
    EXPECT_EQ(model.RowTag(2), QVariant(QStringLiteral("row")));
    EXPECT_EQ(model.CellTag(2, 0), QVariant(9));
    EXPECT_EQ(model.Text(2, 0), QStringLiteral("both"));
    EXPECT_EQ(model.LastIndex(), 2);
}

TEST_F(ListboxModelRows, FieldChangesThatShowTellTheViewsOfTheWholeRow)
{
    // Two columns, so a whole-row dataChanged runs from column 0 to column 1.
    model.SetColumnCount(2);
    model.AddRow({QStringLiteral("a")});
    model.AddRow({QStringLiteral("b")});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const auto picture = std::make_shared<PictureVLX>(QImage(4, 4, QImage::Format_ARGB32), QImage());

    struct Case
    {
        const char* name;
        std::function<void()> change;
        std::function<bool()> stored;
        bool told;
    };
    // Only changes the view shows are signalled. The count value while hidden and the picture are
    // stored silently, and a missing row stores nothing.
    const QList<Case> cases = {
        {"count while hidden", [&] { model.SetRowCountBoxValue(1, 1234); },
            [&] { return model.RowCountBoxValue(1) == 1234; }, false},
        {"show count", [&] { model.SetRowShowCount(1, true); }, [&] { return model.RowShowCount(1); }, true},
        {"count while shown", [&] { model.SetRowCountBoxValue(1, 5); }, [&] { return model.RowCountBoxValue(1) == 5; },
            true},
        {"header", [&] { model.SetRowIsHeader(1, true); }, [&] { return model.RowIsHeader(1); }, true},
        {"text colour", [&] { model.SetRowTextColor(1, Qt::red); },
            [&] { return model.RowTextColor(1) == QColor(Qt::red); }, true},
        {"own colour", [&] { model.SetUseAltRowTextColor(1, true); }, [&] { return model.UseAltRowTextColor(1); },
            true},
        {"picture", [&] { model.SetRowPicture(1, picture); }, [&] { return model.RowPicture(1) == picture; }, false},
        {"no such row", [&] { model.SetRowIsHeader(2, true); }, [&] { return !model.RowIsHeader(2); }, false},
    };
    for (const Case& c : cases) {
        changed.clear();
        c.change();
        EXPECT_TRUE(c.stored()) << c.name;
        // ASSERT stops the test before it reads a signal that was never emitted.
        ASSERT_EQ(changed.size(), c.told ? 1 : 0) << c.name;
        if (c.told) {
            // The signal spans the whole of row 1, from its first column to its last.
            EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(1, 0)) << c.name;
            EXPECT_EQ(changed.at(0).at(1).toModelIndex(), model.index(1, 1)) << c.name;
        }
    }
    EXPECT_FALSE(model.RowIsHeader(0)) << "the other row keeps its record";
}

} // namespace
