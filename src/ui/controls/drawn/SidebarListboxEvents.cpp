// Keys, selection, mouse, focus and drag handling of SidebarListbox.

#include "ui/controls/drawn/SidebarListbox.h"

#include "core/SidebarListboxModel.h"
#include "core/SidebarListboxRules.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>

#include <algorithm>

namespace {

// The key as the list's events see it: arrows, Return, Enter, Backspace and
// forward delete as their control characters, everything else as typed.
QString KeyText(const QKeyEvent* event)
{
    // Keypad Enter maps to 3 and Return to 13, so a KeyDown handler can tell the two apart. Tab
    // and Escape also arrive as their control characters.
    switch (event->key()) {
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Tab:
        return QString(QChar(9));
    case Qt::Key_Escape:
        return QString(QChar(27));
    default:
        // A modifier key on its own usually gives empty text, and keyPressEvent then hands it to
        // the tree view untouched.
        return event->text();
    }
}

ushort KeyCode(const QString& key)
{
    // Gives the first UTF-16 unit, or 0 for an empty key, so an empty key never matches the arrow
    // codes 30 and 31.
    return key.isEmpty() ? 0 : key.at(0).unicode();
}

bool CommandHeld(Qt::KeyboardModifiers modifiers)
{
    // Shift alone does not count; only Control, Alt or Meta make this true.
    return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

// ---- Events answered by a subclass

bool SidebarListbox::KeyDown(const QString&)
{
    // The default does not consume the key, so keyPressEvent passes it on to the tree view.
    return false;
}

bool SidebarListbox::DragReorderRows(qint32, qint32)
{
    // Returning false lets dropEvent move the rows in the model itself.
    return false;
}

bool SidebarListbox::MouseDown(qint32, qint32, qint32, qint32, qint32)
{
    // Returning false lets Event_MouseDown go on to focus and select.
    return false;
}

bool SidebarListbox::CellClick(qint32, qint32, qint32, qint32)
{
    // Returning false lets mousePressEvent pass the press on to the tree view.
    return false;
}

bool SidebarListbox::DragRow(QMimeData&, qint32)
{
    // Returning false lets Event_DragRow build its tab-separated text.
    return false;
}

// ---- Keys

bool SidebarListbox::Event_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers)
{
    const ushort code = KeyCode(key);
    // Codes 30 and 31 come from Key_Up and Key_Down in KeyText. Header rows are stepped over: with
    // row 0 a header, row 1 current, row 2 a header and row 3 plain, Down moves to row 3. If no
    // plain row lies that way, or nothing is selected, the selection stays as it is. The key is
    // consumed either way, so the view's own arrow handling never runs.
    if (HandleUpDownArrows && (code == 30 || code == 31)) {
        const qint32 current = ListIndex();
        if (current != -1) {
            const qint32 step = code == 30 ? -1 : 1;
            for (qint32 row = current + step; mModel->RowInBounds(row); row += step) {
                if (!mModel->RowIsHeader(row)) {
                    SetListIndex(row);
                    break;
                }
            }
        }
        return true;
    }
    if (SearchOnKeydown) {
        return HandleKeyDownSearch(key, modifiers);
    }
    return KeyDown(key);
}

bool SidebarListbox::HandleKeyDownSearch(const QString& key, Qt::KeyboardModifiers modifiers)
{
    // The rules decide from the key and the command-modifier state whether the key skips the
    // search and goes straight to KeyDown.
    if (SidebarListboxRules::PassesKeyOn(key, CommandHeld(modifiers))) {
        return KeyDown(key);
    }
    // The searched column is chosen by the rules from the sorted column, DefaultSearchColumn and
    // the column count.
    const qint32 column = SidebarListboxRules::SearchColumn(mSortedColumn, DefaultSearchColumn, ColumnCount());
    if (!mTypeAhead.Take(key, Ticks())) {
        return KeyDown(key); // a held key repeats as usual
    }
    // The type-ahead's LastKeyPressed text is the prefix matched against the chosen column.
    const qint32 found = SidebarListboxRules::FindRowByPrefix(*mModel, column, mTypeAhead.LastKeyPressed);
    if (found != -1) {
        SetListIndex(found);
    } else if (!RequiresSelection) {
        SetListIndex(-1);
    }
    // KeyDown still runs after a search, and its answer decides whether the event counts as
    // consumed.
    return KeyDown(key);
}

void SidebarListbox::keyPressEvent(QKeyEvent* event)
{
    const QString key = KeyText(event);
    // A key the list does not consume falls through to the tree view's own handling.
    if (!key.isEmpty() && Event_KeyDown(key, event->modifiers())) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void SidebarListbox::keyboardSearch(const QString&)
{
    // The list's own type-ahead search replaces the view's.
}

// ---- Selection

void SidebarListbox::Event_Change()
{
    // Changes made while the button is held raise nothing; Event_MouseUp reports the final row
    // once, at release.
    if (MouseStillDown) {
        return;
    }
    const qint32 current = ListIndex();
    // A header that has just become current may not stay selected. If only headers are selected,
    // the last plain row is restored. Otherwise the headers are deselected and the plain rows
    // kept. Neither case emits Change or updates mLastListIndex.
    if (mModel->RowInBounds(current) && mModel->RowIsHeader(current) && current != mLastListIndex) {
        QList<qint32> plainRows;
        QItemSelection headers;
        for (const QModelIndex& index : selectionModel()->selectedRows()) {
            if (mModel->RowIsHeader(index.row())) {
                headers.select(index, index);
            } else {
                plainRows.append(index.row());
            }
        }
        if (plainRows.isEmpty()) {
            if (mModel->RowInBounds(mLastListIndex) && !mModel->RowIsHeader(mLastListIndex)) {
                SetListIndex(mLastListIndex);
            }
        } else {
            selectionModel()->select(headers, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
        return;
    }
    Q_EMIT Change();
    // The last index is updated after the signal, so it still holds the previous row while Change
    // is handled.
    mLastListIndex = ListIndex();
}

void SidebarListbox::SetSelectionFromXY(qint32 x, qint32 y)
{
    const qint32 row = RowFromXY(x, y);
    // Clicks or drags over a header or past the last row leave the selection alone.
    if (!mModel->RowInBounds(row) || mModel->RowIsHeader(row)) {
        return;
    }
    if (row != ListIndex()) {
        SetListIndex(row);
    }
}

void SidebarListbox::SetHighlightRow(qint32 row)
{
    // Event_CellBackgroundPaint reads this row; -1, as set by Event_Open, means no row is
    // highlighted.
    mDragHighlightRow = row;
    InvalidateCell(-1, -1);
}

qint32 SidebarListbox::ColumnFromXY(qint32 x, qint32 y, bool useListbox) const
{
    if (useListbox) {
        Q_UNUSED(y);
        // The header maps x to a column itself; y plays no part in either branch.
        return header()->logicalIndexAt(x);
    }
    // Columns are walked from the scrolled left edge, and a shared edge belongs to the left
    // column. With widths 100 and 50 and no scroll, x=100 gives 0, x=101 gives 1, and x=151 gives
    // -1.
    qint32 left = -ScrollPositionX();
    for (qint32 column = 0; column < ColumnCount(); ++column) {
        const qint32 width = WidthActual(column);
        if (x >= left && x <= left + width) {
            return column;
        }
        left += width;
    }
    return -1;
}

void SidebarListbox::SetListboxSelection(const QVariant& tag, const QVariant& secondTag, qint32 fallbackRow)
{
    // Every row is searched for the first tag before the second tag is tried. The first matching
    // row wins, and fallbackRow is used only when neither tag is found.
    for (const QVariant& wanted : {tag, secondTag}) {
        for (qint32 row = 0; row < ListCount(); ++row) {
            if (mModel->RowTag(row) == wanted) {
                SetListIndex(row);
                return;
            }
        }
    }
    SetListIndex(fallbackRow);
}

// ---- Mouse

bool SidebarListbox::Event_CellClick(qint32 row, qint32 column, qint32 x, qint32 y)
{
    // The click is recorded before the header check, so Handle_DoubleClick can open this cell for
    // editing later.
    LastCellClickColumn = column;
    LastCellClickRow = row;
    if (mModel->RowInBounds(row) && mModel->RowIsHeader(row)) {
        // A click on a header is consumed so that the tree view cannot select it.
        return true;
    }
    return CellClick(row, column, x, y);
}

bool SidebarListbox::Event_MouseDown(qint32 x, qint32 y, bool contextual)
{
    LastClickedRow = RowFromXY(x, y);
    LastClickedColumn = ColumnFromXY(x, y, false);
    // Gives x relative to the clicked column's left edge: with widths 100 and 80, x=130 falls in
    // column 1 and columnX is 30. When the column is -1 the loop is skipped and columnX stays x.
    qint32 columnX = x;
    for (qint32 column = 0; column < LastClickedColumn; ++column) {
        columnX -= WidthActual(column);
    }
    if (MouseDown(x, y, columnX, LastClickedRow, LastClickedColumn)) {
        return true;
    }
    // A right-button press, or a list told not to handle presses, returns false. mousePressEvent
    // then tries a cell click and the tree view.
    if (!HandleMouseDown || contextual) {
        return false;
    }
    setFocus(Qt::MouseFocusReason);
    SetSelectionFromXY(x, y);
    // The flag keeps Change quiet during the drag. The press time is kept for the long-click test
    // in Event_MouseUp.
    MouseStillDown = true;
    LastDownAtTicks = Ticks();
    return true;
}

void SidebarListbox::Event_MouseDrag(qint32 x, qint32 y)
{
    Q_EMIT MouseDrag(x, y);
    // Dragging moves the selection to the row under the pointer.
    SetSelectionFromXY(x, y);
}

void SidebarListbox::Event_MouseUp(qint32 x, qint32 y)
{
    if (HandleMouseDown) {
        // Only a press that the list took itself can be a long click; after a
        // press that the subclass took, LastDownAtTicks is stale.
        const bool ownPress = MouseStillDown;
        MouseStillDown = false;
        SetSelectionFromXY(x, y);
        // The rows selected while dragging raised no Change: report where it ended.
        if (ownPress && ListIndex() != mLastListIndex) {
            Event_Change();
        }
        // Times are compared in whole units of 60 ticks. A press at 100 (unit 1) and a release at
        // 180 (unit 3) count as a long click, since 1+1<3. A release at 170 (unit 2) does not.
        // Clearing LastDownAtTicks afterwards stops a stale value from counting again.
        if (ownPress && LastDownAtTicks / 60 + 1 < Ticks() / 60) {
            LastDownAtTicks = 0;
            Handle_DoubleClick();
            Q_EMIT DoubleClick();
        }
    }
    Q_EMIT MouseUp(x, y);
}

void SidebarListbox::Event_DoubleClick()
{
    Handle_DoubleClick();
    Q_EMIT DoubleClick();
}

void SidebarListbox::Handle_DoubleClick()
{
    const qint32 current = ListIndex();
    // In a hierarchical list, a row whose model type is 1 flips between expanded and collapsed.
    if (current != -1 && mHierarchical && mModel->RowType(current) == 1) {
        SetExpanded(current, !Expanded(current));
    }
    // Only a text field or text area cell at the last recorded click opens for editing; other cell
    // types are left alone.
    if (mModel->RowInBounds(LastCellClickRow) && mModel->ColumnInBounds(LastCellClickColumn)) {
        const SidebarListboxCellType type = mModel->CellAt(LastCellClickRow, LastCellClickColumn).Type;
        if (type == SidebarListboxCellType::TextField || type == SidebarListboxCellType::TextArea) {
            EditCell(LastCellClickRow, LastCellClickColumn);
        }
    }
}

void SidebarListbox::Event_CollapseRow(qint32 row)
{
    Q_EMIT CollapseRow(row);
}

void SidebarListbox::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // A right-button press counts as contextual. mPressHandled then sends the following moves and
    // the release either to the list's own handlers or to the tree view.
    mPressHandled = Event_MouseDown(point.x(), point.y(), event->button() == Qt::RightButton);
    if (mPressHandled) {
        event->accept();
        return;
    }
    const QModelIndex index = indexAt(point);
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const QRect cell = visualRect(index);
        // Cell clicks get coordinates relative to the cell, and only for the left button on a
        // press the list did not take itself.
        if (Event_CellClick(index.row(), index.column(), point.x() - cell.x(), point.y() - cell.y())) {
            event->accept();
            return;
        }
    }
    QTreeView::mousePressEvent(event);
}

void SidebarListbox::mouseMoveEvent(QMouseEvent* event)
{
    if (mPressHandled) {
        const QPoint point = event->position().toPoint();
        Event_MouseDrag(point.x(), point.y());
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void SidebarListbox::mouseReleaseEvent(QMouseEvent* event)
{
    if (mPressHandled) {
        // The flag is cleared before Event_MouseUp, so a move arriving during that call already
        // goes to the tree view.
        mPressHandled = false;
        const QPoint point = event->position().toPoint();
        Event_MouseUp(point.x(), point.y());
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void SidebarListbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press is a press like the first, then the double click.
    mousePressEvent(event);
    // The tree view's own double-click handling never runs; the list's double click follows the
    // repeated press.
    Event_DoubleClick();
}

// ---- Focus, pointer, opening

void SidebarListbox::focusInEvent(QFocusEvent* event)
{
    // Painting reads HasFocus when choosing selection colours, so the viewport is repainted.
    HasFocus = true;
    QTreeView::focusInEvent(event);
    viewport()->update();
}

void SidebarListbox::focusOutEvent(QFocusEvent* event)
{
    HasFocus = false;
    QTreeView::focusOutEvent(event);
    viewport()->update();
}

void SidebarListbox::enterEvent(QEnterEvent* event)
{
    MouseWithinBounds = true;
    QTreeView::enterEvent(event);
}

void SidebarListbox::leaveEvent(QEvent* event)
{
    MouseWithinBounds = false;
    QTreeView::leaveEvent(event);
}

void SidebarListbox::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    // Event_Open runs only on the first show; hiding and showing the list again does not repeat
    // it.
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}

void SidebarListbox::Event_Open()
{
    mDragHighlightRow = -1;
    // Rows added before the list first showed keep their records and tags;
    // only a row without one gets a plain record.
    AttachMissingRecords();
    Q_EMIT Open();
}

void SidebarListbox::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    // Selection and header colours depend on Active() and isEnabled(), so either change needs a
    // repaint.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange) {
        viewport()->update();
    }
}

// ---- Dragging

bool SidebarListbox::Event_DragReorderRows(qint32 newPosition, qint32 parentRow)
{
    if (!SidebarListboxRules::ReorderAllowed(*mModel, ListIndex(), newPosition)) {
        // A reorder the rules forbid reports itself as handled, so dropEvent leaves the model
        // alone.
        return true;
    }
    return DragReorderRows(newPosition, parentRow);
}

bool SidebarListbox::Event_DragRow(QMimeData& drag, qint32 row)
{
    if (DragRow(drag, row)) {
        return true;
    }
    if (!mEnableDrag) {
        return false;
    }
    QStringList lines;
    // A heading line comes first only when every row is selected and the list has a heading. With
    // 3 of 3 rows selected, the text has 4 lines.
    if (SelCount() == ListCount() && HasHeading()) {
        QStringList headings;
        for (qint32 column = 0; column < ColumnCount(); ++column) {
            headings.append(mModel->Heading(column));
        }
        lines.append(headings.join(QLatin1Char('\t')));
    }
    // Each selected row becomes a line of tab-joined cells, in row order. The lines are joined by
    // newlines, with none after the last.
    for (qint32 selected = 0; selected < ListCount(); ++selected) {
        if (!Selected(selected)) {
            continue;
        }
        QStringList cells;
        for (qint32 column = 0; column < ColumnCount(); ++column) {
            cells.append(mModel->Text(selected, column));
        }
        lines.append(cells.join(QLatin1Char('\t')));
    }
    drag.setText(lines.join(QLatin1Char('\n')));
    return true;
}

void SidebarListbox::startDrag(Qt::DropActions)
{
    const QModelIndex current = currentIndex();
    // With no current index the row passed is -1.
    const qint32 row = current.isValid() ? current.row() : -1;
    auto mime = std::make_unique<QMimeData>();
    bool goAhead = Event_DragRow(*mime, row);
    if (mEnableDragReorder) {
        // The reorder format carries this list's address as a number. IsOwnReorderDrag checks only
        // the source and the format's presence. A reorder drag goes ahead even when Event_DragRow
        // declined.
        mime->setData(SidebarListboxModel::ReorderMimeType(), QByteArray::number(reinterpret_cast<quintptr>(this)));
        goAhead = true;
    }
    if (!goAhead) {
        return;
    }
    auto* drag = new QDrag(this);
    // The drag takes the mime data from the unique_ptr.
    drag->setMimeData(mime.release());
    // Whatever the drop does, the rows here are moved (or not) by dropEvent alone.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

bool SidebarListbox::IsOwnReorderDrag(const QDropEvent& event) const
{
    return event.source() == this && event.mimeData()->hasFormat(SidebarListboxModel::ReorderMimeType());
}

void SidebarListbox::dragEnterEvent(QDragEnterEvent* event)
{
    AnswerDragOver(*event, [this, event] { QTreeView::dragEnterEvent(event); });
}

void SidebarListbox::dragMoveEvent(QDragMoveEvent* event)
{
    AnswerDragOver(*event, [this, event] { QTreeView::dragMoveEvent(event); });
}

void SidebarListbox::AnswerDragOver(QDragMoveEvent& event, const std::function<void()>& viewHandling)
{
    if (IsOwnReorderDrag(event)) {
        // The view's handling runs first so that it tracks the drop indicator that dropEvent later
        // reads.
        viewHandling();
        event.acceptProposedAction();
        return;
    }
    // Another source is accepted only when it brings at least one accepted file. Drags from this
    // list that are not reorders are ignored.
    if (event.source() != this && !AcceptedDropFiles(*event.mimeData()).isEmpty()) {
        event.acceptProposedAction();
        return;
    }
    event.ignore();
}

void SidebarListbox::dropEvent(QDropEvent* event)
{
    if (!IsOwnReorderDrag(*event)) {
        // Drops from this list never count as files.
        const QStringList files = event->source() == this ? QStringList() : AcceptedDropFiles(*event->mimeData());
        if (files.isEmpty()) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        Q_EMIT DropObject(files, static_cast<qint32>(event->dropAction()));
        return;
    }
    const QModelIndex at = indexAt(event->position().toPoint());
    // The gap is the insertion point: the end when over empty space, after the row when the
    // indicator is below it, and before it otherwise. Dropping below row 2 gives 3.
    qint32 gap = ListCount();
    if (at.isValid()) {
        gap = dropIndicatorPosition() == QAbstractItemView::BelowItem ? at.row() + 1 : at.row();
    }
    QList<qint32> rows;
    for (qint32 row = 0; row < ListCount(); ++row) {
        if (Selected(row)) {
            rows.append(row);
        }
    }
    const qint32 newPosition = SidebarListboxRules::DropPosition(rows, gap);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // dropEvent never calls the tree view's version, so the view's drag state and auto scroll are
    // ended here.
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
    // The model moves the rows only when a subclass did not take the reorder and the rules allowed
    // it.
    if (!rows.isEmpty() && !Event_DragReorderRows(newPosition, -1)) {
        mModel->MoveRows(rows, newPosition);
    }
}
