/*
 * Works out the Logs folder from, in this order, an override, $XDG_STATE_HOME or the home folder,
 * and puts DiagnosticReports inside it.
 */
#include "bugreport/CrashReportsFolder.h"

#include "platform/ApplicationInfo.h"

#include <QtCore/QDir>

namespace CrashReportsFolder {

namespace {

QString gLogsOverride;

} // namespace

QString LogsFolder()
{
    if (!gLogsOverride.isEmpty())
        return gLogsOverride;
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored; with home /home/u the result is /home/u/.local/state/
    // followed by the bundle identifier.
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        const QString home = QDir::homePath();
        // No home folder gives an empty path, and Path then returns empty too.
        if (home.isEmpty())
            return {};
        state = home + QStringLiteral("/.local/state");
    }
    return QDir::cleanPath(state + QLatin1Char('/') + ApplicationInfo::BundleIdentifier());
}

QString Path()
{
    const QString logs = LogsFolder();
    return logs.isEmpty() ? QString() : logs + QStringLiteral("/DiagnosticReports");
}

void SetLogsFolder(const QString& folder)
{
    gLogsOverride = folder;
}

} // namespace CrashReportsFolder
