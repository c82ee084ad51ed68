/*
 * Opens the two Report a Bug windows. Each sets its form's crash log, crash flag and feature
 * fields first and calls ConfigureControls last.
 */
#include "bugreport/BugReporter.h"

#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporter.h"
#include "bugreport/wndBugReporterInteractive.h"
#include "ui/controls/edit/TextFieldUndo.h"

#include <QtCore/QPointer>

namespace BugReporter {

void ShowInteractiveBugReporter(bool hideFeatureFields, int featureID, const QString& featureName)
{
    // Not deleted here; the window is shown non-modally and outlives this call.
    auto* window = new wndBugReporterInteractive();
    ccBugReporter* form = window->myBugReporter();
    form->TheCrashLog.clear();
    form->FromCrash = false;
    if (hideFeatureFields) {
        form->HideFeatureFields();
    } else {
        form->txtFeatureID()->setText(QString::number(featureID));
        form->txtNameOfFeature()->setText(featureName);
    }
    form->ConfigureControls();
    window->Show(true);
}

void ShowCrashWindow(const QString& crashLog, bool fromCrash, const std::function<void(ccBugReporter&)>& adjust)
{
    // ShowModal leaves the window to its caller.
    auto* window = new wndBugReporter();
    // If the window is deleted while it is modal, the QPointer turns null and the delete below
    // does nothing.
    const QPointer<wndBugReporter> guard(window);
    ccBugReporter* form = window->myBugReporter();
    form->TheCrashLog = crashLog;
    form->FromCrash = fromCrash;
    form->HideFeatureFields();
    // adjust runs after the feature fields are hidden and before ConfigureControls, so its caption
    // changes are already in place when the controls are configured.
    if (adjust)
        adjust(*form);
    form->ConfigureControls();
    window->ShowModal();
    delete guard.data();
}

} // namespace BugReporter
