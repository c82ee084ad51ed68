#pragma once

#include <QtCore/QString>

// Where crash reports are kept: "DiagnosticReports" in the program's folder
// under $XDG_STATE_HOME (~/.local/state when unset), beside its log file.
namespace CrashReportsFolder {

// The program's own folder under $XDG_STATE_HOME, which stands for the Logs
// folder; empty when it cannot be determined.
QString LogsFolder();
// LogsFolder's "DiagnosticReports"; it need not exist.
QString Path();

// Puts the Logs folder elsewhere (an empty path restores the default). The
// program's composition installs it before the crash handler is set up.
void SetLogsFolder(const QString& folder);

} // namespace CrashReportsFolder
