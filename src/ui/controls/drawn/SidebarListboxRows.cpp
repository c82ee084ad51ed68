// The row operations of SidebarListbox: the model's, with the custom row
// icon in front of the record's picture.

#include "ui/controls/drawn/SidebarListbox.h"

#include "core/SidebarListboxModel.h"

void SidebarListbox::AddRow(const QStringList& texts)
{
    mModel->AddRow(texts);
}

void SidebarListbox::InsertRow(qint32 index, const QString& text, qint32 indent)
{
    mModel->InsertRow(index, text, indent);
}

void SidebarListbox::AddFolder(const QString& text)
{
    mModel->AddFolder(text);
}

void SidebarListbox::InsertFolder(qint32 index, const QString& text, qint32 indent)
{
    mModel->InsertFolder(index, text, indent);
}

void SidebarListbox::InsertFolder(qint32 index, const QString& text, bool isHeader, const QVariant& tag,
    std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    mModel->InsertFolder(index, text, isHeader, tag, std::move(picture), indent);
}

void SidebarListbox::AddRowSmartVLX(
    const QString& text, bool isHeader, const QVariant& tag, std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    mModel->AddRowSmartVLX(text, isHeader, tag, std::move(picture), indent);
}

void SidebarListbox::InsertRowSmartVLX(qint32 index, const QString& text, bool isHeader, const QVariant& tag,
    std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    mModel->InsertRowSmartVLX(index, text, isHeader, tag, std::move(picture), indent);
}

void SidebarListbox::AddFolderSmartVLX(
    const QString& text, bool isHeader, const QVariant& tag, std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    mModel->AddFolderSmartVLX(text, isHeader, tag, std::move(picture), indent);
}

void SidebarListbox::RemoveRow(qint32 index)
{
    mModel->RemoveRow(index);
}

void SidebarListbox::DeleteAllRows()
{
    SetScrollPosition(0);
    selectionModel()->clear();
    mModel->RemoveAllRows();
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
    mModel->SetRowIsHeader(row, value);
}

bool SidebarListbox::RowShowCount(qint32 row) const
{
    return mModel->RowShowCount(row);
}

void SidebarListbox::SetRowShowCount(qint32 row, bool value)
{
    mModel->SetRowShowCount(row, value);
}

qint32 SidebarListbox::RowCountBoxValue(qint32 row) const
{
    return mModel->RowCountBoxValue(row);
}

void SidebarListbox::SetRowCountBoxValue(qint32 row, qint32 value)
{
    mModel->SetRowCountBoxValue(row, value);
}

QColor SidebarListbox::RowTextColor(qint32 row) const
{
    return mModel->RowTextColor(row);
}

void SidebarListbox::SetRowTextColor(qint32 row, const QColor& value)
{
    mModel->SetRowTextColor(row, value);
}

bool SidebarListbox::UseAltRowTextColor(qint32 row) const
{
    return mModel->UseAltRowTextColor(row);
}

void SidebarListbox::SetUseAltRowTextColor(qint32 row, bool value)
{
    mModel->SetUseAltRowTextColor(row, value);
}

std::shared_ptr<const PictureVLX> SidebarListbox::RowPictureRetina(qint32 row)
{
    if (auto custom = GetCustomRowIcon(row)) {
        return custom;
    }
    return mModel->RowPicture(row);
}

void SidebarListbox::SetRowPictureRetina(qint32 row, std::shared_ptr<const PictureVLX> picture)
{
    mModel->SetRowPicture(row, std::move(picture));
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
