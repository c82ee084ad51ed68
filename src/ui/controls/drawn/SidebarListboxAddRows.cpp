// Adding and inserting the rows of SidebarListbox, each with its record.

#include "ui/controls/drawn/SidebarListbox.h"

#include "core/SidebarListboxModel.h"

namespace {

// The row types that the add and insert methods give to new records.
constexpr qint32 kRow = SidebarListboxData::PlainRow;
constexpr qint32 kFolder = SidebarListboxData::FolderRow;

} // namespace

// Every add and insert goes through one of these two methods. Each builds a fresh record from the
// header flag, picture, row type and tag, then keeps the row index the model answers in
// mLastIndex.
void SidebarListbox::AddRowWithRecord(const QStringList& texts, qint32 indent, bool isHeader,
    std::shared_ptr<const PictureVLX> picture, qint32 rowType, const QVariant& tag)
{
    mLastIndex =
        mModel->AddRow(texts, std::make_shared<SidebarListboxData>(isHeader, std::move(picture), rowType, tag), indent);
}

// Inserted rows get only one text, the first column's.
void SidebarListbox::InsertRowWithRecord(qint32 index, const QString& text, qint32 indent, bool isHeader,
    std::shared_ptr<const PictureVLX> picture, qint32 rowType, const QVariant& tag)
{
    mLastIndex = mModel->InsertRow(
        index, text, std::make_shared<SidebarListboxData>(isHeader, std::move(picture), rowType, tag), indent);
}

// Plain rows have no header flag, no picture, an empty tag and an indent of 0.
void SidebarListbox::AddRow(const QStringList& texts)
{
    AddRowWithRecord(texts, 0, false, nullptr, kRow, {});
}

void SidebarListbox::InsertRow(qint32 index, const QString& text, qint32 indent)
{
    InsertRowWithRecord(index, text, indent, false, nullptr, kRow, {});
}

// A folder added this way sits at indent 0 and has no picture or tag.
void SidebarListbox::AddFolder(const QString& text)
{
    AddRowWithRecord({text}, 0, false, nullptr, kFolder, {});
}

void SidebarListbox::InsertFolder(qint32 index, const QString& text, qint32 indent)
{
    // Unlike the plain list control, a folder inserted this way gets its record too.
    InsertRowWithRecord(index, text, indent, false, nullptr, kFolder, {});
}

// Same as the shorter overload, but with the caller's header flag, tag and picture.
void SidebarListbox::InsertFolder(qint32 index, const QString& text, bool isHeader, const QVariant& tag,
    std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    InsertRowWithRecord(index, text, indent, isHeader, std::move(picture), kFolder, tag);
}

// The SmartVLX forms take the header flag, tag, picture and indent from the caller and differ only
// in row type and in adding or inserting.
void SidebarListbox::AddRowSmartVLX(
    const QString& text, bool isHeader, const QVariant& tag, std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    AddRowWithRecord({text}, indent, isHeader, std::move(picture), kRow, tag);
}

void SidebarListbox::InsertRowSmartVLX(qint32 index, const QString& text, bool isHeader, const QVariant& tag,
    std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    InsertRowWithRecord(index, text, indent, isHeader, std::move(picture), kRow, tag);
}

void SidebarListbox::AddFolderSmartVLX(
    const QString& text, bool isHeader, const QVariant& tag, std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    AddRowWithRecord({text}, indent, isHeader, std::move(picture), kFolder, tag);
}
