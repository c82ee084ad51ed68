#pragma once

class QFocusEvent;

// Whether an editing control has the focus, as its GotFocus and LostFocus
// report it. A popup (the contextual menu among them) leaves the control its
// focus: the focus-out that opens one changes nothing, nor does the focus-in
// when it closes.
class EditFocusVLX
{
public:
    bool HasFocus() const { return mHasFocus; }

    // True when the event gives the control the focus (GotFocus is due).
    bool FocusIn(const QFocusEvent& event);
    // True when the event takes the focus away (LostFocus is due).
    bool FocusOut(const QFocusEvent& event);

private:
    bool mHasFocus = false;
};
