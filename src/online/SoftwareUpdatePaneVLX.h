#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

// The Software Update pane of an open Preferences window, as the update
// trigger and the update clients drive it.
class SoftwareUpdatePaneVLX
{
public:
    virtual ~SoftwareUpdatePaneVLX();
    // Hides the last-checked date, shows an empty progress bar (maximum 100),
    // disables "Check Now" and shows "Checking...".
    virtual void ShowChecking() = 0;
    // The running check's progress; a maximum of 0 makes the bar
    // indeterminate.
    virtual void ShowProgress(int value, int maximum) = 0;
    // Ends the checking state: the progress bar hidden, "Check Now" enabled,
    // the outcome shown, and the last-checked date shown again (replaced by
    // lastChecked unless that is empty).
    virtual void ShowCheckEnded(const QString& outcome, const QString& lastChecked) = 0;
    // Shows an outcome and its date without touching the checking state.
    virtual void ShowOutcome(const QString& outcome, const QString& lastChecked) = 0;
    // Ticks or unticks the launch-check box as the user would.
    virtual void SetCheckAtStartup(bool value) = 0;
};

// The Software Update panes of the open Preferences windows, front to back.
using SoftwareUpdatePanesVLX = std::function<QList<SoftwareUpdatePaneVLX*>()>;
