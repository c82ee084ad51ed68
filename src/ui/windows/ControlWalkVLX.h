#pragma once

#include <QtCore/QList>

class QWidget;

// The passes over a window's or panel's controls that WindowVLX and
// ContainerVLX share.
namespace ControlWalkVLX {

// Resets the history of every control that keeps its own undo history.
void ResetUndo(const QList<QWidget*>& controls);

// Asks the drawn controls and the lists to redraw, the last control first.
void Redraw(const QList<QWidget*>& controls);

// Runs the control-height adjustment and check on every control.
void CheckHeights(const QList<QWidget*>& controls);

} // namespace ControlWalkVLX
