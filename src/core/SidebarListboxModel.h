#pragma once

#include "core/SidebarListboxData.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <functional>
#include <memory>

// What a cell of the list is; the codes are those of the list's CellType.
enum class SidebarListboxCellType : qint32 {
    Default = 0,
    Normal = 1,
    CheckBox = 2,
    TextField = 3,
    TextArea = 4,
};

// Where a cell's text stands; the codes are those of the list's CellAlignment.
enum class SidebarListboxAlignment : qint32 {
    Default = 0,
    Left = 1,
    Center = 2,
    Right = 3,
    Decimal = 4,
};

// The enums from their codes; a code outside the list is Default.
SidebarListboxCellType SidebarListboxCellTypeFromCode(qint32 code);
SidebarListboxAlignment SidebarListboxAlignmentFromCode(qint32 code);

// One cell: its text, the caller's tag and its looks.
struct SidebarListboxCell
{
    QString Text;
    QVariant Tag;
    SidebarListboxCellType Type = SidebarListboxCellType::Default;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    SidebarListboxAlignment Alignment = SidebarListboxAlignment::Default;
    // Pixels added to the text's left edge; column 0 holds the row's indent.
    qint32 AlignmentOffset = 0;
};

// One row: its record and its cells from column 0 on. A row keeps cells past
// the list's column count; they are kept but not shown.
struct SidebarListboxRow
{
    std::shared_ptr<SidebarListboxData> Record;
    QList<SidebarListboxCell> Cells;
    bool Expanded = false;
};

// The rows of a source list without any widget: rows with their records and
// cells, the column count, headings and column alignments, and moving rows
// into a new order. Code that fills or reads a list talks to its model; one
// model may be shown by several lists. It is a flat item model, so a view shows it directly;
// every change goes out as the model's signals, and a new order keeps each
// row's selection and current state in the views. Folder rows offer a
// disclosure triangle (they have children as far as a view asks) only while
// folders are expandable. Rows are numbered from 0; operations on a row or
// column that does not exist change nothing and answer the empty value.
class SidebarListboxModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit SidebarListboxModel(QObject* parent = nullptr);
    ~SidebarListboxModel() override;

    // The drag format of rows dragged to a new place in their own list.
    static QString ReorderMimeType();

    qint32 RowCount() const { return static_cast<qint32>(mRows.size()); }
    qint32 ColumnCount() const { return mColumnCount; }
    // False, with nothing changed, for a count of 0 or less.
    bool SetColumnCount(qint32 count);
    bool RowInBounds(qint32 row) const { return row >= 0 && row < RowCount(); }
    bool ColumnInBounds(qint32 column) const { return column >= 0 && column < mColumnCount; }
    bool CellInBounds(qint32 row, qint32 column) const { return RowInBounds(row) && ColumnInBounds(column); }

    // ---- Rows
    // A row at the end with the texts in columns 0, 1, ... (one empty cell
    // for no text) and indent as column 0's alignment offset; its number.
    qint32 AddRow(const QStringList& texts, std::shared_ptr<SidebarListboxData> record, qint32 indent = 0);
    // A row of one text at index, clamped to 0 ... RowCount; its number.
    qint32 InsertRow(qint32 index, const QString& text, std::shared_ptr<SidebarListboxData> record, qint32 indent = 0);
    void RemoveRow(qint32 row);
    void RemoveAllRows();
    // The row that the last add or insert made; -1 before any and once all
    // rows are gone.
    qint32 LastIndex() const { return mLastIndex; }

    // ---- Rows with their records, as the list adds them: plain rows and
    // folders, header rows, pictures, tags and pixel indents.
    void AddRow(const QStringList& texts = {});
    void InsertRow(qint32 index, const QString& text, qint32 indent = 0);
    void AddFolder(const QString& text);
    void InsertFolder(qint32 index, const QString& text, qint32 indent);
    void InsertFolder(qint32 index, const QString& text, bool isHeader, const QVariant& tag,
        std::shared_ptr<const PictureVLX> picture, qint32 indent);
    void AddRowSmartVLX(const QString& text, bool isHeader, const QVariant& tag,
        std::shared_ptr<const PictureVLX> picture, qint32 indent);
    void InsertRowSmartVLX(qint32 index, const QString& text, bool isHeader, const QVariant& tag,
        std::shared_ptr<const PictureVLX> picture, qint32 indent);
    void AddFolderSmartVLX(const QString& text, bool isHeader, const QVariant& tag,
        std::shared_ptr<const PictureVLX> picture, qint32 indent);
    // One row with the texts in columns 0 ... 64; texts past those are dropped.
    void AddRowWithColumnsVLX(const QStringList& texts);
    // One row of one text whose cells from column 0 on get the tags.
    void AddRowWithCellTagsVLX(const QString& text, const QVariantList& cellTags);
    void AddRowWithRowTagAndCellTagsVLX(const QString& text, const QVariant& rowTag, const QVariantList& cellTags);
    // Puts the rows into a new order: order[i] is the old number of the row
    // that becomes row i. Anything but an order of every row once changes nothing.
    void Reorder(const QList<qint32>& order);
    // Takes the rows out (in the order given) and puts them back together at
    // newPosition among the rows that stay.
    void MoveRows(const QList<qint32>& rows, qint32 newPosition);

    // ---- Records
    std::shared_ptr<SidebarListboxData> RowData(qint32 row) const;
    void SetRowData(qint32 row, std::shared_ptr<SidebarListboxData> record);
    // The record for changing its fields in place; null for no row or no record.
    SidebarListboxData* Record(qint32 row) const;
    QVariant RowTag(qint32 row) const;
    void SetRowTag(qint32 row, const QVariant& tag);
    qint32 RowType(qint32 row) const;
    // The record's fields. A change that shows goes out as a change of the
    // whole row: the count value only while the row shows its count, the
    // picture never (the list draws it when it next paints the row).
    bool RowIsHeader(qint32 row) const;
    void SetRowIsHeader(qint32 row, bool value);
    bool RowShowCount(qint32 row) const;
    void SetRowShowCount(qint32 row, bool value);
    qint32 RowCountBoxValue(qint32 row) const;
    void SetRowCountBoxValue(qint32 row, qint32 value);
    QColor RowTextColor(qint32 row) const;
    void SetRowTextColor(qint32 row, const QColor& value);
    bool UseAltRowTextColor(qint32 row) const;
    void SetUseAltRowTextColor(qint32 row, bool value);
    std::shared_ptr<const PictureVLX> RowPicture(qint32 row) const;
    void SetRowPicture(qint32 row, std::shared_ptr<const PictureVLX> picture);
    bool Expanded(qint32 row) const;
    void SetExpanded(qint32 row, bool expanded);
    bool FoldersExpandable() const { return mFoldersExpandable; }
    void SetFoldersExpandable(bool value);

    // ---- Cells
    // The cell, or an empty one where the row has none.
    SidebarListboxCell CellAt(qint32 row, qint32 column) const;
    QString Text(qint32 row, qint32 column) const { return CellAt(row, column).Text; }
    void SetText(qint32 row, qint32 column, const QString& text);
    QVariant CellTag(qint32 row, qint32 column) const { return CellAt(row, column).Tag; }
    void SetCellTag(qint32 row, qint32 column, const QVariant& tag);
    // Changes one cell of a row (any column from 0 on) and tells the views.
    void ChangeCell(qint32 row, qint32 column, const std::function<void(SidebarListboxCell&)>& change);
    // The cell's own alignment, or its column's where the cell has none.
    SidebarListboxAlignment EffectiveAlignment(qint32 row, qint32 column) const;

    // ---- Columns
    SidebarListboxAlignment ColumnAlignment(qint32 column) const;
    void SetColumnAlignment(qint32 column, SidebarListboxAlignment alignment);
    QString Heading(qint32 column) const;
    void SetHeading(qint32 column, const QString& text);

    // ---- The item model
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

private:
    void RowChanged(qint32 row, qint32 column);
    // Adds or inserts a row with a new record and notes it as the last one.
    void AddRowWithRecord(const QStringList& texts, qint32 indent, bool isHeader,
        std::shared_ptr<const PictureVLX> picture, qint32 rowType, const QVariant& tag);
    void InsertRowWithRecord(qint32 index, const QString& text, qint32 indent, bool isHeader,
        std::shared_ptr<const PictureVLX> picture, qint32 rowType, const QVariant& tag);
    void SetCellTags(qint32 row, const QVariantList& cellTags);
    // Changes the row's record, if it has one, and tells the views when redraw is set.
    void ChangeRecord(qint32 row, bool redraw, const std::function<void(SidebarListboxData&)>& change);

    QList<SidebarListboxRow> mRows;
    qint32 mColumnCount = 1;
    QStringList mHeadings;
    QList<SidebarListboxAlignment> mColumnAlignments;
    bool mFoldersExpandable = false;
    qint32 mLastIndex = -1;
};
