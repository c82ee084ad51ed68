#include "sets/TriviaSongListbox.h"

#include "core/SidebarListboxModel.h"

#include <QtCore/QItemSelectionModel>

TriviaSongListbox::TriviaSongListbox(QWidget* parent)
    : SidebarListbox(parent)
{
}

bool TriviaSongListbox::KeyDown(const QString& key)
{
    return OnKeyDown ? OnKeyDown(key) : false;
}

bool TriviaSongListbox::DragReorderRows(qint32 newPosition, qint32 parentRow)
{
    return OnDragReorderRows ? OnDragReorderRows(newPosition, parentRow) : false;
}

bool TriviaSongListbox::DropSelectedRowsAt(qint32 newPosition)
{
    QList<qint32> rows;
    for (qint32 row = 0; row < ListCount(); ++row) {
        if (Selected(row))
            rows.append(row);
    }
    if (rows.isEmpty() || Event_DragReorderRows(newPosition, -1))
        return false;
    const QSignalBlocker blocker(selectionModel());
    Model().MoveRows(rows, newPosition);
    return true;
}
