#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QMenu>

// A menu as text, one entry per item: "-" for a separator, "Text (off)" for a
// disabled item and "Title {A,B}" for a submenu.
inline QStringList MenuShape(const QMenu& menu)
{
    QStringList shape;
    const auto actions = menu.actions();
    for (QAction* action : actions) {
        if (action->isSeparator())
            shape << QStringLiteral("-");
        else if (action->menu())
            shape << action->text() + QStringLiteral(" {") + MenuShape(*action->menu()).join(u',') + u'}';
        else
            shape << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    return shape;
}
