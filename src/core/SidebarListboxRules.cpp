/*
 * Widget-free rules for the source list. Header rows split the list into sections, and a drag may
 * only land inside the selected row's section; DropPosition and OrderAfterMove turn a drop gap
 * into the order that SidebarListboxModel::Reorder takes. The type-ahead search gathers keys with
 * SidebarListboxTypeAhead::Take, picks a column with SearchColumn and finds the first non-header
 * row whose text begins with the keys. CompareNumerically orders two cells by number when either
 * one reads as a number.
 */
#include "core/SidebarListboxRules.h"

#include "core/SidebarListboxModel.h"
#include "core/VariantConversion.h"

#include <algorithm>
#include <iterator>

namespace {

// 20 ticks is a third of a second and 60 ticks is one second.
constexpr double kRepeatWindowTicks = 20;
constexpr double kContinuationWindowTicks = 60;

// A number, or a text that reads whole as one.
bool IsNumericValue(const QVariant& value)
{
    // Values that are not text go to VariantConversion::IsNumber. A text must parse as a whole
    // double once trimmed.
    if (value.typeId() != QMetaType::QString)
        return VariantConversion::IsNumber(value);
    bool ok = false;
    value.toString().trimmed().toDouble(&ok);
    return ok;
}

double NumericValue(const QVariant& value)
{
    return value.typeId() == QMetaType::QString ? VariantConversion::Val(value.toString()) : value.toDouble();
}

} // namespace

namespace SidebarListboxRules {

Section SectionOf(const SidebarListboxModel& model, qint32 row)
{
    if (!model.RowInBounds(row)) {
        return {};
    }
    // Starting from the row, both ends spread outward until the next row is a header or the list
    // ends. Example: with headers at rows 0 and 5 of 8 rows, row 3 gives 1 ... 4 and row 6 gives 6
    // ... 7.
    Section section{row, row};
    if (model.RowIsHeader(row)) {
        return section;
    }
    while (section.First > 0 && !model.RowIsHeader(section.First - 1)) {
        --section.First;
    }
    while (section.Last < model.RowCount() - 1 && !model.RowIsHeader(section.Last + 1)) {
        ++section.Last;
    }
    return section;
}

bool ReorderAllowed(const SidebarListboxModel& model, qint32 selectedRow, qint32 newPosition)
{
    if (selectedRow == -1) {
        return false;
    }
    const Section section = SectionOf(model, selectedRow);
    return newPosition >= section.First && newPosition <= section.Last;
}

qint32 DropPosition(const QList<qint32>& draggedRows, qint32 gap)
{
    // Example: dragging rows 1 and 2 into gap 5 counts two dragged rows above the gap, so they
    // land at 3 among the rows that stay (0, 3, 4).
    const auto above = std::count_if(draggedRows.cbegin(), draggedRows.cend(), [gap](qint32 row) { return row < gap; });
    return gap - static_cast<qint32>(above);
}

QList<qint32> OrderAfterMove(qint32 rowCount, const QList<qint32>& rows, qint32 newPosition)
{
    QList<qint32> order;
    // Example: with 5 rows, moving rows {3, 1} to position 1 keeps 0, 2, 4 and gives the order 0,
    // 3, 1, 2, 4. A row listed twice appears twice in the result, which Reorder then rejects.
    for (qint32 row = 0; row < rowCount; ++row) {
        if (!rows.contains(row)) {
            order.append(row);
        }
    }
    newPosition = std::clamp(newPosition, 0, static_cast<qint32>(order.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        order.insert(newPosition + i, rows.at(i));
    }
    return order;
}

bool PassesKeyOn(const QString& key, bool commandHeld)
{
    static constexpr ushort kPassedOn[] = {3, 8, 13, 28, 29, 30, 31, 127};
    // An empty key reads as code 0, which is not in the list, so it is passed on only when the
    // command modifier is held.
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    return commandHeld || std::find(std::begin(kPassedOn), std::end(kPassedOn), code) != std::end(kPassedOn);
}

qint32 SearchColumn(qint32 sortedColumn, qint32 defaultColumn, qint32 columnCount)
{
    // Example: sorted -1 and default -1 give column 0; sorted 7 with 3 columns clamps to 2; a
    // column count of 0 still gives 0.
    qint32 column = sortedColumn != -1 ? sortedColumn : defaultColumn;
    if (column == -1) {
        column = 0;
    }
    return std::clamp(column, 0, std::max(0, columnCount - 1));
}

qint32 FindRowByPrefix(const SidebarListboxModel& model, qint32 column, const QString& search)
{
    for (qint32 row = 0; row < model.RowCount(); ++row) {
        if (!model.RowIsHeader(row) && model.Text(row, column).startsWith(search, Qt::CaseInsensitive)) {
            return row;
        }
    }
    return -1;
}

bool CompareNumerically(const QVariant& first, const QVariant& second, qint32& result)
{
    // Only when both values are non-numeric does the call answer false; a number against a text
    // still compares them by NumericValue.
    if (!IsNumericValue(first) && !IsNumericValue(second)) {
        return false;
    }
    const double a = NumericValue(first);
    const double b = NumericValue(second);
    result = a > b ? 1 : (a < b ? -1 : 0);
    return true;
}

} // namespace SidebarListboxRules

bool SidebarListboxTypeAhead::Take(const QString& key, double now)
{
    // Example: 'a' at 0 and 'b' at 30 give "ab". Another 'b' at 40 is 10 ticks after 30 and
    // repeats the last character, so it is refused. 'c' at 100 comes 70 ticks after 30 and starts
    // the text anew as "c".
    const double elapsed = now - LastKeyPressedAt;
    if (elapsed < kRepeatWindowTicks && !LastKeyPressed.isEmpty()
        && key.compare(LastKeyPressed.right(1), Qt::CaseInsensitive) == 0) {
        return false;
    }
    // The time moves only for a key that is taken, so a refused repeat does not stretch either
    // window.
    LastKeyPressed = elapsed < kContinuationWindowTicks ? LastKeyPressed + key : key;
    LastKeyPressedAt = now;
    return true;
}
