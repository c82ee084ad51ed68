// Adding and inserting the rows of SidebarListbox, each with its record.

#include "ui/controls/drawn/SidebarListbox.h"

#include "ui/controls/drawn/SidebarListboxData.h"
#include "ui/controls/drawn/SidebarListboxRoles.h"

#include <algorithm>

namespace Roles = SidebarListboxRoles;

void SidebarListbox::AttachRecord(qint32 row, bool isHeader, std::shared_ptr<const PictureVLX> picture,
                                  qint32 rowType, const QVariant& tag)
{
    QTreeWidgetItem* item = Item(row);
    if (item == nullptr) {
        return;
    }
    auto record = std::make_shared<SidebarListboxData>(isHeader, std::move(picture), rowType, tag);
    item->setData(0, Roles::Record, QVariant::fromValue(record));
    item->setChildIndicatorPolicy(rowType == 1 && mHierarchical ? QTreeWidgetItem::ShowIndicator
                                                                : QTreeWidgetItem::DontShowIndicator);
}

QTreeWidgetItem* SidebarListbox::NewItem(const QStringList& texts) const
{
    auto* item = new QTreeWidgetItem(texts);
    // Rows take no drops on themselves, so a drop always lands between rows.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsEditable);
    return item;
}

void SidebarListbox::FrameworkAddRow(const QStringList& texts)
{
    addTopLevelItem(NewItem(texts.isEmpty() ? QStringList{QString()} : texts));
    mLastIndex = topLevelItemCount() - 1;
}

void SidebarListbox::FrameworkInsertRow(qint32 index, const QString& text)
{
    index = std::clamp(index, 0, ListCount());
    insertTopLevelItem(index, NewItem({text}));
    mLastIndex = index;
}

void SidebarListbox::AddRowWithRecord(const QStringList& texts, qint32 indent, bool isHeader,
                                      std::shared_ptr<const PictureVLX> picture, qint32 rowType, const QVariant& tag)
{
    FrameworkAddRow(texts);
    SetCellAlignmentOffset(mLastIndex, 0, indent);
    AttachRecord(mLastIndex, isHeader, std::move(picture), rowType, tag);
}

void SidebarListbox::InsertRowWithRecord(qint32 index, const QString& text, qint32 indent, bool isHeader,
                                         std::shared_ptr<const PictureVLX> picture, qint32 rowType,
                                         const QVariant& tag)
{
    FrameworkInsertRow(index, text);
    AttachRecord(mLastIndex, isHeader, std::move(picture), rowType, tag);
    SetCellAlignmentOffset(mLastIndex, 0, indent);
}

void SidebarListbox::AddRow(const QStringList& texts)
{
    AddRowWithRecord(texts, 0, false, nullptr, 0, {});
}

void SidebarListbox::InsertRow(qint32 index, const QString& text, qint32 indent)
{
    InsertRowWithRecord(index, text, indent, false, nullptr, 0, {});
}

void SidebarListbox::AddFolder(const QString& text)
{
    AddRowWithRecord({text}, 0, false, nullptr, 1, {});
}

void SidebarListbox::InsertFolder(qint32 index, const QString& text, qint32 indent)
{
    // Unlike the plain list control, a folder inserted this way gets its record too.
    InsertRowWithRecord(index, text, indent, false, nullptr, 1, {});
}

void SidebarListbox::InsertFolder(qint32 index, const QString& text, bool isHeader, const QVariant& tag,
                                  std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    InsertRowWithRecord(index, text, indent, isHeader, std::move(picture), 1, tag);
}

void SidebarListbox::AddRowSmartVLX(const QString& text, bool isHeader, const QVariant& tag,
                                    std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    AddRowWithRecord({text}, indent, isHeader, std::move(picture), 0, tag);
}

void SidebarListbox::InsertRowSmartVLX(qint32 index, const QString& text, bool isHeader, const QVariant& tag,
                                       std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    InsertRowWithRecord(index, text, indent, isHeader, std::move(picture), 0, tag);
}

void SidebarListbox::AddFolderSmartVLX(const QString& text, bool isHeader, const QVariant& tag,
                                       std::shared_ptr<const PictureVLX> picture, qint32 indent)
{
    AddRowWithRecord({text}, indent, isHeader, std::move(picture), 1, tag);
}
