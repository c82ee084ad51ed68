#include "ui/controls/drawn/SidebarListbox.h"

#include "core/SidebarListboxModel.h"
#include "ui/controls/drawn/DrawnControlSupport.h"
#include "ui/controls/drawn/SidebarListboxDelegate.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

#include <algorithm>

SidebarListbox::SidebarListbox(QWidget* parent)
    : QTreeView(parent)
    , mModel(new SidebarListboxModel(this))
{
    mDragHighlightRow = -1;
    mLastListIndex = -1;
    // Linux has no appearance theme of that kind, nor theme brushes for list
    // rows: the graphite look never applies and the rows take their fallbacks.
    CurrentAppleTheme.clear();
    OddRowColor = QColor(0xFF, 0xFF, 0xFF);
    EvenRowColor = QColor(0xED, 0xF3, 0xFE);

    setModel(mModel);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(false);
    setItemDelegate(new SidebarListboxDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setSortingEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(true);
    setFont(DrawnControlSupport::ControlFont(mTextFont, mTextSize));

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Event_Change(); });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == mSortedColumn) {
            mSortAscending = !mSortAscending;
        }
        PressHeader(column);
    });
}

SidebarListbox::~SidebarListbox() = default;

// ---- Rows and their records

QModelIndex SidebarListbox::RowIndex(qint32 row) const
{
    return mModel->index(row, 0);
}

SidebarListboxData* SidebarListbox::Record(qint32 row) const
{
    return mModel->Record(row);
}

std::shared_ptr<SidebarListboxData> SidebarListbox::RowData(qint32 row) const
{
    return mModel->RowData(row);
}

void SidebarListbox::RemoveRow(qint32 index)
{
    if (!RowInBounds(index)) {
        return;
    }
    mModel->RemoveRow(index);
    SetScrollPosition(std::min(ScrollPosition(), ListCount()));
}

void SidebarListbox::DeleteAllRows()
{
    SetScrollPosition(0);
    // The owner learns that nothing is selected any more.
    selectionModel()->clear();
    mModel->RemoveAllRows();
    mLastIndex = -1;
}

QVariant SidebarListbox::RowTag(qint32 row) const
{
    return mModel->RowTag(row);
}

void SidebarListbox::SetRowTag(qint32 row, const QVariant& tag)
{
    mModel->SetRowTag(row, tag);
}

bool SidebarListbox::RowIsHeader(qint32 row) const
{
    return mModel->RowIsHeader(row);
}

void SidebarListbox::SetRowIsHeader(qint32 row, bool value)
{
    if (SidebarListboxData* record = Record(row)) {
        record->RowIsHeader = value;
        InvalidateCell(row, -1);
    }
}

bool SidebarListbox::RowShowCount(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record && record->RowShowCount;
}

void SidebarListbox::SetRowShowCount(qint32 row, bool value)
{
    if (SidebarListboxData* record = Record(row)) {
        record->RowShowCount = value;
        InvalidateCell(row, -1);
    }
}

qint32 SidebarListbox::RowCountBoxValue(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record ? record->RowCountBoxValue : 0;
}

void SidebarListbox::SetRowCountBoxValue(qint32 row, qint32 value)
{
    if (SidebarListboxData* record = Record(row)) {
        record->RowCountBoxValue = value;
        if (record->RowShowCount) {
            InvalidateCell(row, -1);
        }
    }
}

QColor SidebarListbox::RowTextColor(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record ? record->RowTextColor : QColor(0, 0, 0);
}

void SidebarListbox::SetRowTextColor(qint32 row, const QColor& value)
{
    if (SidebarListboxData* record = Record(row)) {
        record->RowTextColor = value;
        InvalidateCell(row, -1);
    }
}

bool SidebarListbox::UseAltRowTextColor(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record && record->UseAltRowTextColor;
}

void SidebarListbox::SetUseAltRowTextColor(qint32 row, bool value)
{
    if (SidebarListboxData* record = Record(row)) {
        record->UseAltRowTextColor = value;
        InvalidateCell(row, -1);
    }
}

std::shared_ptr<const PictureVLX> SidebarListbox::RowPictureRetina(qint32 row)
{
    if (auto custom = GetCustomRowIcon(row)) {
        return custom;
    }
    const SidebarListboxData* record = Record(row);
    return record ? record->RowPicture : nullptr;
}

void SidebarListbox::SetRowPictureRetina(qint32 row, std::shared_ptr<const PictureVLX> picture)
{
    if (SidebarListboxData* record = Record(row)) {
        record->RowPicture = std::move(picture);
    }
}

qint32 SidebarListbox::RowTypeForIndex(qint32 row) const
{
    return mModel->RowType(row);
}

bool SidebarListbox::RowInBounds(qint32 row) const
{
    return mModel->RowInBounds(row);
}

bool SidebarListbox::ColumnInBounds(qint32 column) const
{
    return mModel->ColumnInBounds(column);
}

bool SidebarListbox::CellInBounds(qint32 row, qint32 column) const
{
    return mModel->CellInBounds(row, column);
}

// ---- The list control underneath

qint32 SidebarListbox::ListCount() const
{
    return mModel->RowCount();
}

qint32 SidebarListbox::ListIndex() const
{
    qint32 lowest = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        if (!index.parent().isValid() && (lowest == -1 || index.row() < lowest)) {
            lowest = index.row();
        }
    }
    return lowest;
}

void SidebarListbox::SetListIndex(qint32 row)
{
    const QModelIndex index = RowIndex(row);
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

qint32 SidebarListbox::SelCount() const
{
    return static_cast<qint32>(selectionModel()->selectedRows().size());
}

bool SidebarListbox::Selected(qint32 row) const
{
    const QModelIndex index = RowIndex(row);
    return index.isValid() && selectionModel()->isSelected(index);
}

void SidebarListbox::SetSelected(qint32 row, bool selected)
{
    if (const QModelIndex index = RowIndex(row); index.isValid()) {
        selectionModel()->select(index,
            (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    }
}

bool SidebarListbox::MultipleSelection() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void SidebarListbox::SetMultipleSelection(bool multiple)
{
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

qint32 SidebarListbox::RowFromXY(qint32 x, qint32 y) const
{
    QModelIndex index = indexAt(QPoint(x, y));
    if (!index.isValid()) {
        // Right of the last column still belongs to the row.
        index = indexAt(QPoint(header()->sectionViewportPosition(0) + 1, y));
    }
    return index.isValid() && !index.parent().isValid() ? index.row() : -1;
}

QString SidebarListbox::Cell(qint32 row, qint32 column) const
{
    return mModel->Text(row, column);
}

void SidebarListbox::SetCell(qint32 row, qint32 column, const QString& text)
{
    mModel->SetText(row, column, text);
}

QVariant SidebarListbox::CellTag(qint32 row, qint32 column) const
{
    return mModel->CellAt(row, column).Tag;
}

void SidebarListbox::SetCellTag(qint32 row, qint32 column, const QVariant& tag)
{
    mModel->ChangeCell(row, column, [&tag](SidebarListboxCell& cell) { cell.Tag = tag; });
}

qint32 SidebarListbox::CellType(qint32 row, qint32 column) const
{
    return static_cast<qint32>(mModel->CellAt(row, column).Type);
}

void SidebarListbox::SetCellType(qint32 row, qint32 column, qint32 type)
{
    mModel->ChangeCell(
        row, column, [type](SidebarListboxCell& cell) { cell.Type = SidebarListboxCellTypeFromCode(type); });
}

bool SidebarListbox::CellBold(qint32 row, qint32 column) const
{
    return mModel->CellAt(row, column).Bold;
}

void SidebarListbox::SetCellBold(qint32 row, qint32 column, bool value)
{
    mModel->ChangeCell(row, column, [value](SidebarListboxCell& cell) { cell.Bold = value; });
}

bool SidebarListbox::CellItalic(qint32 row, qint32 column) const
{
    return mModel->CellAt(row, column).Italic;
}

void SidebarListbox::SetCellItalic(qint32 row, qint32 column, bool value)
{
    mModel->ChangeCell(row, column, [value](SidebarListboxCell& cell) { cell.Italic = value; });
}

bool SidebarListbox::CellUnderline(qint32 row, qint32 column) const
{
    return mModel->CellAt(row, column).Underline;
}

void SidebarListbox::SetCellUnderline(qint32 row, qint32 column, bool value)
{
    mModel->ChangeCell(row, column, [value](SidebarListboxCell& cell) { cell.Underline = value; });
}

qint32 SidebarListbox::CellAlignment(qint32 row, qint32 column) const
{
    return static_cast<qint32>(mModel->CellAt(row, column).Alignment);
}

void SidebarListbox::SetCellAlignment(qint32 row, qint32 column, qint32 alignment)
{
    mModel->ChangeCell(row, column,
        [alignment](SidebarListboxCell& cell) { cell.Alignment = SidebarListboxAlignmentFromCode(alignment); });
}

qint32 SidebarListbox::ColumnAlignment(qint32 column) const
{
    return static_cast<qint32>(mModel->ColumnAlignment(column));
}

void SidebarListbox::SetColumnAlignment(qint32 column, qint32 alignment)
{
    mModel->SetColumnAlignment(column, SidebarListboxAlignmentFromCode(alignment));
    viewport()->update();
}

qint32 SidebarListbox::CellAlignmentOffset(qint32 row, qint32 column) const
{
    return mModel->CellAt(row, column).AlignmentOffset;
}

void SidebarListbox::SetCellAlignmentOffset(qint32 row, qint32 column, qint32 offset)
{
    mModel->ChangeCell(row, column, [offset](SidebarListboxCell& cell) { cell.AlignmentOffset = offset; });
}

void SidebarListbox::EditCell(qint32 row, qint32 column)
{
    if (const QModelIndex index = mModel->index(row, column); index.isValid()) {
        // The view opens no editor while another one is open: that one keeps
        // its text and closes first.
        const auto* delegate = qobject_cast<const SidebarListboxDelegate*>(itemDelegate());
        if (QWidget* open = delegate != nullptr ? delegate->LastEditor() : nullptr;
            open != nullptr && state() == QAbstractItemView::EditingState) {
            commitData(open);
            closeEditor(open, QAbstractItemDelegate::NoHint);
        }
        scrollTo(index);
        edit(index);
    }
}

void SidebarListbox::InvalidateCell(qint32 row, qint32 column)
{
    const QModelIndex index = RowIndex(row);
    if (!index.isValid()) {
        viewport()->update();
        return;
    }
    if (column < 0) {
        QRect rect = visualRect(index);
        rect.setLeft(0);
        rect.setRight(viewport()->width());
        viewport()->update(rect);
    } else {
        viewport()->update(visualRect(mModel->index(row, column)));
    }
}

bool SidebarListbox::HasHeading() const
{
    return !isHeaderHidden();
}

void SidebarListbox::SetHasHeading(bool value)
{
    setHeaderHidden(!value);
}

QString SidebarListbox::Heading(qint32 column) const
{
    return mModel->Heading(column);
}

void SidebarListbox::SetHeading(qint32 column, const QString& text)
{
    mModel->SetHeading(column, text);
}

void SidebarListbox::SetHierarchical(bool value)
{
    mHierarchical = value;
    setRootIsDecorated(value);
    setIndentation(value ? 13 : 0);
    mModel->SetFoldersExpandable(value);
}

bool SidebarListbox::Expanded(qint32 row) const
{
    return mModel->Expanded(row);
}

void SidebarListbox::SetExpanded(qint32 row, bool expanded)
{
    if (!RowInBounds(row) || Expanded(row) == expanded) {
        return;
    }
    mModel->SetExpanded(row, expanded);
    setExpanded(RowIndex(row), expanded);
    if (expanded) {
        Q_EMIT ExpandRow(row);
    } else {
        Event_CollapseRow(row);
    }
}

qint32 SidebarListbox::RowHeight() const
{
    return mRowHeight > 0 ? mRowHeight : QFontMetrics(font()).height() + 6;
}

void SidebarListbox::SetRowHeight(qint32 height)
{
    mRowHeight = height;
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void SidebarListbox::SetTextFont(const QString& font)
{
    mTextFont = font;
    setFont(DrawnControlSupport::ControlFont(mTextFont, mTextSize));
    scheduleDelayedItemsLayout();
}

void SidebarListbox::SetTextSize(qint32 size)
{
    mTextSize = size;
    setFont(DrawnControlSupport::ControlFont(mTextFont, mTextSize));
    scheduleDelayedItemsLayout();
}

qint32 SidebarListbox::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void SidebarListbox::SetScrollPosition(qint32 row)
{
    verticalScrollBar()->setValue(row);
}

qint32 SidebarListbox::ScrollPositionX() const
{
    return horizontalScrollBar()->value();
}

void SidebarListbox::SetEnableDrag(bool value)
{
    mEnableDrag = value;
    UpdateDragMode();
}

void SidebarListbox::SetEnableDragReorder(bool value)
{
    mEnableDragReorder = value;
    UpdateDragMode();
}

void SidebarListbox::UpdateDragMode()
{
    setDragEnabled(mEnableDrag || mEnableDragReorder);
    setDropIndicatorShown(mEnableDragReorder);
    setDragDropMode(mEnableDragReorder ? QAbstractItemView::DragDrop
                                       : (mEnableDrag ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop));
    // After the mode, which sets it too: file drops come without reordering.
    setAcceptDrops(mEnableDragReorder || !mFileDropTypes.isEmpty());
}

bool SidebarListbox::Active() const
{
    return isActiveWindow();
}

double SidebarListbox::Ticks() const
{
    return DrawnControlSupport::Ticks();
}
