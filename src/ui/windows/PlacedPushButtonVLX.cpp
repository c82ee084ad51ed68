/*
 * Creates a named push button at fixed bounds, owned by its parent, with automatic default turned
 * off.
 */
#include "ui/windows/PlacedPushButtonVLX.h"

#include <QtWidgets/QPushButton>

QPushButton* PlacedPushButtonVLX(QWidget* parent, const QString& name, const QString& caption, const QRect& bounds)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(bounds);
    button->setAutoDefault(false);
    return button;
}
