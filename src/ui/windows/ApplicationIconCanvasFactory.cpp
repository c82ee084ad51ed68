#include "ui/windows/ApplicationIconCanvasFactory.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

QWidget* CreateApplicationIconCanvasVLX(QWidget* parent)
{
    auto* canvas = new QLabel(parent);
    canvas->setFixedSize(64, 64);
    canvas->setFocusPolicy(Qt::NoFocus);
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    canvas->setPixmap(icon.pixmap(64, 64, QIcon::Normal));
    canvas->setAlignment(Qt::AlignCenter);
    return canvas;
}
