#pragma once

#include "app/MenuCommandRouter.h"
#include "app/ProgramEntry.h"
#include "app/menuMain.h"
#include "core/SidebarListboxModel.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/windows/MenuCommandVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QAction>

#include <gtest/gtest.h>

// What shell tests ask of the running program: its open windows, a list's
// rows, and menu commands chosen as a user would.
namespace ShellWindows {

// The visible windows of a type that are not closing.
template <typename T> QList<T*> Open()
{
    QList<T*> found;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* typed = qobject_cast<T*>(window); typed != nullptr && !typed->bClosedForSure && typed->isVisible())
            found.append(typed);
    }
    return found;
}

// The first column's text of every row.
inline QStringList Rows(const SidebarListbox& list)
{
    QStringList rows;
    for (qint32 row = 0; row < list.ListCount(); ++row)
        rows.append(list.Model().Text(row, 0));
    return rows;
}

// Runs the enabling pass and triggers the command's menu item, which must be enabled.
inline void Choose(MenuCommandVLX command)
{
    ProgramEntry::Router()->RunEnablingPass();
    QAction* item = menuMain::Get()->Item(command);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
}

} // namespace ShellWindows
