#include "ui/windows/ContainerVLX.h"

#include "ui/windows/UndoResettableVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QAbstractItemView>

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
    const QList<QWidget*> controls = Controls();
    for (QWidget* control : controls) {
        if (auto* undo = dynamic_cast<UndoResettableVLX*>(control))
            undo->ResetHistory();
    }
}

void ContainerVLX::ActivateDeactivate()
{
    const QList<QWidget*> controls = Controls();
    for (qsizetype i = controls.size() - 1; i >= 0; --i) {
        QWidget* control = controls.at(i);
        if (control->inherits("CanvasVLX"))
            control->update();
        else if (auto* list = qobject_cast<QAbstractItemView*>(control))
            list->viewport()->update();
    }
}

void ContainerVLX::PerformActivation()
{
    isActive = true;
}

void ContainerVLX::Event_Open()
{
    mOpened = true;
    const QList<QWidget*> controls = Controls();
    for (QWidget* control : controls) {
        WindowVLX::AdjustControlHeightForWin32VLX(control);
        WindowVLX::DebugCheckControlHeightsMacVLX(control);
    }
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
    if (event->spontaneous())
        Q_EMIT Resizing();
    Q_EMIT Resized();
}
