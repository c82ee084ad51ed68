/*
 * A flat Qt item model of rows for a sidebar list. Each row holds a shared SidebarListboxData
 * record, a list of cells and an expanded flag. Beside the rows the model keeps a column count,
 * per-column alignments and headings. Each row, cell and column method wraps its edit in the
 * matching begin/end calls or change signals, so attached views stay in step. Reordering
 * rearranges the rows and remaps persistent indexes rather than removing and inserting them.
 * Folder rows report children only while folders are expandable.
 */
#include "core/SidebarListboxModel.h"

#include "core/SidebarListboxRules.h"

#include <algorithm>

// A code outside the enum's range maps to Default, so a stored or foreign number never gives an
// invalid enum value.
SidebarListboxCellType SidebarListboxCellTypeFromCode(qint32 code)
{
    return code >= 0 && code <= static_cast<qint32>(SidebarListboxCellType::TextArea)
        ? static_cast<SidebarListboxCellType>(code)
        : SidebarListboxCellType::Default;
}

// The same range check as for cell types: a code below 0 or past Decimal gives Default.
SidebarListboxAlignment SidebarListboxAlignmentFromCode(qint32 code)
{
    return code >= 0 && code <= static_cast<qint32>(SidebarListboxAlignment::Decimal)
        ? static_cast<SidebarListboxAlignment>(code)
        : SidebarListboxAlignment::Default;
}

namespace {

SidebarListboxCell TextCell(const QString& text)
{
    SidebarListboxCell cell;
    cell.Text = text;
    return cell;
}

} // namespace

SidebarListboxModel::SidebarListboxModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

SidebarListboxModel::~SidebarListboxModel() = default;

QString SidebarListboxModel::ReorderMimeType()
{
    return QStringLiteral("application/x-cantrelo-sidebarlistbox-rows");
}

// Views are told of each insertion or removal of columns. Headings past the new count are
// discarded, while column alignments and the rows' cells are kept.
bool SidebarListboxModel::SetColumnCount(qint32 count)
{
    if (count <= 0) {
        return false;
    }
    if (count > mColumnCount) {
        beginInsertColumns(QModelIndex(), mColumnCount, count - 1);
        mColumnCount = count;
        endInsertColumns();
    } else if (count < mColumnCount) {
        beginRemoveColumns(QModelIndex(), count, mColumnCount - 1);
        mColumnCount = count;
        if (mHeadings.size() > count) {
            mHeadings.resize(count);
        }
        endRemoveColumns();
    }
    return true;
}

// ---- Rows

qint32 SidebarListboxModel::AddRow(const QStringList& texts, std::shared_ptr<SidebarListboxData> record, qint32 indent)
{
    SidebarListboxRow row;
    row.Record = std::move(record);
    for (const QString& text : texts) {
        row.Cells.append(TextCell(text));
    }
    // Every row keeps at least one cell, because the indent is stored on cell 0.
    if (row.Cells.isEmpty()) {
        row.Cells.append(SidebarListboxCell());
    }
    row.Cells[0].AlignmentOffset = indent;
    const qint32 at = RowCount();
    beginInsertRows(QModelIndex(), at, at);
    mRows.append(std::move(row));
    // mLastIndex records the row most recently added or inserted.
    mLastIndex = at;
    endInsertRows();
    return at;
}

qint32 SidebarListboxModel::InsertRow(
    qint32 index, const QString& text, std::shared_ptr<SidebarListboxData> record, qint32 indent)
{
    // An out-of-range index is clamped, so -5 inserts at the top and any index past the end
    // appends.
    const qint32 at = std::clamp(index, 0, RowCount());
    SidebarListboxRow row;
    row.Record = std::move(record);
    row.Cells.append(TextCell(text));
    row.Cells[0].AlignmentOffset = indent;
    beginInsertRows(QModelIndex(), at, at);
    mRows.insert(at, std::move(row));
    mLastIndex = at;
    endInsertRows();
    return at;
}

void SidebarListboxModel::RemoveRow(qint32 row)
{
    if (!RowInBounds(row)) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    mRows.removeAt(row);
    endRemoveRows();
}

void SidebarListboxModel::RemoveAllRows()
{
    // The whole model is reset rather than each row removed, and mLastIndex goes back to -1 since
    // no row is left.
    beginResetModel();
    mRows.clear();
    mLastIndex = -1;
    endResetModel();
}

void SidebarListboxModel::Reorder(const QList<qint32>& order)
{
    // order lists the old row for each new position. It must name every row exactly once, or
    // nothing changes.
    if (order.size() != mRows.size()) {
        return;
    }
    // newRowOf[old] = new; -1 marks an old row not yet placed.
    QList<qint32> newRowOf(order.size(), -1);
    for (qsizetype i = 0; i < order.size(); ++i) {
        const qint32 old = order.at(i);
        // Rejects an out-of-range or repeated old row, which with the size check makes order a
        // permutation. For three rows, {2, 0, 1} gives newRowOf {1, 2, 0}.
        if (!RowInBounds(old) || newRowOf.at(old) != -1) {
            return;
        }
        newRowOf[old] = static_cast<qint32>(i);
    }
    // Layout signals, rather than removals and insertions, keep selections and persistent indexes
    // alive across the reorder. The hint tells views that only the vertical order changed.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<SidebarListboxRow> rows;
    rows.reserve(mRows.size());
    for (qint32 old : order) {
        rows.append(std::move(mRows[old]));
    }
    mRows = std::move(rows);
    // Each persistent index keeps its column and moves to the new position of its old row.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        to.append(createIndex(newRowOf.at(index.row()), index.column()));
    }
    changePersistentIndexList(from, to);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SidebarListboxModel::MoveRows(const QList<qint32>& rows, qint32 newPosition)
{
    // The new order comes from SidebarListboxRules::OrderAfterMove and still passes Reorder's
    // checks, so an order they reject leaves the rows as they are.
    Reorder(SidebarListboxRules::OrderAfterMove(RowCount(), rows, newPosition));
}

// ---- Records

std::shared_ptr<SidebarListboxData> SidebarListboxModel::RowData(qint32 row) const
{
    // An out-of-range row gives nullptr. The returned shared pointer keeps the record alive for
    // the caller even after the row is removed.
    return RowInBounds(row) ? mRows.at(row).Record : nullptr;
}

void SidebarListboxModel::SetRowData(qint32 row, std::shared_ptr<SidebarListboxData> record)
{
    if (!RowInBounds(row)) {
        return;
    }
    if (mFoldersExpandable) {
        // The row may turn into a folder or out of one: its triangle changes.
        Q_EMIT layoutAboutToBeChanged();
        mRows[row].Record = std::move(record);
        Q_EMIT layoutChanged();
        return;
    }
    // When folders cannot expand, only the row's cells are reported as changed.
    mRows[row].Record = std::move(record);
    RowChanged(row, -1);
}

SidebarListboxData* SidebarListboxModel::Record(qint32 row) const
{
    // The pointer belongs to the row and is valid only while the row holds that record.
    return RowInBounds(row) ? mRows.at(row).Record.get() : nullptr;
}

QVariant SidebarListboxModel::RowTag(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record ? record->RowTag : QVariant();
}

void SidebarListboxModel::SetRowTag(qint32 row, const QVariant& tag)
{
    // The tag changes in place with no change signal. A row without a record, or out of range, is
    // left alone.
    if (SidebarListboxData* record = Record(row)) {
        record->RowTag = tag;
    }
}

qint32 SidebarListboxModel::RowType(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    // A row without a record, or out of range, counts as a plain row.
    return record ? record->RowType : SidebarListboxData::PlainRow;
}

bool SidebarListboxModel::Expanded(qint32 row) const
{
    return RowInBounds(row) && mRows.at(row).Expanded;
}

void SidebarListboxModel::SetExpanded(qint32 row, bool expanded)
{
    // Only the flag is stored; no signal is emitted.
    if (RowInBounds(row)) {
        mRows[row].Expanded = expanded;
    }
}

void SidebarListboxModel::SetFoldersExpandable(bool value)
{
    // Setting the same value again emits no layout signals.
    if (value == mFoldersExpandable) {
        return;
    }
    Q_EMIT layoutAboutToBeChanged();
    mFoldersExpandable = value;
    Q_EMIT layoutChanged();
}

// ---- Cells

SidebarListboxCell SidebarListboxModel::CellAt(qint32 row, qint32 column) const
{
    // A row may hold fewer cells than there are columns. A cell past its stored ones reads as a
    // default cell.
    if (!RowInBounds(row) || column < 0 || column >= mRows.at(row).Cells.size()) {
        return {};
    }
    return mRows.at(row).Cells.at(column);
}

void SidebarListboxModel::SetText(qint32 row, qint32 column, const QString& text)
{
    ChangeCell(row, column, [&text](SidebarListboxCell& cell) { cell.Text = text; });
}

void SidebarListboxModel::SetCellTag(qint32 row, qint32 column, const QVariant& tag)
{
    ChangeCell(row, column, [&tag](SidebarListboxCell& cell) { cell.Tag = tag; });
}

void SidebarListboxModel::ChangeCell(qint32 row, qint32 column, const std::function<void(SidebarListboxCell&)>& change)
{
    // Setting a cell beyond the row's stored cells first grows the row with default cells: column
    // 3 on a one-cell row adds three.
    if (!RowInBounds(row) || column < 0) {
        return;
    }
    QList<SidebarListboxCell>& cells = mRows[row].Cells;
    if (cells.size() <= column) {
        cells.resize(column + 1);
    }
    change(cells[column]);
    RowChanged(row, column);
}

SidebarListboxAlignment SidebarListboxModel::EffectiveAlignment(qint32 row, qint32 column) const
{
    const SidebarListboxAlignment own = CellAt(row, column).Alignment;
    // A cell's own alignment takes precedence. Default falls back to its column's alignment, which
    // may itself be Default.
    return own != SidebarListboxAlignment::Default ? own : ColumnAlignment(column);
}

void SidebarListboxModel::RowChanged(qint32 row, qint32 column)
{
    // Cells kept past the shown columns change without telling views. Column -1 means the whole
    // row, from column 0 to the last shown one.
    if (column >= mColumnCount) {
        return; // not shown
    }
    const int first = column < 0 ? 0 : column;
    const int last = column < 0 ? mColumnCount - 1 : column;
    Q_EMIT dataChanged(createIndex(row, first), createIndex(row, last));
}

// ---- Columns

SidebarListboxAlignment SidebarListboxModel::ColumnAlignment(qint32 column) const
{
    return column >= 0 && column < mColumnAlignments.size() ? mColumnAlignments.at(column)
                                                            : SidebarListboxAlignment::Default;
}

void SidebarListboxModel::SetColumnAlignment(qint32 column, SidebarListboxAlignment alignment)
{
    if (column < 0) {
        return;
    }
    if (mColumnAlignments.size() <= column) {
        // Alignments can be set for columns not shown yet; the list grows with Default entries up
        // to that column.
        mColumnAlignments.resize(column + 1, SidebarListboxAlignment::Default);
    }
    mColumnAlignments[column] = alignment;
    // Views are told only when the column is shown and there are rows to repaint.
    if (!mRows.isEmpty() && column < mColumnCount) {
        Q_EMIT dataChanged(createIndex(0, column), createIndex(RowCount() - 1, column));
    }
}

QString SidebarListboxModel::Heading(qint32 column) const
{
    // Headings are stored only up to the last one set, so a shown column without one reads as
    // empty.
    return ColumnInBounds(column) && column < mHeadings.size() ? mHeadings.at(column) : QString();
}

void SidebarListboxModel::SetHeading(qint32 column, const QString& text)
{
    // A heading can be set only for a column that exists.
    if (!ColumnInBounds(column)) {
        return;
    }
    if (mHeadings.size() <= column) {
        mHeadings.resize(column + 1);
    }
    mHeadings[column] = text;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

// ---- The item model

QModelIndex SidebarListboxModel::index(int row, int column, const QModelIndex& parent) const
{
    // Any valid parent gets no index, since all rows are top-level.
    if (parent.isValid() || !CellInBounds(row, column)) {
        return {};
    }
    return createIndex(row, column);
}

QModelIndex SidebarListboxModel::parent(const QModelIndex&) const
{
    // Every index is top-level, so every parent is the invalid index.
    return {};
}

int SidebarListboxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowCount();
}

int SidebarListboxModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mColumnCount;
}

bool SidebarListboxModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        return !mRows.isEmpty();
    }
    // A folder shows its triangle though its rows live elsewhere, as the
    // owner fills them in when it expands.
    return mFoldersExpandable && parent.column() == 0 && parent.parent() == QModelIndex()
        && RowType(parent.row()) == SidebarListboxData::FolderRow;
}

QVariant SidebarListboxModel::data(const QModelIndex& index, int role) const
{
    // Only the display and edit roles carry data, and both give the cell's text.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return Text(index.row(), index.column());
}

bool SidebarListboxModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return false;
    }
    // Any value is stored as its string form, and SetText grows the row's cells when the column is
    // past them.
    SetText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags SidebarListboxModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        // The invalid index is the only one that accepts drops, so a drop lands between rows or
        // after the last one.
        return Qt::ItemIsDropEnabled;
    }
    // Rows take no drops on themselves, so a drop always lands between rows.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsEditable;
}

QVariant SidebarListboxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return Heading(section);
}

QStringList SidebarListboxModel::mimeTypes() const
{
    return {ReorderMimeType()};
}

Qt::DropActions SidebarListboxModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions SidebarListboxModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}
