// Column widths, column count and sorting of SidebarListbox.

#include "ui/controls/drawn/SidebarListbox.h"

#include "core/SidebarListboxModel.h"
#include "core/SidebarListboxRules.h"
#include "ui/controls/drawn/DrawnControlSupport.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cmath>

// By default there is no ordering of its own, so Event_CompareRows tries a numeric comparison and
// Sort then falls back to text.
bool SidebarListbox::CompareRows(qint32, qint32, qint32, qint32&)
{
    return false;
}

// By default no cell has a custom width, so AdjustColumnWidths measures the text.
bool SidebarListbox::GetCustomCellWidth(qint32, qint32, qint32&)
{
    return false;
}

void SidebarListbox::AdjustColumnWidths()
{
    // An empty list clears the stored widths but keeps the current column widths, since an empty
    // string parses to no usable piece.
    if (ListCount() == 0) {
        SetColumnWidths(QString());
        return;
    }
    // Metrics are taken against a 1x1 image rather than the screen.
    const QImage measuring(1, 1, QImage::Format_ARGB32);
    QFont font = DrawnControlSupport::ControlFont(mTextFont, mTextSize);
    QStringList widths;
    for (qint32 column = 0; column < ColumnCount(); ++column) {
        double width = 0;
        for (qint32 row = 0; row < ListCount(); ++row) {
            qint32 custom = 0;
            // A custom width stands for the whole cell, with no indent or padding added.
            if (GetCustomCellWidth(row, column, custom)) {
                width = std::max(width, static_cast<double>(custom));
                continue;
            }
            font.setBold(mModel->CellAt(row, column).Bold);
            const QFontMetricsF metrics(font, &measuring);
            const bool checkBox = mModel->CellAt(row, column).Type == SidebarListboxCellType::CheckBox;
            const double extra = checkBox ? 16 : 0;
            // A cell's width is its indent, plus 16 for a check box, plus the text advance, plus
            // 4. With indent 10 and text 50.3, that gives 64.3, floored to 64.
            const double cell =
                GetRowTextIndent(row, column) + extra + metrics.horizontalAdvance(mModel->Text(row, column)) + 4;
            width = std::floor(std::max(width, cell));
        }
        const QFontMetricsF metrics(font, &measuring);
        // The heading gets 12 of padding, and then 4 more is added to the larger value: heading 40
        // with cells at 64 gives 68. The maximum applies before the minimum, so the minimum wins
        // when they conflict.
        width = std::floor(std::max(metrics.horizontalAdvance(mModel->Heading(column)) + 12, width) + 4);
        if (MaxWidthActual(column) != -1) {
            width = std::min(width, static_cast<double>(MaxWidthActual(column)));
        }
        if (MinWidthActual(column) != -1) {
            width = std::max(width, static_cast<double>(MinWidthActual(column)));
        }
        // Added after the limits, to make room for the hierarchical indentation.
        if (column == 0 && mHierarchical) {
            width += 13;
        }
        widths.append(QString::number(static_cast<qint32>(width)));
    }
    SetColumnWidths(widths.join(QLatin1Char(',')));
}

QString SidebarListbox::GetActualColumnWidths(qint32 minimum) const
{
    QStringList widths;
    for (qint32 column = 0; column < ColumnCount(); ++column) {
        // Each column's actual width is raised to at least minimum.
        widths.append(QString::number(std::max(WidthActual(column), minimum)));
    }
    return widths.join(QLatin1Char(','));
}

qint32 SidebarListbox::ColumnCount() const
{
    return mModel->ColumnCount();
}

bool SidebarListbox::SetColumnCount(qint32 count)
{
    if (count <= 0) {
        return false;
    }
    // Shrinking below the sorted or heading column drops the sort: count 3 with sorted column 4
    // clears it, while sorted column 2 keeps it.
    if (count < ColumnCount() && (count - 1 < mHeadingIndex || count - 1 < mSortedColumn)) {
        SetHeadingIndex(-1);
        SetSortedColumn(-1);
    }
    return mModel->SetColumnCount(count);
}

void SidebarListbox::SetSortedColumn(qint32 column)
{
    // The heading index and the sorted column are always the same column; -1 hides the sort
    // indicator.
    mHeadingIndex = column;
    mSortedColumn = column;
    header()->setSortIndicatorShown(column >= 0);
    if (column >= 0) {
        header()->setSortIndicator(column, mSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

void SidebarListbox::SetHeadingIndex(qint32 column)
{
    SetSortedColumn(column);
}

void SidebarListbox::PressHeader(qint32 column)
{
    SetSortedColumn(column);
    Sort();
}

void SidebarListbox::Sort()
{
    const qint32 column = mSortedColumn;
    // An invalid column such as -1, or fewer than two rows, sorts nothing.
    if (!mModel->ColumnInBounds(column) || ListCount() < 2) {
        return;
    }
    QList<qint32> order;
    for (qint32 row = 0; row < ListCount(); ++row) {
        order.append(row);
    }
    // The rows stay in place while they are compared, so the indexes passed
    // to CompareRows are the rows' own.
    std::stable_sort(order.begin(), order.end(), [this, column](qint32 a, qint32 b) {
        qint32 result = 0;
        // Subclass or numeric comparison comes first, then case-insensitive text. Numerically "9"
        // sorts before "10", whereas as text "10" comes first.
        if (!Event_CompareRows(a, b, column, result)) {
            result = mModel->Text(a, column).compare(mModel->Text(b, column), Qt::CaseInsensitive);
        }
        // stable_sort keeps equal rows in their previous order in both directions.
        return mSortAscending ? result < 0 : result > 0;
    });
    // order lists the old row numbers in their new sequence.
    mModel->Reorder(order);
}

bool SidebarListbox::Event_CompareRows(qint32 row1, qint32 row2, qint32 column, qint32& result)
{
    if (CompareRows(row1, row2, column, result)) {
        return true;
    }
    if (column == -1) {
        return false;
    }
    // With CompareRowsCellTag set, the cells' tags are compared instead of their text.
    const QVariant first = CompareRowsCellTag ? mModel->CellTag(row1, column) : QVariant(mModel->Text(row1, column));
    const QVariant second = CompareRowsCellTag ? mModel->CellTag(row2, column) : QVariant(mModel->Text(row2, column));
    return SidebarListboxRules::CompareNumerically(first, second, result);
}

void SidebarListbox::SetColumnWidths(const QString& widths)
{
    mColumnWidths = widths;
    // Each comma-separated piece is either whole pixels or a percentage of the viewport width:
    // "120, 50%" on a 300-pixel viewport gives 120 and 150. Pieces that parse as neither leave
    // that column unchanged, and pieces beyond the column count are ignored. The string is kept as
    // given, and ShowModel reapplies it.
    const QStringList pieces = widths.split(QLatin1Char(','));
    const qint32 available = viewport()->width();
    for (qint32 column = 0; column < pieces.size() && column < ColumnCount(); ++column) {
        const QString piece = pieces.at(column).trimmed();
        bool ok = false;
        qint32 width = piece.toInt(&ok);
        if (!ok && piece.endsWith(QLatin1Char('%'))) {
            width = static_cast<qint32>(piece.chopped(1).toDouble(&ok) * available / 100.0);
        }
        if (ok) {
            setColumnWidth(column, width);
        }
    }
}

qint32 SidebarListbox::WidthActual(qint32 column) const
{
    // A column out of bounds answers 0.
    return mModel->ColumnInBounds(column) ? columnWidth(column) : 0;
}

qint32 SidebarListbox::MinWidthActual(qint32 column) const
{
    // -1 means no limit, and AdjustColumnWidths skips the limit in that case.
    return column >= 0 && column < mMinWidths.size() ? mMinWidths.at(column) : -1;
}

void SidebarListbox::SetMinWidthActual(qint32 column, qint32 width)
{
    if (column < 0) {
        return;
    }
    // The list grows as needed, and the columns it adds are filled with -1 (no limit).
    if (mMinWidths.size() <= column) {
        mMinWidths.resize(column + 1, -1);
    }
    mMinWidths[column] = width;
}

qint32 SidebarListbox::MaxWidthActual(qint32 column) const
{
    return column >= 0 && column < mMaxWidths.size() ? mMaxWidths.at(column) : -1;
}

void SidebarListbox::SetMaxWidthActual(qint32 column, qint32 width)
{
    if (column < 0) {
        return;
    }
    if (mMaxWidths.size() <= column) {
        mMaxWidths.resize(column + 1, -1);
    }
    mMaxWidths[column] = width;
}
