#pragma once

#include "core/SidebarListboxData.h"
#include "core/SidebarListboxRules.h"

#include <QtCore/QStringList>
#include <QtWidgets/QTreeView>

#include <functional>
#include <memory>

class PictureVLX;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QPainter;
class SidebarListboxModel;

// The source list: a multi-column list whose rows each carry a
// SidebarListboxData record (header rows, folders, pictures, count boxes, own
// text colours, the caller's tag) and whose cells it draws itself, with
// alternating rows, gradient header bars and three selection looks. Header
// rows are kept out of the selection; typing selects by prefix; rows can be
// reordered by dragging within their section; numeric cells sort by value.
// The rows live in a SidebarListboxModel that the list shows: the window
// that holds the list owns the model and hands it in (a list made without
// one shows a model of its own), and code that fills or reads the rows talks
// to the model. The list adds selection, keys, mouse, dragging, editing and
// drawing, and follows every change of the model: the rows left after a
// removal keep the scroll position where it still fits, and an emptied model
// scrolls the list to the top and clears its selection (the owner hears of it
// through Change).
//
// Rows are numbered from 0. Events that want an answer are virtual functions
// for a subclass; the others are signals. Row operations on a row that does not
// exist change nothing and answer the empty value.
class SidebarListbox : public QTreeView
{
    Q_OBJECT

public:
    explicit SidebarListbox(QWidget* parent = nullptr);
    // Shows model, which it does not own, from the start.
    explicit SidebarListbox(SidebarListboxModel& model, QWidget* parent = nullptr);
    ~SidebarListbox() override;

    // The rows shown.
    SidebarListboxModel& Model() { return *mModel; }
    const SidebarListboxModel& Model() const { return *mModel; }
    // Shows model, which it does not own, from now on: nothing is selected
    // (the owner hears of it through Change), the list's settings (column
    // widths, folders, drag mode) carry over, and a list that has opened
    // stays open, giving rows without a record a plain one as opening does.
    // Once model is destroyed, the list shows its own again.
    void SetModel(SidebarListboxModel& model);

    // ---- Rows: added, changed and read through the model
    // GetCustomRowIcon's picture, else the record's.
    std::shared_ptr<const PictureVLX> RowPictureRetina(qint32 row);
    qint32 LastListIndex() const { return mLastListIndex; }

    // ---- Selection
    void SetSelectionFromXY(qint32 x, qint32 y);
    void SetHighlightRow(qint32 row);
    qint32 GetHighlightRow() const { return mDragHighlightRow; }
    qint32 ColumnFromXY(qint32 x, qint32 y, bool useListbox) const;
    void SetListboxSelection(const QVariant& tag, const QVariant& secondTag, qint32 fallbackRow);

    // ---- Drawing
    qint32 GetRowTextIndent(qint32 row, qint32 column);
    void SetProperListTextStyle(QPainter& g, qint32 row, qint32 column);
    qint32 SelectionStyle() const { return mSelectionStyle; }
    void SetSelectionStyle(qint32 value);
    qint32 BackgroundStyle() const { return mBackgroundStyle; }
    void SetBackgroundStyle(qint32 value);
    bool HasRightBorder() const { return mHasRightBorder; }
    void SetHasRightBorder(bool value);

    // ---- Columns
    void AdjustColumnWidths();
    QString GetActualColumnWidths(qint32 minimum) const;
    // False, with nothing changed, for a count of 0 or less.
    bool SetColumnCount(qint32 count);
    void SetSortedColumn(qint32 column);
    void SetHeadingIndex(qint32 column);
    void PressHeader(qint32 column);

    // ---- The list control underneath: rows, selection, columns and looks
    qint32 ListCount() const;
    qint32 ListIndex() const;
    void SetListIndex(qint32 row);
    qint32 SelCount() const;
    bool Selected(qint32 row) const;
    void SetSelected(qint32 row, bool selected);
    void SetMultipleSelection(bool multiple);
    bool RequiresSelection = false;
    qint32 RowFromXY(qint32 x, qint32 y) const;

    void EditCell(qint32 row, qint32 column);
    // Repaints one cell; -1 stands for every row or every column.
    void InvalidateCell(qint32 row, qint32 column);

    qint32 ColumnCount() const;
    QString ColumnWidths() const { return mColumnWidths; }
    void SetColumnWidths(const QString& widths);
    qint32 WidthActual(qint32 column) const;
    qint32 MinWidthActual(qint32 column) const;
    void SetMinWidthActual(qint32 column, qint32 width);
    qint32 MaxWidthActual(qint32 column) const;
    void SetMaxWidthActual(qint32 column, qint32 width);
    qint32 SortedColumn() const { return mSortedColumn; }
    qint32 HeadingIndex() const { return mHeadingIndex; }
    // Sorts the rows by SortedColumn; nothing when no column is sorted.
    void Sort();
    bool HasHeading() const;
    void SetHasHeading(bool value);
    bool Hierarchical() const { return mHierarchical; }
    void SetHierarchical(bool value);
    // The model's expanded state of the row; setting it opens or closes the
    // row here and raises ExpandRow or CollapseRow.
    bool Expanded(qint32 row) const;
    void SetExpanded(qint32 row, bool expanded);

    qint32 RowHeight() const;
    void SetRowHeight(qint32 height);
    QString TextFont() const { return mTextFont; }
    void SetTextFont(const QString& font);
    qint32 TextSize() const { return mTextSize; }
    void SetTextSize(qint32 size);
    qint32 ScrollPosition() const;
    void SetScrollPosition(qint32 row);
    qint32 ScrollPositionX() const;
    bool EnableDrag() const { return mEnableDrag; }
    void SetEnableDrag(bool value);
    void SetEnableDragReorder(bool value);
    // The control is in the active window.
    bool Active() const;

    // ---- File drops
    // Accepts drops of local files and folders of the file type, given by
    // its text form; "special/any" stands for every file and folder. Types
    // add up; a type the list does not know accepts nothing.
    void AcceptFileDrop(const QString& fileType);
    // The local files and folders of a drag, in drag order, that the accepted
    // file types take; empty when the list takes none of them.
    QStringList AcceptedDropFiles(const QMimeData& drag) const;

    // ---- Plain settings and state
    bool HandleUpDownArrows = false;
    bool HandleMouseDown = false;
    bool SearchOnKeydown = false;
    qint32 DefaultSearchColumn = 0;
    qint32 CustomRowPictureColumn = 0;
    bool HasFocus = false;
    bool SkipDefaultIndent = false;
    bool MouseWithinBounds = false;
    qint32 LastClickedRow = 0;
    qint32 LastClickedColumn = 0;
    bool CompareRowsCellTag = false;

Q_SIGNALS:
    void Change();
    void DoubleClick();
    void Open();
    void MouseUp(qint32 x, qint32 y);
    void MouseDrag(qint32 x, qint32 y);
    void CollapseRow(qint32 row);
    void ExpandRow(qint32 row);
    // Files or folders were dropped on the list: the accepted ones in drag
    // order and the drop action (a Qt::DropAction).
    void DropObject(const QStringList& files, qint32 action);

protected:
    // Events answered by a subclass; the defaults answer False or null.
    virtual bool KeyDown(const QString& key);
    virtual bool CellTextPaint(QPainter& g, const QSize& cell, qint32 row, qint32 column, qint32 x, qint32 y);
    virtual bool CellBackgroundPaint(QPainter& g, const QSize& cell, qint32 row, qint32 column);
    virtual std::shared_ptr<const PictureVLX> GetCustomRowIcon(qint32 row);
    virtual bool DragReorderRows(qint32 newPosition, qint32 parentRow);
    virtual bool MouseDown(qint32 x, qint32 y, qint32 columnX, qint32 row, qint32 column);
    virtual bool CellClick(qint32 row, qint32 column, qint32 x, qint32 y);
    virtual bool DragRow(QMimeData& drag, qint32 row);
    virtual bool CompareRows(qint32 row1, qint32 row2, qint32 column, qint32& result);
    virtual bool GetCustomCellWidth(qint32 row, qint32 column, qint32& width);

    // The list's own handling of the list control's events.
    bool Event_CellBackgroundPaint(QPainter& g, const QSize& cell, qint32 row, qint32 column);
    bool Event_CellTextPaint(QPainter& g, const QSize& cell, qint32 row, qint32 column, qint32 x, qint32 y);
    bool Event_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers);
    void Event_Change();
    bool Event_CellClick(qint32 row, qint32 column, qint32 x, qint32 y);
    bool Event_MouseDown(qint32 x, qint32 y, bool contextual);
    void Event_MouseUp(qint32 x, qint32 y);
    void Event_MouseDrag(qint32 x, qint32 y);
    void Event_CollapseRow(qint32 row);
    void Event_DoubleClick();
    void Event_Open();
    bool Event_DragReorderRows(qint32 newPosition, qint32 parentRow);
    bool Event_DragRow(QMimeData& drag, qint32 row);
    bool Event_CompareRows(qint32 row1, qint32 row2, qint32 column, qint32& result);

    bool HandleKeyDownSearch(const QString& key, Qt::KeyboardModifiers modifiers);
    void Handle_DoubleClick();
    qint32 GetRowCellIndent(qint32 row, qint32 column);
    void PaintGradient(QPainter& g, const QSize& cell, const QColor& line, const QColor& top, const QColor& bottom);

    // Qt's events, turned into the list's own.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyboardSearch(const QString& search) override;

private:
    friend class SidebarListboxDelegate;

    // The looks and settings of a new list.
    void Configure();
    // Column 0's index of the row; invalid for no row.
    QModelIndex RowIndex(qint32 row) const;
    // Shows the model and follows its changes.
    void ShowModel(SidebarListboxModel& model);
    // Rows that the model moved keep their selection, and moving them is no
    // change of it; LastListIndex follows a selection it had accepted.
    void BeginModelLayoutChange();
    void EndModelLayoutChange();
    // Gives every row without a record a plain one.
    void AttachMissingRecords();
    void UpdateDragMode();
    bool IsOwnReorderDrag(const QDropEvent& event) const;
    // A drag entering or moving over the list: the list's own reorder drags
    // get the view's handling of that event (drop indicator, scrolling), drags
    // of files it takes are accepted, and every other drag is refused.
    void AnswerDragOver(QDragMoveEvent& event, const std::function<void()>& viewHandling);
    void PaintCell(QPainter& painter, const QRect& rect, qint32 row, qint32 column);
    double Ticks() const;

    qint32 mSelectionStyle = 0;
    qint32 mBackgroundStyle = 0;
    bool mHasRightBorder = false;
    SidebarListboxModel* mOwnModel;
    SidebarListboxModel* mModel = nullptr;
    QList<QMetaObject::Connection> mModelConnections;
    bool mLayoutFollowsSelection = false;
    bool mLayoutSignalsWereBlocked = false;
    bool MouseStillDown = false;
    SidebarListboxTypeAhead mTypeAhead;
    qint32 mDragHighlightRow = -1;
    qint32 mLastListIndex = -1;
    double LastDownAtTicks = 0;
    qint32 LastCellClickColumn = 0;
    qint32 LastCellClickRow = 0;
    QColor TextShadowColor = QColor(0, 0, 0);
    bool TextShadowEnabled = false;
    QColor OddRowColor;
    QColor EvenRowColor;
    QString CurrentAppleTheme;

    qint32 mSortedColumn = -1;
    qint32 mHeadingIndex = -1;
    bool mSortAscending = true;
    bool mHierarchical = false;
    bool mEnableDrag = false;
    bool mEnableDragReorder = false;
    bool mOpened = false;
    bool mPressHandled = false;
    qint32 mRowHeight = -1;
    QString mTextFont = QStringLiteral("System");
    qint32 mTextSize = 0;
    QString mColumnWidths;
    QList<qint32> mMinWidths;
    QList<qint32> mMaxWidths;
    QStringList mFileDropTypes;
};
