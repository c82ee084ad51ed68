#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

class ccBugReporter;
struct SystemProfileSources;

// The bug reporter's entry points: the two Report a Bug windows and the
// system profile that travels with a report.
namespace BugReporter {

// Opens a new interactive Report a Bug window (not modal) with an empty crash
// log. With hideFeatureFields the feature id and its label are hidden and the
// summary field widened; otherwise they show the id in decimal and the name.
void ShowInteractiveBugReporter(bool hideFeatureFields, int featureID, const QString& featureName);

// Shows the crash window modally with the given crash log and returns once it
// has closed. The form gets the log and fromCrash, its feature fields are
// hidden, then adjust (when given) may change its captions before
// ConfigureControls runs. fromCrash true is a crash of this run: the crash
// wording, "Quit Now" and Save Report.
void ShowCrashWindow(const QString& crashLog, bool fromCrash, const std::function<void(ccBugReporter&)>& adjust = {});

// The system profile text of the sources; detailed adds the log tail and
// the system tools' output.
QString GetSystemProfile(const SystemProfileSources& sources, bool detailed);

// "n/a" for no date, else the abbreviated date and the long time.
QString DateString(const QDateTime& date);

} // namespace BugReporter
