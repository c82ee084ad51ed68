#pragma once

class QWidget;

// Makes the current text of every editing control with undo below root (in
// child order, nested panels included) its only undo state. The base window
// and the base panel call it after filling their controls.
void ResetUndoHistoriesVLX(QWidget* root);
