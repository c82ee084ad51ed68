/*
 * Turns editability, selection length and text length into enabled flags for the edit and speech
 * commands; callers then set undo and any limits of their own.
 */
#include "ui/controls/edit/TextEditAvailabilityVLX.h"

#include "ui/controls/edit/EditContextMenuVLX.h"

EditAvailabilityVLX TextEditAvailabilityVLX(bool editable, int selectionLength, int textLength)
{
    const bool selection = selectionLength > 0;
    EditAvailabilityVLX available;
    // A read-only control is never changed from a menu.
    available.cut = editable && selection;
    available.copy = selection;
    available.paste = editable && EditContextMenuVLX::ClipboardHasText();
    available.clear = editable && selection;
    // Off when everything is already selected or there is no text: text 5 with selection 5 gives
    // false.
    available.selectAll = selectionLength != textLength && textLength > 0;
    available.startSpeaking = textLength > 0;
    available.stopSpeaking = true;
    return available;
}
