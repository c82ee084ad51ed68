/*
 * Test double for SidebarListbox that makes its protected event handlers and paint helpers public.
 * It counts the Change and DoubleClick signals and answers the list's overridable hooks from
 * public fields that a test fills in beforehand. Key presses and reorder requests are recorded in
 * call order. Custom widths are looked up by row and column, and custom icons by row. A miss falls
 * back to the list's own behaviour.
 */
#pragma once

#include "core/SidebarListboxModel.h"
#include "ui/controls/drawn/SidebarListbox.h"

#include <QtCore/QMimeData>

#include <functional>
#include <map>
#include <utility>

// A source list that records the events it raises and answers them as a test
// asks, with the list's own handlers opened up.
class SidebarListboxProbe : public SidebarListbox
{
public:
    using QAbstractItemView::EditingState;
    using SidebarListbox::Event_CellClick;
    using SidebarListbox::Event_CompareRows;
    using SidebarListbox::Event_DragReorderRows;
    using SidebarListbox::Event_DragRow;
    using SidebarListbox::Event_KeyDown;
    using SidebarListbox::Event_MouseDown;
    using SidebarListbox::Event_MouseUp;
    using SidebarListbox::GetRowCellIndent;
    using SidebarListbox::PaintGradient;
    using SidebarListbox::state;

    // Where a row stands in the viewport.
    QRect RowRect(qint32 row) const { return visualRect(model()->index(row, 0)); }

    // Connecting in the constructor means every signal raised after construction is counted,
    // including those raised while the first rows are added.
    SidebarListboxProbe()
    {
        connect(this, &SidebarListbox::Change, this, [this] { ++changes; });
        connect(this, &SidebarListbox::DoubleClick, this, [this] { ++doubleClicks; });
    }

    QStringList keys;
    bool keyResult = false;
    int changes = 0;
    int doubleClicks = 0;
    bool mouseDownResult = false;
    bool reorderResult = false;
    QList<std::pair<qint32, qint32>> reorders;
    std::map<std::pair<qint32, qint32>, qint32> customWidths;
    std::map<qint32, std::shared_ptr<const PictureVLX>> customIcons;

protected:
    // Records every key that reaches the hook, so a test can check which keys the list passed on
    // and which it consumed.
    bool KeyDown(const QString& key) override
    {
        keys.append(key);
        return keyResult;
    }
    bool MouseDown(qint32, qint32, qint32, qint32, qint32) override { return mouseDownResult; }
    bool DragReorderRows(qint32 newPosition, qint32 parentRow) override
    {
        reorders.append({newPosition, parentRow});
        return reorderResult;
    }
    // Returning false tells the list that no custom width applies to this cell; width is only
    // written on a hit.
    bool GetCustomCellWidth(qint32 row, qint32 column, qint32& width) override
    {
        const auto found = customWidths.find({row, column});
        if (found == customWidths.end()) {
            return false;
        }
        width = found->second;
        return true;
    }
    std::shared_ptr<const PictureVLX> GetCustomRowIcon(qint32 row) override
    {
        const auto found = customIcons.find(row);
        return found == customIcons.end() ? nullptr : found->second;
    }
};
