/*
 * Resets the undo history of every editing control below a widget.
 */
#include "ui/controls/edit/UndoResetVLX.h"

#include "ui/controls/edit/EditCommandTargetVLX.h"

#include <QtWidgets/QWidget>

void ResetUndoHistoriesVLX(QWidget* root)
{
    if (!root)
        return;
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // root itself is not checked, only its descendants.
        if (auto* target = dynamic_cast<EditCommandTargetVLX*>(child))
            target->ResetHistory();
    }
}
