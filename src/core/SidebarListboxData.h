#pragma once

#include <QtCore/QVariant>
#include <QtGui/QColor>

#include <memory>

class PictureVLX;

// The record that every row of a SidebarListbox carries: whether the row is a
// section header, its two-resolution picture, whether it is a plain row or a
// folder, the caller's own tag, the count box and an own text colour.
class SidebarListboxData
{
public:
    // The values of RowType.
    enum : qint32 { PlainRow = 0, FolderRow = 1 };

    SidebarListboxData(bool isHeader, std::shared_ptr<const PictureVLX> picture, qint32 rowType, QVariant tag)
        : RowIsHeader(isHeader)
        , RowPicture(std::move(picture))
        , RowType(rowType)
        , RowTag(std::move(tag))
    {
    }

    bool RowIsHeader = false;
    std::shared_ptr<const PictureVLX> RowPicture;
    qint32 RowType = PlainRow;
    QVariant RowTag;
    bool RowShowCount = false;
    qint32 RowCountBoxValue = 0;
    QColor RowTextColor = QColor(0, 0, 0);
    bool UseAltRowTextColor = false;
};
