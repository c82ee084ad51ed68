#pragma once

#include "ui/controls/edit/EditCommandTargetVLX.h"

#include <optional>

class QWidget;

// The Edit menu's commands on Qt's own text controls (line edits, text and
// plain text edits, the line edit of an editable combo box), for a focus
// widget that is no editing control of ours. Speech is left to ours.
namespace TextWidgetEditVLX {

// What the widget offers now; none when it is no text control.
std::optional<EditAvailabilityVLX> Availability(QWidget* widget);

// Runs the command when the widget offers it; false otherwise.
bool Run(QWidget* widget, EditCommandVLX command);

} // namespace TextWidgetEditVLX
