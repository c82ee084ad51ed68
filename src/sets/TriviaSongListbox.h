#pragma once

#include "ui/controls/drawn/SidebarListbox.h"

#include <functional>

// The song list of the trivia-set editor: a source list that hands its keys
// and row reorders to the editor.
class TriviaSongListbox : public SidebarListbox
{
    Q_OBJECT

public:
    explicit TriviaSongListbox(QWidget* parent = nullptr);

    // Answer as SidebarListbox's KeyDown and DragReorderRows do.
    std::function<bool(const QString& key)> OnKeyDown;
    std::function<bool(qint32 newPosition, qint32 parentRow)> OnDragReorderRows;

    // The end of a drag of the selected rows to newPosition (a row number
    // among the rows that stay): the list's own checks, the editor's answer,
    // and the move. False when nothing moved.
    bool DropSelectedRowsAt(qint32 newPosition);

protected:
    bool KeyDown(const QString& key) override;
    bool DragReorderRows(qint32 newPosition, qint32 parentRow) override;
};
