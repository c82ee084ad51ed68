#pragma once

#include "ui/windows/MenuCommandVLX.h"

#include <functional>
#include <map>

class QAction;

// The menu commands one window binds to its handlers, by command id, and the
// lookup of the application's menu-bar items (installed at start-up) through
// which windows enable and read those items.
class WindowMenuBindingVLX
{
public:
    void BindMenuHandler(MenuCommandVLX command, std::function<bool()> handler);
    // False when no handler is bound to the command; else the handler's answer.
    bool HandleMenuCommandVLX(MenuCommandVLX command) const;

    // Without a lookup no item is found.
    static void SetMenuItemLookup(std::function<QAction*(MenuCommandVLX)> lookup);
    // The menu bar's item of the command; nullptr without a lookup or item.
    static QAction* MenuItemVLX(MenuCommandVLX command);
    // Enables the menu bar's item of the command, where there is one; never disables.
    static void EnableMenuItem(MenuCommandVLX command);

private:
    std::map<MenuCommandVLX, std::function<bool()>> mMenuHandlers;
};
