#pragma once

#include <QtCore/QString>

// A control that answers menu commands by item name (the text controls with
// undo answer the Edit and Speech items). The application offers a command to
// the focused control and its enclosing controls first, then to the front
// window, then to itself; before a menu opens or a shortcut is tried it runs
// the focused control's enabling after the window's.
class MenuCommandTargetVLX
{
public:
    virtual ~MenuCommandTargetVLX() = default;

    // True when the control handled the command.
    virtual bool HandleMenuCommandVLX(const QString& itemName) = 0;

    // Enables the items the control can answer now.
    virtual void EnableMenuItemsVLX() {}
};
