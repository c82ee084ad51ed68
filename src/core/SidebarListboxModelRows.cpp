// Adding rows with their records to SidebarListboxModel, and the records' fields.

#include "core/SidebarListboxModel.h"

namespace {

// The row type each add or insert below stores in the row's new record; every folder method passes
// kFolder and every plain-row method passes kRow.
constexpr qint32 kRow = SidebarListboxData::PlainRow;
constexpr qint32 kFolder = SidebarListboxData::FolderRow;
// The highest column index AddRowWithColumnsVLX fills, whatever the model's column count: 70 texts
// give a row whose cells 0 ... 64 hold the first 65 texts, and the last 5 are dropped.
constexpr qint32 kLastColumnOfARow = 64;

} // namespace

// ---- Rows with their records

void SidebarListboxModel::AddRowWithRecord(const QStringList& texts, qint32 indent, bool isHeader,
    std::shared_ptr<const PictureVLX> picture, qint32 rowType, const QVariant& tag)
{
    // Each row gets a fresh record of its own. The public AddRow makes the row and notes it in
    // mLastIndex, which the VLX adders below read right after the call.
    AddRow(texts, std::make_shared<SidebarListboxData>(isHeader, std::move(picture), rowType, tag), indent);
}

// An inserted row gets only one text, in column 0; InsertRow clamps the index, so -1 or a number
// past the end still inserts a row.
void SidebarListboxModel::InsertRowWithRecord(qint32 index, const QString& text, qint32 indent, bool isHeader,
    std::shared_ptr<const PictureVLX> picture, qint32 rowType, const QVariant& tag)
{
    InsertRow(index, text, std::make_shared<SidebarListboxData>(isHeader, std::move(picture), rowType, tag), indent);
}

// A plain row with no indent, header flag, picture or tag; an empty list of texts gives one empty
// cell.
void SidebarListboxModel::AddRow(const QStringList& texts)
{
    AddRowWithRecord(texts, 0, false, nullptr, kRow, {});
}

void SidebarListboxModel::InsertRow(qint32 index, const QString& text, qint32 indent)
{
    InsertRowWithRecord(index, text, indent, false, nullptr, kRow, {});
}

void SidebarListboxModel::AddFolder(const QString& text)
{
    AddRowWithRecord({text}, 0, false, nullptr, kFolder, {});
}

void SidebarListboxModel::InsertFolder(qint32 index, const QString& text, qint32 indent)
{
    // Unlike the plain list control, a folder inserted this way gets its record too.
    InsertRowWithRecord(index, text, indent, false, nullptr, kFolder, {});
}

// The full form of folder insertion; with isHeader set, the row also bounds a section for the drag
// rules.
void SidebarListboxModel::InsertFolder(qint32 index, const QString& text, bool isHeader, const QVariant& tag,
    std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    InsertRowWithRecord(index, text, indent, isHeader, std::move(picture), kFolder, tag);
}

void SidebarListboxModel::AddRowSmartVLX(
    const QString& text, bool isHeader, const QVariant& tag, std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    AddRowWithRecord({text}, indent, isHeader, std::move(picture), kRow, tag);
}

void SidebarListboxModel::InsertRowSmartVLX(qint32 index, const QString& text, bool isHeader, const QVariant& tag,
    std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    InsertRowWithRecord(index, text, indent, isHeader, std::move(picture), kRow, tag);
}

void SidebarListboxModel::AddFolderSmartVLX(
    const QString& text, bool isHeader, const QVariant& tag, std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    AddRowWithRecord({text}, indent, isHeader, std::move(picture), kFolder, tag);
}

// Column 0 makes the row and each later text is set into its own cell. With no texts the loop
// never runs and no row is added, unlike AddRow with an empty list.
void SidebarListboxModel::AddRowWithColumnsVLX(const QStringList& texts)
{
    qint32 row = -1;
    for (qint32 column = 0; column < texts.size() && column <= kLastColumnOfARow; ++column) {
        if (column == 0) {
            AddRow({texts.at(0)});
            // The AddRow overload used here returns nothing, so the new row's number is read from
            // mLastIndex.
            row = mLastIndex;
        } else {
            SetText(row, column, texts.at(column));
        }
    }
}

void SidebarListboxModel::AddRowWithCellTagsVLX(const QString& text, const QVariantList& cellTags)
{
    // The cell tags go on the row just made, found through mLastIndex.
    AddRow({text});
    SetCellTags(mLastIndex, cellTags);
}

void SidebarListboxModel::AddRowWithRowTagAndCellTagsVLX(
    const QString& text, const QVariant& rowTag, const QVariantList& cellTags)
{
    AddRow({text});
    // The row tag lands in the record that AddRow has just created for this row.
    SetRowTag(mLastIndex, rowTag);
    SetCellTags(mLastIndex, cellTags);
}

void SidebarListboxModel::SetCellTags(qint32 row, const QVariantList& cellTags)
{
    // Tag i goes to column i from column 0 on; an empty list changes nothing.
    for (qsizetype column = 0; column < cellTags.size(); ++column) {
        SetCellTag(row, static_cast<qint32>(column), cellTags.at(column));
    }
}

// ---- The records' fields

void SidebarListboxModel::ChangeRecord(qint32 row, bool redraw, const std::function<void(SidebarListboxData&)>& change)
{
    // Record answers null for a row out of range or a row without a record, so every setter on
    // such a row changes nothing and sends no signal. A column of -1 reports the change for the
    // whole row.
    if (SidebarListboxData* record = Record(row)) {
        change(*record);
        if (redraw) {
            RowChanged(row, -1);
        }
    }
}

// The getters answer fixed values for a row without a record: false, 0, black or null.
bool SidebarListboxModel::RowIsHeader(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record && record->RowIsHeader;
}

void SidebarListboxModel::SetRowIsHeader(qint32 row, bool value)
{
    ChangeRecord(row, true, [value](SidebarListboxData& record) { record.RowIsHeader = value; });
}

bool SidebarListboxModel::RowShowCount(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record && record->RowShowCount;
}

void SidebarListboxModel::SetRowShowCount(qint32 row, bool value)
{
    ChangeRecord(row, true, [value](SidebarListboxData& record) { record.RowShowCount = value; });
}

qint32 SidebarListboxModel::RowCountBoxValue(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record ? record->RowCountBoxValue : 0;
}

void SidebarListboxModel::SetRowCountBoxValue(qint32 row, qint32 value)
{
    // RowShowCount is read before the change, so a new count value goes out as a row change only
    // while the count box is shown.
    ChangeRecord(row, RowShowCount(row), [value](SidebarListboxData& record) { record.RowCountBoxValue = value; });
}

QColor SidebarListboxModel::RowTextColor(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record ? record->RowTextColor : QColor(0, 0, 0);
}

void SidebarListboxModel::SetRowTextColor(qint32 row, const QColor& value)
{
    // Capturing value by reference works because ChangeRecord runs the change before it returns.
    ChangeRecord(row, true, [&value](SidebarListboxData& record) { record.RowTextColor = value; });
}

bool SidebarListboxModel::UseAltRowTextColor(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record && record->UseAltRowTextColor;
}

void SidebarListboxModel::SetUseAltRowTextColor(qint32 row, bool value)
{
    ChangeRecord(row, true, [value](SidebarListboxData& record) { record.UseAltRowTextColor = value; });
}

std::shared_ptr<const PictureVLX> SidebarListboxModel::RowPicture(qint32 row) const
{
    const SidebarListboxData* record = Record(row);
    return record ? record->RowPicture : nullptr;
}

void SidebarListboxModel::SetRowPicture(qint32 row, std::shared_ptr<const PictureVLX> picture)
{
    // No redraw is sent here; the list picks up the new picture when it next paints the row. The
    // picture is moved into the record.
    ChangeRecord(row, false, [&picture](SidebarListboxData& record) { record.RowPicture = std::move(picture); });
}
