/*
 * Builds the Help menu's report window as a document window with a close box, around the form from
 * BugReporterWindowFrame::Build.
 */
#include "bugreport/wndBugReporterInteractive.h"

#include "bugreport/BugReporterWindowFrame.h"

wndBugReporterInteractive::wndBugReporterInteractive(QWidget* parent)
    : WindowVLX(parent)
{
    setObjectName(QStringLiteral("wndBugReporterInteractive"));
    SetFrameType(FrameTypeVLX::Document);
    SetHasCloseBoxVLX(true);
    mForm = BugReporterWindowFrame::Build(*this);
}
