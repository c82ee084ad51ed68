/*
 * Each instance maps commands to its own handlers. The menu-item lookup is a single static
 * function shared by every instance and replaced wholesale by SetMenuItemLookup.
 */
#include "ui/windows/WindowMenuBindingVLX.h"

#include <QtGui/QAction>

namespace {

std::function<QAction*(MenuCommandVLX)>& MenuItemLookup()
{
    static std::function<QAction*(MenuCommandVLX)> lookup;
    return lookup;
}

} // namespace

void WindowMenuBindingVLX::BindMenuHandler(MenuCommandVLX command, std::function<bool()> handler)
{
    // Binding a command again replaces its handler.
    mMenuHandlers.insert_or_assign(command, std::move(handler));
}

bool WindowMenuBindingVLX::HandleMenuCommandVLX(MenuCommandVLX command) const
{
    const auto found = mMenuHandlers.find(command);
    // An empty std::function counts as unbound.
    if (found == mMenuHandlers.end() || !found->second)
        return false;
    return found->second();
}

void WindowMenuBindingVLX::SetMenuItemLookup(std::function<QAction*(MenuCommandVLX)> lookup)
{
    MenuItemLookup() = std::move(lookup);
}

QAction* WindowMenuBindingVLX::MenuItemVLX(MenuCommandVLX command)
{
    // The lookup itself may also answer nullptr for a command it does not know.
    return MenuItemLookup() ? MenuItemLookup()(command) : nullptr;
}

void WindowMenuBindingVLX::EnableMenuItem(MenuCommandVLX command)
{
    if (QAction* item = MenuItemVLX(command))
        item->setEnabled(true);
}
