// The row picture of SidebarListbox: the custom row icon in front of the
// record's picture.

#include "ui/controls/drawn/SidebarListbox.h"

#include "core/SidebarListboxModel.h"

std::shared_ptr<const PictureVLX> SidebarListbox::RowPictureRetina(qint32 row)
{
    if (auto custom = GetCustomRowIcon(row)) {
        return custom;
    }
    return mModel->RowPicture(row);
}
