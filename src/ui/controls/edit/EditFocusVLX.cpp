/*
 * Tracks an editing control's focus while ignoring popup focus changes, so a contextual menu that
 * opens and closes raises neither LostFocus nor GotFocus.
 */
#include "ui/controls/edit/EditFocusVLX.h"

#include <QtGui/QFocusEvent>

bool EditFocusVLX::FocusIn(const QFocusEvent& event)
{
    if (event.reason() == Qt::PopupFocusReason && mHasFocus)
        return false;
    mHasFocus = true;
    return true;
}

bool EditFocusVLX::FocusOut(const QFocusEvent& event)
{
    if (event.reason() == Qt::PopupFocusReason)
        return false;
    mHasFocus = false;
    return true;
}
