#pragma once

// The Software Update pane of an open Preferences window, as the update
// trigger and the update clients drive it.
class SoftwareUpdatePaneVLX
{
public:
    virtual ~SoftwareUpdatePaneVLX();
    // Hides the last-checked date, shows an empty progress bar (maximum 100),
    // disables "Check Now" and shows "Checking...".
    virtual void ShowChecking() = 0;
};
