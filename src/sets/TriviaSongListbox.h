#pragma once

#include "ui/controls/drawn/SidebarListbox.h"

#include <functional>

// The song list of the trivia-set editor: a source list that shows the rows
// of the songs (a TriviaSongListboxModel, row n for the songs' row n) and
// hands its keys and row drags to the editor.
class TriviaSongListbox : public SidebarListbox
{
    Q_OBJECT

public:
    using SidebarListbox::SidebarListbox;

    // The songs' rows of the selected songs, in order.
    QList<qint32> SelectedSongRows() const;

    // Answer as SidebarListbox's KeyDown does.
    std::function<bool(const QString& key)> OnKeyDown;
    // Moves the dragged songs to newPosition in the model; true when they
    // moved. The rows follow the model: the list never moves them itself.
    std::function<bool(qint32 newPosition, qint32 parentRow)> OnDragReorderRows;

    // The end of a drag of the selected rows to newPosition (a row number
    // among the rows that stay): the list's own checks, then the editor's
    // move. False when nothing moved.
    bool DropSelectedRowsAt(qint32 newPosition);

protected:
    bool KeyDown(const QString& key) override;
    bool DragReorderRows(qint32 newPosition, qint32 parentRow) override;

private:
    bool mMoved = false;
};
