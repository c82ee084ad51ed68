/*
 * Runs passes over a flat list of widgets, such as one from findChildren. Redraw goes from the
 * last control to the first. CheckHeights leaves out controls that belong to a nested panel in the
 * same list.
 */
#include "ui/windows/ControlWalkVLX.h"

#include "ui/windows/UndoResettableVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtWidgets/QAbstractItemView>

namespace ControlWalkVLX {

void ResetUndo(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        // dynamic_cast is used because UndoResettableVLX is an interface, not a QObject.
        if (auto* undo = dynamic_cast<UndoResettableVLX*>(control))
            undo->ResetHistory();
    }
}

void Redraw(const QList<QWidget*>& controls)
{
    for (qsizetype i = controls.size() - 1; i >= 0; --i) {
        QWidget* control = controls.at(i);
        // Drawn controls are matched by class name through the meta-object.
        if (control->inherits("CanvasVLX"))
            control->update();
        else if (auto* list = qobject_cast<QAbstractItemView*>(control))
            list->viewport()->update();
    }
}

void CheckHeights(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        // A control of a panel within the walked ones is that panel's to
        // check, when the panel opens.
        QWidget* holder = control->parentWidget();
        // Climbs to the control's nearest window or ContainerVLX ancestor.
        while (holder != nullptr && !holder->isWindow() && !holder->inherits("ContainerVLX"))
            holder = holder->parentWidget();
        // For example, a panel P in window W's list holds button B: B is skipped in W's pass and
        // checked when P opens.
        if (holder != nullptr && !holder->isWindow() && controls.contains(holder))
            continue;
        WindowVLX::AdjustControlHeightForWin32VLX(control);
        WindowVLX::DebugCheckControlHeightsMacVLX(control);
    }
}

} // namespace ControlWalkVLX
