/*
 * Passes the list's key presses and row drags to the editor's two functions, and replays a drop of
 * the selected rows through the list's own drag handling.
 */
#include "sets/TriviaSongListbox.h"

QList<qint32> TriviaSongListbox::SelectedSongRows() const
{
    QList<qint32> rows;
    for (qint32 row = 0; row < ListCount(); ++row) {
        if (Selected(row))
            rows.append(row);
    }
    return rows;
}

bool TriviaSongListbox::KeyDown(const QString& key)
{
    return OnKeyDown ? OnKeyDown(key) : false;
}

bool TriviaSongListbox::DragReorderRows(qint32 newPosition, qint32 parentRow)
{
    // The drag always answers handled; whether the editor really moved the songs is kept in mMoved
    // for DropSelectedRowsAt to read.
    mMoved = OnDragReorderRows && OnDragReorderRows(newPosition, parentRow);
    return true;
}

bool TriviaSongListbox::DropSelectedRowsAt(qint32 newPosition)
{
    if (SelectedSongRows().isEmpty())
        return false;
    // Reset first, so a drop that the list's checks stop before DragReorderRows runs reads as no
    // move.
    mMoved = false;
    Event_DragReorderRows(newPosition, -1);
    return mMoved;
}
