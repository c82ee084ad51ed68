#pragma once

#include "ui/controls/drawn/SidebarListboxData.h"

#include <QtCore/QMetaType>

#include <memory>

// Where a SidebarListbox keeps its per-row and per-cell state in the items of
// the tree widget underneath.
namespace SidebarListboxRoles {
enum : int {
    Record = Qt::UserRole + 1, // column 0: the row's SidebarListboxData
    CellTag,
    CellType,
    CellBold,
    CellItalic,
    CellUnderline,
    CellAlignment,
    CellAlignmentOffset,
    Expanded, // column 0
};
}

Q_DECLARE_METATYPE(std::shared_ptr<SidebarListboxData>)
