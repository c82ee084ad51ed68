/*
 * mOpened gates the panel's events: the first setVisible(true) runs Event_Open before the widget
 * is shown, and only after that are ActivationChange events turned into Event_Activate or
 * Event_Deactivate. Each handler sets isActive, redraws through ControlWalkVLX and raises its
 * signal.
 */
#include "ui/windows/ContainerVLX.h"

#include "ui/windows/ControlWalkVLX.h"

#include <QtGui/QResizeEvent>

ContainerVLX::ContainerVLX(QWidget* parent)
    : QWidget(parent)
{
}

QList<QWidget*> ContainerVLX::Controls() const
{
    return findChildren<QWidget*>();
}

void ContainerVLX::ResetUndo()
{
    ControlWalkVLX::ResetUndo(Controls());
}

void ContainerVLX::ActivateDeactivate()
{
    ControlWalkVLX::Redraw(Controls());
}

void ContainerVLX::PerformActivation()
{
    isActive = true;
}

void ContainerVLX::Event_Open()
{
    mOpened = true;
    ControlWalkVLX::CheckHeights(Controls());
    Q_EMIT Open();
    isActive = true;
    Q_EMIT Activate();
    ActivateDeactivate();
}

void ContainerVLX::Event_Activate()
{
    isActive = true;
    ActivateDeactivate();
    Q_EMIT Activate();
}

void ContainerVLX::Event_Deactivate()
{
    isActive = false;
    ActivateDeactivate();
    Q_EMIT Deactivate();
}

bool ContainerVLX::event(QEvent* event)
{
    // Before opening, activation changes are ignored, because Event_Open raises Activate itself.
    if (event->type() == QEvent::ActivationChange && mOpened) {
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    }
    return QWidget::event(event);
}

void ContainerVLX::setVisible(bool visible)
{
    if (visible && !mOpened)
        Event_Open();
    QWidget::setVisible(visible);
}

void ContainerVLX::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resizing is raised only for resizes from the window system, while Resized follows every
    // resize.
    if (event->spontaneous())
        Q_EMIT Resizing();
    Q_EMIT Resized();
}
