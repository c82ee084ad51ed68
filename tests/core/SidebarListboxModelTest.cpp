/*
 * Tests SidebarListboxModel and the SidebarListboxRules helpers around it. The model holds rows of
 * cells, and each row shares a record holding its tag, header flag and type. The fixtures cover
 * inserts, removals, out-of-range access, alignment codes, the Qt model interface, folders,
 * reordering and drag moves. A list split into sections by header rows tests where a reorder may
 * go, type-ahead search and key handling. The type-ahead text and the numeric comparison are
 * checked on their own.
 */
#include "core/SidebarListboxModel.h"
#include "core/SidebarListboxRules.h"

#include <QtCore/QItemSelectionModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a record with no picture. The tag identifies the row in Tags() and in the expected lists
// below.
std::shared_ptr<SidebarListboxData> Record(
    const QVariant& tag, bool header = false, qint32 type = SidebarListboxData::PlainRow)
{
    return std::make_shared<SidebarListboxData>(header, nullptr, type, tag);
}

// Column 0 texts from top to bottom, so a whole order can be compared at once.
QStringList Texts(const SidebarListboxModel& model)
{
    QStringList texts;
    for (qint32 row = 0; row < model.RowCount(); ++row) {
        texts.append(model.Text(row, 0));
    }
    return texts;
}

// Row tags as ints; a row whose tag is not valid reads as 0.
QList<qint32> Tags(const SidebarListboxModel& model)
{
    QList<qint32> tags;
    for (qint32 row = 0; row < model.RowCount(); ++row) {
        tags.append(model.RowTag(row).toInt());
    }
    return tags;
}

// Rows "a" ... with tags 0, 1, ...; the tester aborts on any change the
// model reports wrongly to its views.
class ListboxModel : public ::testing::Test
{
protected:
    // Rows get letters starting at 'a' and tags equal to their first index, so "a" has tag 0.
    void Fill(qint32 count)
    {
        for (qint32 row = 0; row < count; ++row) {
            model.AddRow({QString(QLatin1Char(static_cast<char>('a' + row)))}, Record(row));
        }
    }

    SidebarListboxModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ListboxModel, RowsKeepTheirRecordsCellsAndIndentWhereverTheyAreInserted)
{
    // AddRow returns the new row's index. Three texts on a one-column list keep all three cells.
    EXPECT_EQ(model.AddRow({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}, Record(1), 12), 0);
    EXPECT_EQ(model.AddRow({}, Record(2)), 1);
    EXPECT_EQ(model.Text(0, 2), QStringLiteral("three")) << "cells past the column count are kept";
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.CellAt(0, 0).AlignmentOffset, 12);
    EXPECT_EQ(model.Text(1, 0), QString());

    struct Case
    {
        qint32 index;
        qint32 expected;
    };
    // Insert indices are clamped: 1 stays 1, -5 becomes 0, and 99 becomes the row count, which is
    // 4 at that point.
    for (const Case& c : {Case{1, 1}, Case{-5, 0}, Case{99, 4}}) {
        const auto record = Record(100 + c.index);
        EXPECT_EQ(model.InsertRow(c.index, QStringLiteral("new"), record, 8), c.expected) << c.index;
        EXPECT_EQ(model.RowData(c.expected), record);
        EXPECT_EQ(model.CellAt(c.expected, 0).AlignmentOffset, 8);
    }
    // Trace: starting from "one" and "", "new" goes in at 1, then at 0, then at the end, giving
    // new, one, new, "", new.
    EXPECT_EQ(Texts(model), (QStringList{"new", "one", "new", "", "new"}));
    EXPECT_EQ(model.RowTag(1), QVariant(1));
    EXPECT_EQ(model.RowTag(3), QVariant(2));

    // Out-of-range removals are ignored, so five rows remain.
    model.RemoveRow(-1);
    model.RemoveRow(5);
    EXPECT_EQ(model.RowCount(), 5);
    model.RemoveRow(0);
    // Removing row 0 moves the row with tag 1 up to row 0.
    EXPECT_EQ(model.RowTag(0), QVariant(1));
    model.RemoveAllRows();
    EXPECT_EQ(model.RowCount(), 0);
}

TEST_F(ListboxModel, MissingRowsAndCellsAnswerEmptyAndChangeNothing)
{
    Fill(1);
    // Each call here names a missing row or column and must leave the single row untouched.
    model.SetRowTag(3, 1);
    model.SetText(-1, 0, QStringLiteral("x"));
    model.ChangeCell(0, -1, [](SidebarListboxCell& cell) { cell.Bold = true; });
    model.SetRowData(2, Record(9));
    EXPECT_FALSE(model.RowTag(3).isValid());
    EXPECT_EQ(model.RowData(1), nullptr);
    EXPECT_EQ(model.Record(-1), nullptr);
    EXPECT_FALSE(model.CellAt(0, 7).Bold);
    EXPECT_EQ(model.RowType(5), SidebarListboxData::PlainRow);
    EXPECT_FALSE(model.index(0, 1).isValid()) << "column 1 of a one-column list";
    // A column count below 1 is refused, and the count stays at 1.
    EXPECT_FALSE(model.SetColumnCount(0));
    EXPECT_EQ(model.ColumnCount(), 1);
}

TEST_F(ListboxModel, CellCodesBecomeEnumsAndUnknownCodesTheDefault)
{
    struct Case
    {
        qint32 code;
        SidebarListboxCellType type;
        SidebarListboxAlignment alignment;
    };
    // Codes 2 to 4 map to named members of both enums; 0, 5 and -1 give Default.
    for (const Case& c : {Case{0, SidebarListboxCellType::Default, SidebarListboxAlignment::Default},
             Case{2, SidebarListboxCellType::CheckBox, SidebarListboxAlignment::Center},
             Case{3, SidebarListboxCellType::TextField, SidebarListboxAlignment::Right},
             Case{4, SidebarListboxCellType::TextArea, SidebarListboxAlignment::Decimal},
             Case{5, SidebarListboxCellType::Default, SidebarListboxAlignment::Default},
             Case{-1, SidebarListboxCellType::Default, SidebarListboxAlignment::Default}}) {
        EXPECT_EQ(SidebarListboxCellTypeFromCode(c.code), c.type) << c.code;
        EXPECT_EQ(SidebarListboxAlignmentFromCode(c.code), c.alignment) << c.code;
    }

    Fill(2);
    model.SetColumnAlignment(0, SidebarListboxAlignment::Right);
    model.ChangeCell(1, 0, [](SidebarListboxCell& cell) { cell.Alignment = SidebarListboxAlignment::Left; });
    // A cell whose own alignment is Default takes its column's alignment; a cell with an alignment
    // of its own keeps it.
    EXPECT_EQ(model.EffectiveAlignment(0, 0), SidebarListboxAlignment::Right) << "the column's";
    EXPECT_EQ(model.EffectiveAlignment(1, 0), SidebarListboxAlignment::Left) << "the cell's own";
    // Column 3 lies past the columns, so neither the column nor the cell sets an alignment and the
    // result is Default.
    EXPECT_EQ(model.EffectiveAlignment(1, 3), SidebarListboxAlignment::Default);
}

TEST_F(ListboxModel, ViewsSeeTextsEditsHeadingsAndWhereDropsLand)
{
    Fill(2);
    ASSERT_TRUE(model.SetColumnCount(2));
    model.SetHeading(1, QStringLiteral("Points"));
    // A heading past the column count is ignored and reads back empty.
    model.SetHeading(4, QStringLiteral("none"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Points")));
    EXPECT_EQ(model.Heading(4), QString());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // setData changes the text, EditRole reads it back, and one dataChanged is emitted.
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("5")));
    EXPECT_EQ(model.Text(1, 1), QStringLiteral("5"));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole), QVariant(QStringLiteral("5")));
    EXPECT_EQ(changed.size(), 1);
    model.ChangeCell(1, 3, [](SidebarListboxCell& cell) { cell.Text = QStringLiteral("hidden"); });
    // Changing a cell beyond the shown columns emits no signal.
    EXPECT_EQ(changed.size(), 1) << "a cell past the columns is not shown";

    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsDropEnabled)) << "no drop on a row";
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsDragEnabled));
    // Only the root accepts drops, so a drop lands between rows rather than onto one.
    EXPECT_TRUE(model.flags(QModelIndex()).testFlag(Qt::ItemIsDropEnabled)) << "drops go between rows";
    EXPECT_TRUE(model.mimeTypes().contains(SidebarListboxModel::ReorderMimeType()));
    EXPECT_TRUE(model.supportedDropActions().testFlag(Qt::MoveAction));
}

TEST_F(ListboxModel, FoldersHaveATriangleOnlyWhileFoldersExpand)
{
    model.AddRow({QStringLiteral("row")}, Record(0));
    model.AddRow({QStringLiteral("folder")}, Record(1, false, SidebarListboxData::FolderRow));
    EXPECT_FALSE(model.hasChildren(model.index(1, 0)));
    // A folder row reports children only while folders are expandable, yet it has no child rows.
    // Plain rows never report children.
    model.SetFoldersExpandable(true);
    EXPECT_TRUE(model.hasChildren(model.index(1, 0)));
    EXPECT_FALSE(model.hasChildren(model.index(0, 0)));
    EXPECT_EQ(model.rowCount(model.index(1, 0)), 0);
    // The expanded state is stored per row.
    model.SetExpanded(1, true);
    EXPECT_TRUE(model.Expanded(1));
}

TEST_F(ListboxModel, ANewOrderMovesRecordsCellsAndTheSelectionWithTheirRows)
{
    Fill(4);
    model.ChangeCell(2, 0, [](SidebarListboxCell& cell) { cell.Bold = true; });
    QItemSelectionModel selection(&model);
    // Selects old row 2 ("c", bold) and makes it current, to check that both follow it.
    selection.select(model.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.setCurrentIndex(model.index(2, 0), QItemSelectionModel::NoUpdate);

    // New position i takes old row order[i], so {2,0,3,1} puts "c" first. Its selection and
    // current index move with it from row 2 to row 0.
    model.Reorder({2, 0, 3, 1});
    EXPECT_EQ(Texts(model), (QStringList{"c", "a", "d", "b"}));
    EXPECT_EQ(Tags(model), (QList<qint32>{2, 0, 3, 1}));
    EXPECT_TRUE(model.CellAt(0, 0).Bold);
    EXPECT_TRUE(selection.isRowSelected(0, QModelIndex()));
    EXPECT_FALSE(selection.isRowSelected(2, QModelIndex()));
    EXPECT_EQ(selection.currentIndex().row(), 0);

    // Anything but every row once changes nothing.
    for (const QList<qint32>& wrong :
        {QList<qint32>{0, 1, 2}, QList<qint32>{0, 0, 1, 2}, QList<qint32>{0, 1, 2, 4}, QList<qint32>{-1, 0, 1, 2}}) {
        // A list that is short, repeats a row or names a row out of range is not a permutation,
        // and Reorder ignores it.
        model.Reorder(wrong);
        EXPECT_EQ(Tags(model), (QList<qint32>{2, 0, 3, 1})) << wrong.size();
    }
}

TEST_F(ListboxModel, DraggedRowsLandTogetherAtTheirNewPosition)
{
    struct Case
    {
        const char* name;
        QList<qint32> rows;
        qint32 gap;
        QList<qint32> expected;
    };
    // The gap is the row above which the drop lands; 5 is below the last row.
    for (const Case& c :
        {Case{"last to the top", {4}, 0, {4, 0, 1, 2, 3}}, Case{"first to the end", {0}, 5, {1, 2, 3, 4, 0}},
            Case{"onto its own place", {2}, 2, {0, 1, 2, 3, 4}}, Case{"just below itself", {2}, 3, {0, 1, 2, 3, 4}},
            Case{"two apart, between them", {0, 3}, 2, {1, 0, 3, 2, 4}},
            Case{"two apart, to the end", {1, 3}, 5, {0, 2, 4, 1, 3}}}) {
        // Each case gets a fresh five-row list with tags 0 to 4.
        SidebarListboxModel rows;
        for (qint32 row = 0; row < 5; ++row) {
            rows.AddRow({QString::number(row)}, Record(row));
        }
        // DropPosition turns the gap into the position MoveRows takes. For example, taking rows 0
        // and 3 out leaves 1, 2, 4; dropping them above 2 gives 1, 0, 3, 2, 4.
        rows.MoveRows(c.rows, SidebarListboxRules::DropPosition(c.rows, c.gap));
        EXPECT_EQ(Tags(rows), c.expected) << c.name;
    }
    // OrderAfterMove clamps the target: 99 puts row 2 last, where it already is, and -4 puts it
    // first.
    EXPECT_EQ(SidebarListboxRules::OrderAfterMove(3, {2}, 99), (QList<qint32>{0, 1, 2})) << "clamped";
    EXPECT_EQ(SidebarListboxRules::OrderAfterMove(3, {2}, -4), (QList<qint32>{2, 0, 1}));
}

// Header "Fruit", Apple, Banana, header "Drinks", Beer, Cider.
class ListboxSections : public ::testing::Test
{
protected:
    // Headers at rows 0 and 3 make the sections 1-2 and 4-5.
    void SetUp() override
    {
        model.AddRow({QStringLiteral("Fruit")}, Record(0, true));
        model.AddRow({QStringLiteral("Apple")}, Record(1));
        model.AddRow({QStringLiteral("Banana")}, Record(2));
        model.AddRow({QStringLiteral("Drinks")}, Record(3, true));
        model.AddRow({QStringLiteral("Beer")}, Record(4));
        model.AddRow({QStringLiteral("Cider")}, Record(5));
    }

    SidebarListboxModel model;
};

TEST_F(ListboxSections, ReorderingStaysInsideTheSelectedRowsSection)
{
    struct Case
    {
        qint32 row;
        qint32 first;
        qint32 last;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{2, 1, 2}, Case{5, 4, 5}, Case{3, 3, 3}, Case{-1, -1, -1}}) {
        // SectionOf gives the run of non-header rows around a row. A header forms a section of its
        // own, and row -1 gives -1 and -1.
        const SidebarListboxRules::Section section = SidebarListboxRules::SectionOf(model, c.row);
        EXPECT_EQ(section.First, c.first) << c.row;
        EXPECT_EQ(section.Last, c.last) << c.row;
    }
    EXPECT_FALSE(SidebarListboxRules::ReorderAllowed(model, -1, 1)) << "nothing selected";
    // A reorder is allowed only to a position inside the selected row's section. Row 2 may go to 1
    // but not to the header at 3, and row 4 may not go to 3.
    EXPECT_TRUE(SidebarListboxRules::ReorderAllowed(model, 2, 1));
    EXPECT_FALSE(SidebarListboxRules::ReorderAllowed(model, 2, 3));
    EXPECT_FALSE(SidebarListboxRules::ReorderAllowed(model, 4, 3));
    EXPECT_TRUE(SidebarListboxRules::ReorderAllowed(model, 3, 3)) << "a header is its own section";

    SidebarListboxModel plain;
    for (qint32 row = 0; row < 4; ++row) {
        plain.AddRow({QString::number(row)}, Record(row));
    }
    // With no headers the whole list is one section, so every position is allowed.
    for (qint32 position = 0; position < 4; ++position) {
        EXPECT_TRUE(SidebarListboxRules::ReorderAllowed(plain, 3, position)) << position;
    }
}

TEST_F(ListboxSections, TypeAheadFindsTheFirstNonHeaderRowByPrefixInItsColumn)
{
    struct Case
    {
        const char* search;
        qint32 row;
    };
    for (const Case& c : {Case{"b", 2}, Case{"BE", 4}, Case{"drinks", -1}, Case{"apple pie", -1}, Case{"c", 5}}) {
        // Matching ignores case, so "BE" finds Beer, and skips headers, so "drinks" finds nothing.
        // The first match wins, so "b" finds Banana at row 2.
        EXPECT_EQ(SidebarListboxRules::FindRowByPrefix(model, 0, QString::fromLatin1(c.search)), c.row) << c.search;
    }
    // Column 1 holds no texts, so nothing matches.
    EXPECT_EQ(SidebarListboxRules::FindRowByPrefix(model, 1, QStringLiteral("b")), -1) << "an empty column";

    struct ColumnCase
    {
        qint32 sorted;
        qint32 fallback;
        qint32 columns;
        qint32 expected;
    };
    for (const ColumnCase& c : {ColumnCase{2, 0, 3, 2}, ColumnCase{-1, 5, 3, 2}, ColumnCase{-1, -1, 3, 0},
             ColumnCase{-1, 1, 3, 1}, ColumnCase{-1, -3, 3, 0}, ColumnCase{-1, 2, 0, 0}}) {
        // The sorted column wins when it is set. Otherwise the fallback is used, clamped so that 5
        // with 3 columns gives 2 and a negative fallback gives 0. With no columns the result is
        // also 0.
        EXPECT_EQ(SidebarListboxRules::SearchColumn(c.sorted, c.fallback, c.columns), c.expected)
            << c.sorted << " " << c.fallback << " " << c.columns;
    }

    // PassesKeyOn returns true for each of these character codes when the second argument is
    // false.
    for (ushort code : {3, 8, 13, 28, 29, 30, 31, 127}) {
        EXPECT_TRUE(SidebarListboxRules::PassesKeyOn(QString(QChar(code)), false)) << code;
    }
    // These keys return false, unless the second argument is true, as the next check shows.
    for (const char* key : {"a", " ", "\t", "\x1b"}) {
        EXPECT_FALSE(SidebarListboxRules::PassesKeyOn(QString::fromLatin1(key), false)) << int(key[0]);
    }
    EXPECT_TRUE(SidebarListboxRules::PassesKeyOn(QStringLiteral("a"), true));
}

TEST(SidebarListboxTypeAheadText, KeysExtendRestartOrRepeatByTheirTiming)
{
    struct Step
    {
        const char* key;
        double at;
        bool taken;
        const char* text;
    };
    // Timing trace: "e" at 140 is 10 ticks after the "e" taken at 130, so it counts as a held
    // repeat. "e" at 150 is measured from 130, because a refused key leaves the time unchanged; at
    // 20 ticks it is taken.
    const Step steps[] = {
        {"b", 100, true, "b"}, {"e", 130, true, "be"}, // within the continuation window
        {"e", 140, false, "be"}, // a held key's repeat
        {"e", 150, true, "bee"}, // 20 ticks after the last accepted key
        {"c", 210, true, "c"}, // 60 ticks later: a new text
        {"C", 215, false, "c"}, // the repeat ignores letter case
        {"d", 220, true, "cd"}, // another key is no repeat
    };
    SidebarListboxTypeAhead typed;
    for (const Step& step : steps) {
        const double before = typed.LastKeyPressedAt;
        EXPECT_EQ(typed.Take(QString::fromLatin1(step.key), step.at), step.taken) << step.at;
        EXPECT_EQ(typed.LastKeyPressed, QString::fromLatin1(step.text)) << step.at;
        // The time advances only when a key is taken.
        EXPECT_EQ(typed.LastKeyPressedAt, step.taken ? step.at : before) << step.at;
    }
}

TEST(SidebarListboxComparison, NumbersCompareByValueAndTextsByTheirLeadingNumber)
{
    struct Case
    {
        QVariant first;
        QVariant second;
        bool numeric;
        qint32 result;
    };
    // Texts are read by their number: " 3 " trims to 3, "-1e2" is -100 and so below -99, and "12
    // apples" compares as 12.
    for (const Case& c : {Case{QStringLiteral("10"), QStringLiteral("9"), true, 1},
             Case{QStringLiteral("x"), QStringLiteral("9"), true, -1}, Case{2.5, QStringLiteral("12 apples"), true, -1},
             Case{QStringLiteral(" 3 "), 3, true, 0}, Case{QStringLiteral("-1e2"), QStringLiteral("-99"), true, -1},
             Case{QStringLiteral("abc"), QStringLiteral("12 apples"), false, 7},
             Case{QVariant(), QStringLiteral("b"), false, 7}}) {
        // 7 marks the result as untouched: when CompareNumerically returns false, result keeps
        // this value.
        qint32 result = 7;
        EXPECT_EQ(SidebarListboxRules::CompareNumerically(c.first, c.second, result), c.numeric)
            << c.first.toString().toStdString() << " " << c.second.toString().toStdString();
        EXPECT_EQ(result, c.result) << c.first.toString().toStdString() << " " << c.second.toString().toStdString();
    }
}

} // namespace
