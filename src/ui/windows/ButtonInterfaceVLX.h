#pragma once

#include <QtCore/QString>

class QAction;
class QToolButton;

// How toolbar items report presses and menu choices to the toolbar control
// that made them.
class ButtonInterfaceVLX
{
public:
    virtual ~ButtonInterfaceVLX() = default;

    virtual void ButtonPressed(const QString& identifier) = 0;
    virtual void DropDownMenuAction(QToolButton* item, QAction* chosen) = 0;
};
