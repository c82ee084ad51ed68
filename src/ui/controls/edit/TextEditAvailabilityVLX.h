#pragma once

#include "ui/controls/edit/EditCommandTargetVLX.h"

// The availability of the edit commands of a plain text control from whether
// its text may be changed and the lengths of its selection and text. Undo is
// left off for the control to set from its history.
EditAvailabilityVLX TextEditAvailabilityVLX(bool editable, int selectionLength, int textLength);
