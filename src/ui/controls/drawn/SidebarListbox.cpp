#include "ui/controls/drawn/SidebarListbox.h"

#include "ui/controls/drawn/DrawnControlSupport.h"
#include "ui/controls/drawn/SidebarListboxDelegate.h"
#include "ui/controls/drawn/SidebarListboxRoles.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace Roles = SidebarListboxRoles;

SidebarListbox::SidebarListbox(QWidget* parent)
    : QTreeWidget(parent)
{
    mDragHighlightRow = -1;
    mLastListIndex = -1;
    // Linux has no appearance theme of that kind, nor theme brushes for list
    // rows: the graphite look never applies and the rows take their fallbacks.
    CurrentAppleTheme.clear();
    OddRowColor = QColor(0xFF, 0xFF, 0xFF);
    EvenRowColor = QColor(0xED, 0xF3, 0xFE);

    setColumnCount(1);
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

    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { Event_Change(); });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == mSortedColumn) {
            mSortAscending = !mSortAscending;
        }
        PressHeader(column);
    });
}

SidebarListbox::~SidebarListbox() = default;

// ---- Rows and their records

QTreeWidgetItem* SidebarListbox::Item(qint32 row) const
{
    return RowInBounds(row) ? topLevelItem(row) : nullptr;
}

qint32 SidebarListbox::RowOf(const QTreeWidgetItem* item) const
{
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

SidebarListboxData* SidebarListbox::Record(qint32 row) const
{
    return RowData(row).get();
}

std::shared_ptr<SidebarListboxData> SidebarListbox::RowData(qint32 row) const
{
    const QTreeWidgetItem* item = Item(row);
    if (item == nullptr) {
        return nullptr;
    }
    return item->data(0, Roles::Record).value<std::shared_ptr<SidebarListboxData>>();
}

void SidebarListbox::RemoveRow(qint32 index)
{
    if (!RowInBounds(index)) {
        return;
    }
    delete takeTopLevelItem(index);
    SetScrollPosition(std::min(ScrollPosition(), ListCount()));
}

void SidebarListbox::DeleteAllRows()
{
    SetScrollPosition(0);
    clear();
    mLastIndex = -1;
}

QVariant SidebarListbox::RowTag(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record ? record->RowTag : QVariant();
}

void SidebarListbox::SetRowTag(qint32 row, const QVariant& tag)
{
    if (SidebarListboxData* record = Record(row)) {
        record->RowTag = tag;
    }
}

bool SidebarListbox::RowIsHeader(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record && record->RowIsHeader;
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
    const SidebarListboxData* record = Record(row);
    return record ? record->RowType : 0;
}

bool SidebarListbox::RowInBounds(qint32 row) const
{
    return row >= 0 && row <= ListCount() - 1;
}

bool SidebarListbox::ColumnInBounds(qint32 column) const
{
    return column >= 0 && column <= ColumnCount() - 1;
}

bool SidebarListbox::CellInBounds(qint32 row, qint32 column) const
{
    return RowInBounds(row) && ColumnInBounds(column);
}

// ---- The list control underneath

qint32 SidebarListbox::ListCount() const
{
    return topLevelItemCount();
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
    QTreeWidgetItem* item = Item(row);
    if (item == nullptr) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(indexFromItem(item),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(item);
}

qint32 SidebarListbox::SelCount() const
{
    return static_cast<qint32>(selectionModel()->selectedRows().size());
}

bool SidebarListbox::Selected(qint32 row) const
{
    const QTreeWidgetItem* item = Item(row);
    return item && item->isSelected();
}

void SidebarListbox::SetSelected(qint32 row, bool selected)
{
    if (QTreeWidgetItem* item = Item(row)) {
        selectionModel()->select(indexFromItem(item), (selected ? QItemSelectionModel::Select
                                                                : QItemSelectionModel::Deselect) |
                                                          QItemSelectionModel::Rows);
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

QVariant SidebarListbox::CellValue(qint32 row, qint32 column, int role) const
{
    const QTreeWidgetItem* item = Item(row);
    return item && column >= 0 ? item->data(column, role) : QVariant();
}

void SidebarListbox::SetCellValue(qint32 row, qint32 column, int role, const QVariant& value)
{
    if (QTreeWidgetItem* item = Item(row); item && column >= 0) {
        item->setData(column, role, value);
    }
}

QString SidebarListbox::Cell(qint32 row, qint32 column) const
{
    return CellValue(row, column, Qt::DisplayRole).toString();
}

void SidebarListbox::SetCell(qint32 row, qint32 column, const QString& text)
{
    SetCellValue(row, column, Qt::DisplayRole, text);
}

QVariant SidebarListbox::CellTag(qint32 row, qint32 column) const
{
    return CellValue(row, column, Roles::CellTag);
}

void SidebarListbox::SetCellTag(qint32 row, qint32 column, const QVariant& tag)
{
    SetCellValue(row, column, Roles::CellTag, tag);
}

qint32 SidebarListbox::CellType(qint32 row, qint32 column) const
{
    return CellValue(row, column, Roles::CellType).toInt();
}

void SidebarListbox::SetCellType(qint32 row, qint32 column, qint32 type)
{
    SetCellValue(row, column, Roles::CellType, type);
}

bool SidebarListbox::CellBold(qint32 row, qint32 column) const
{
    return CellValue(row, column, Roles::CellBold).toBool();
}

void SidebarListbox::SetCellBold(qint32 row, qint32 column, bool value)
{
    SetCellValue(row, column, Roles::CellBold, value);
}

bool SidebarListbox::CellItalic(qint32 row, qint32 column) const
{
    return CellValue(row, column, Roles::CellItalic).toBool();
}

void SidebarListbox::SetCellItalic(qint32 row, qint32 column, bool value)
{
    SetCellValue(row, column, Roles::CellItalic, value);
}

bool SidebarListbox::CellUnderline(qint32 row, qint32 column) const
{
    return CellValue(row, column, Roles::CellUnderline).toBool();
}

void SidebarListbox::SetCellUnderline(qint32 row, qint32 column, bool value)
{
    SetCellValue(row, column, Roles::CellUnderline, value);
}

qint32 SidebarListbox::CellAlignment(qint32 row, qint32 column) const
{
    return CellValue(row, column, Roles::CellAlignment).toInt();
}

void SidebarListbox::SetCellAlignment(qint32 row, qint32 column, qint32 alignment)
{
    SetCellValue(row, column, Roles::CellAlignment, alignment);
}

qint32 SidebarListbox::ColumnAlignment(qint32 column) const
{
    return column >= 0 && column < mColumnAlignments.size() ? mColumnAlignments.at(column) : 0;
}

void SidebarListbox::SetColumnAlignment(qint32 column, qint32 alignment)
{
    if (column < 0) {
        return;
    }
    if (mColumnAlignments.size() <= column) {
        mColumnAlignments.resize(column + 1, 0);
    }
    mColumnAlignments[column] = alignment;
    viewport()->update();
}

qint32 SidebarListbox::CellAlignmentOffset(qint32 row, qint32 column) const
{
    return CellValue(row, column, Roles::CellAlignmentOffset).toInt();
}

void SidebarListbox::SetCellAlignmentOffset(qint32 row, qint32 column, qint32 offset)
{
    SetCellValue(row, column, Roles::CellAlignmentOffset, offset);
}

void SidebarListbox::EditCell(qint32 row, qint32 column)
{
    if (QTreeWidgetItem* item = Item(row); item && ColumnInBounds(column)) {
        // The view opens no editor while another one is open: that one keeps
        // its text and closes first.
        const auto* delegate = qobject_cast<const SidebarListboxDelegate*>(itemDelegate());
        if (QWidget* open = delegate != nullptr ? delegate->LastEditor() : nullptr;
            open != nullptr && state() == QAbstractItemView::EditingState) {
            commitData(open);
            closeEditor(open, QAbstractItemDelegate::NoHint);
        }
        scrollToItem(item);
        editItem(item, column);
    }
}

void SidebarListbox::InvalidateCell(qint32 row, qint32 column)
{
    QTreeWidgetItem* item = Item(row);
    if (item == nullptr) {
        viewport()->update();
        return;
    }
    if (column < 0) {
        QRect rect = visualItemRect(item);
        rect.setLeft(0);
        rect.setRight(viewport()->width());
        viewport()->update(rect);
    } else {
        viewport()->update(visualRect(indexFromItem(item, column)));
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
    return ColumnInBounds(column) ? headerItem()->text(column) : QString();
}

void SidebarListbox::SetHeading(qint32 column, const QString& text)
{
    if (ColumnInBounds(column)) {
        headerItem()->setText(column, text);
    }
}

void SidebarListbox::SetHierarchical(bool value)
{
    mHierarchical = value;
    setRootIsDecorated(value);
    setIndentation(value ? 13 : 0);
    for (qint32 row = 0; row < ListCount(); ++row) {
        topLevelItem(row)->setChildIndicatorPolicy(value && RowTypeForIndex(row) == 1
                                                       ? QTreeWidgetItem::ShowIndicator
                                                       : QTreeWidgetItem::DontShowIndicator);
    }
}

bool SidebarListbox::Expanded(qint32 row) const
{
    return CellValue(row, 0, SidebarListboxRoles::Expanded).toBool();
}

void SidebarListbox::SetExpanded(qint32 row, bool expanded)
{
    QTreeWidgetItem* item = Item(row);
    if (item == nullptr || Expanded(row) == expanded) {
        return;
    }
    item->setData(0, SidebarListboxRoles::Expanded, expanded);
    item->setExpanded(expanded);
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
    setAcceptDrops(mEnableDragReorder);
    setDropIndicatorShown(mEnableDragReorder);
    setDragDropMode(mEnableDragReorder ? QAbstractItemView::DragDrop
                                       : (mEnableDrag ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop));
}

bool SidebarListbox::Active() const
{
    return isActiveWindow();
}

double SidebarListbox::Ticks() const
{
    return DrawnControlSupport::Ticks();
}
