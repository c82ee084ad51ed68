/*
 * Builds the SidebarListbox view, binds it to a SidebarListboxModel and keeps it bound as models
 * change, and maps row numbers onto the tree view's selection, scrolling, editing, fonts and drag
 * settings. Each constructor first makes a private fallback model. Configure then sets the view's
 * fixed looks, and ShowModel attaches the model to show. SetModel swaps models later through the
 * same ShowModel. ShowModel stores its model connections in mModelConnections so the next swap can
 * drop them. Row numbers mean top-level rows in column 0, and the selection answers skip child
 * rows.
 */
#include "ui/controls/drawn/SidebarListbox.h"

#include "core/SidebarListboxModel.h"
#include "ui/controls/drawn/DrawnControlSupport.h"
#include "ui/controls/drawn/SidebarListboxDelegate.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

#include <algorithm>

SidebarListbox::SidebarListbox(QWidget* parent)
    : QTreeView(parent)
    , mOwnModel(new SidebarListboxModel(this))
{
    Configure();
    ShowModel(*mOwnModel);
}

// The own model is made here too, though it is not shown, so ShowModel has something to fall back
// to once the handed-in model is destroyed.
SidebarListbox::SidebarListbox(SidebarListboxModel& model, QWidget* parent)
    : QTreeView(parent)
    , mOwnModel(new SidebarListboxModel(this))
{
    // Configure must come first: it sets the drag mode to none, and ShowModel's UpdateDragMode
    // then applies the list's drag settings on top of that.
    Configure();
    ShowModel(model);
}

SidebarListbox::~SidebarListbox() = default;

void SidebarListbox::Configure()
{
    // -1 means no row for both the drag highlight and the last list index.
    mDragHighlightRow = -1;
    mLastListIndex = -1;
    // Linux has no appearance theme of that kind, nor theme brushes for list
    // rows: the graphite look never applies and the rows take their fallbacks.
    CurrentAppleTheme.clear();
    OddRowColor = QColor(0xFF, 0xFF, 0xFF);
    EvenRowColor = QColor(0xED, 0xF3, 0xFE);

    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(false);
    // The delegate is a child of the list; EditCell relies on it being a SidebarListboxDelegate to
    // find an open editor.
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

    // Clicking the sorted column again flips the direction, while another column keeps the current
    // one. For example, ascending on column 1: clicking 1 sorts it descending, and then clicking 2
    // sorts column 2 descending too.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == mSortedColumn) {
            mSortAscending = !mSortAscending;
        }
        PressHeader(column);
    });
}

// ---- The model

void SidebarListbox::SetModel(SidebarListboxModel& model)
{
    // The same model returns early, so its selection is neither cleared nor reported again.
    if (&model == mModel) {
        return;
    }
    // The owner learns that nothing is selected any more.
    selectionModel()->clear();
    // Clearing happens while the old selection model is still connected to Event_Change, so the
    // owner hears Change before the swap.
    ShowModel(model);
}

void SidebarListbox::ShowModel(SidebarListboxModel& model)
{
    // Drops the old model's signals so they no longer reach this list.
    for (const QMetaObject::Connection& connection : std::as_const(mModelConnections)) {
        disconnect(connection);
    }
    mModelConnections.clear();
    // setModel gives the view a new selection model but leaves the old one alive. That old one is
    // disconnected and deleted here, which also ends its selectionChanged connection. When
    // setModel kept the same one, nothing is deleted.
    QItemSelectionModel* previousSelection = selectionModel();
    mModel = &model;
    setModel(mModel);
    if (previousSelection != nullptr && previousSelection != selectionModel()) {
        previousSelection->disconnect(this);
        delete previousSelection;
    }
    // Row numbers from the previous model mean nothing in this one.
    mLastListIndex = -1;
    mDragHighlightRow = -1;

    // This connection is not kept in mModelConnections, because deleting the selection model on
    // the next swap ends it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { Event_Change(); });
    // After a removal the scroll position is clamped to the row count: at 40 with 30 rows left, it
    // becomes 30.
    mModelConnections = {
        connect(mModel, &QAbstractItemModel::layoutAboutToBeChanged, this, &SidebarListbox::BeginModelLayoutChange),
        connect(mModel, &QAbstractItemModel::layoutChanged, this, &SidebarListbox::EndModelLayoutChange),
        connect(mModel, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] {
                SetScrollPosition(0);
                selectionModel()->clear();
            }),
        connect(mModel, &QAbstractItemModel::rowsRemoved, this,
            [this] { SetScrollPosition(std::min(ScrollPosition(), ListCount())); }),
    };
    // The own model is a child of the list and dies with it, so only a handed-in model needs the
    // fallback.
    if (mModel != mOwnModel) {
        mModelConnections.append(connect(mModel, &QObject::destroyed, this, [this] { ShowModel(*mOwnModel); }));
    }

    // The list's settings hold for the model shown.
    mModel->SetFoldersExpandable(mHierarchical);
    // Rows the model marks as expanded are opened in the view; the others are left as setModel
    // shows them.
    for (qint32 row = 0; row < ListCount(); ++row) {
        if (mModel->Expanded(row)) {
            setExpanded(RowIndex(row), true);
        }
    }
    // An empty string means no widths were ever set; otherwise the stored widths are reapplied to
    // the new columns.
    if (!mColumnWidths.isEmpty()) {
        SetColumnWidths(mColumnWidths);
    }
    UpdateDragMode();
    if (mOpened) {
        AttachMissingRecords();
    }
}

void SidebarListbox::BeginModelLayoutChange()
{
    // Notes whether the lowest selected row was the last accepted one, and mutes the selection
    // model so the moves emit no Change. The previous blocked state is saved so it can be restored
    // exactly.
    const qint32 previous = ListIndex();
    mLayoutFollowsSelection = previous != -1 && previous == mLastListIndex;
    mLayoutSignalsWereBlocked = selectionModel()->blockSignals(true);
}

void SidebarListbox::EndModelLayoutChange()
{
    selectionModel()->blockSignals(mLayoutSignalsWereBlocked);
    // For example, row 2 is selected and is LastListIndex, and a sort moves it to 5: LastListIndex
    // becomes 5. Any other LastListIndex is left unchanged.
    if (mLayoutFollowsSelection) {
        mLastListIndex = ListIndex();
    }
    mLayoutFollowsSelection = false;
    viewport()->update();
}

void SidebarListbox::AttachMissingRecords()
{
    for (qint32 row = 0; row < ListCount(); ++row) {
        if (!mModel->RowData(row)) {
            // A missing record becomes a plain one: not a header, no picture, PlainRow type and an
            // empty tag.
            mModel->SetRowData(
                row, std::make_shared<SidebarListboxData>(false, nullptr, SidebarListboxData::PlainRow, QVariant()));
        }
    }
}

// ---- Rows and their records

QModelIndex SidebarListbox::RowIndex(qint32 row) const
{
    return mModel->index(row, 0);
}

// ---- The list control underneath

qint32 SidebarListbox::ListCount() const
{
    return mModel->RowCount();
}

qint32 SidebarListbox::ListIndex() const
{
    // Answers the lowest selected top-level row: with rows 4 and 2 selected, it answers 2.
    // Selected child rows are ignored, and it answers -1 when nothing is selected.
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
    // A row out of range, such as -1, clears the selection.
    if (!index.isValid()) {
        selectionModel()->clearSelection();
        return;
    }
    // Moves the current index too, so keys continue from this row; ClearAndSelect replaces any
    // other selection even in multiple mode.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

qint32 SidebarListbox::SelCount() const
{
    // Counts every selected row, child rows included, unlike ListIndex.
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
    // Child rows answer -1.
    return index.isValid() && !index.parent().isValid() ? index.row() : -1;
}

void SidebarListbox::EditCell(qint32 row, qint32 column)
{
    if (const QModelIndex index = mModel->index(row, column); index.isValid()) {
        // The view opens no editor while another one is open: that one keeps
        // its text and closes first.
        const auto* delegate = qobject_cast<const SidebarListboxDelegate*>(itemDelegate());
        // Only an editor that is still open (the view is in editing state) gets its text committed
        // before it is closed.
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
    // A negative column widens column 0's rectangle to the whole viewport width, repainting the
    // full row.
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

void SidebarListbox::SetHierarchical(bool value)
{
    mHierarchical = value;
    setRootIsDecorated(value);
    // The 13-pixel indent matches the 13 pixels AdjustColumnWidths adds to column 0 in a
    // hierarchical list.
    setIndentation(value ? 13 : 0);
    mModel->SetFoldersExpandable(value);
}

bool SidebarListbox::Expanded(qint32 row) const
{
    return mModel->Expanded(row);
}

void SidebarListbox::SetExpanded(qint32 row, bool expanded)
{
    // An unchanged state or an out-of-bounds row raises no signal.
    if (!mModel->RowInBounds(row) || Expanded(row) == expanded) {
        return;
    }
    // The model changes first and then the view, so ExpandRow and the collapse handling both see
    // the new state.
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
    // Any height of 0 or less means automatic: the font height plus 6, so a 16-pixel font gives
    // 22.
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
    // The view scrolls per item, so this value counts rows rather than pixels.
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
    // Neither flag gives NoDragDrop, drag alone gives DragOnly, and reorder gives DragDrop with
    // the drop indicator shown.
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
