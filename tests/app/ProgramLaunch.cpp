/*
 * Runs the program under test as a child process in a private environment and reports how it
 * ended. Environment creates the folders below root, points the home and XDG variables at them,
 * forces the offscreen platform and a local server address, and gives a bus address whose socket
 * does not exist. Launch starts Program() with one action argument in that environment, waits,
 * kills the process on timeout and fills a Run. StateFolder builds, from the same root, the path
 * where the program's state folder is expected.
 */
#include "ProgramLaunch.h"

#include "platform/ApplicationInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>

#include <sys/resource.h>

namespace ProgramLaunch {

QProcessEnvironment Environment(const QString& root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir folder(root);
    for (const char* sub : {"home", "config", "data", "state", "cache", "runtime", "etc-xdg"})
        folder.mkpath(QString::fromLatin1(sub));
    // The runtime folder is made owner-only, the mode the XDG base directory specification
    // requires of XDG_RUNTIME_DIR.
    QFile::setPermissions(
        folder.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto set = [&](const char* name, const char* sub) {
        environment.insert(QString::fromLatin1(name), folder.filePath(QString::fromLatin1(sub)));
    };
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "config");
    set("XDG_DATA_HOME", "data");
    set("XDG_STATE_HOME", "state");
    set("XDG_CACHE_HOME", "cache");
    set("XDG_RUNTIME_DIR", "runtime");
    set("XDG_CONFIG_DIRS", "etc-xdg");
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("CANTRELO_SERVER_URL"), QStringLiteral("http://127.0.0.1:9"));
    // A program on the desktop's bus would hand its work to another test's;
    // an address of nothing also keeps the bus library from starting one.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("runtime/no-bus")));
    return environment;
}

QString Program()
{
    return QStringLiteral(CANTRELO_PROGRAM_UNDER_TEST);
}

Run Launch(const QString& root, const char* action, int timeoutMilliseconds)
{
    QProcess process;
    process.setProcessEnvironment(Environment(root));
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Crashes leave no core files behind.
    process.setChildProcessModifier([] {
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
    });
    process.start(Program(), {QString::fromLatin1(action)});
    Run run;
    // If the program never starts, the Run keeps its defaults: finished false, exit code -1, pid
    // 0.
    if (!process.waitForStarted(30'000))
        return run;
    run.pid = process.processId();
    run.finished = process.waitForFinished(timeoutMilliseconds);
    // A process that timed out is killed and reaped, so the status and exit code read below
    // describe the killed process.
    if (!run.finished) {
        process.kill();
        process.waitForFinished(30'000);
    }
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    // The output is read only after the process has ended, with stdout and stderr merged.
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

QString StateFolder(const QString& root)
{
    return QDir(root).filePath(QStringLiteral("state/") + ApplicationInfo::BundleIdentifier());
}

} // namespace ProgramLaunch
