/*
 * Builds the crash report window as a movable modal frame with no close box, holding the embedded
 * bug-report form.
 */
#include "bugreport/wndBugReporter.h"

#include "bugreport/BugReporterWindowFrame.h"

wndBugReporter::wndBugReporter(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndBugReporter"));
    SetFrameType(FrameTypeVLX::MovableModal);
    SetHasCloseBoxVLX(false);
    mForm = BugReporterWindowFrame::Build(*this);
}
