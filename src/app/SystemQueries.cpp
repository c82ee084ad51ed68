/*
 * Shell-level GlobalMethods queries: OS support, a display name with a fixed fallback, and a quit
 * that prefers App.
 */
#include "app/SystemQueries.h"

#include "app/App.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QVersionNumber>

namespace GlobalMethods {

bool IsSupportedOnOS()
{
#if defined(Q_OS_LINUX)
    // The running Qt library must be at least the major.minor of the build: built against 6.5, a
    // 6.4 runtime fails.
    return QLibraryInfo::version() >= QVersionNumber(QT_VERSION_MAJOR, QT_VERSION_MINOR);
#else
    return false;
#endif
}

QString GetBundleName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Cantrelo") : name;
}

void ForceQuit(int exitCode)
{
    if (App* app = App::Instance())
        app->Quit(exitCode);
    else
        QCoreApplication::exit(exitCode);
}

} // namespace GlobalMethods
