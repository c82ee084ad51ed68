#pragma once

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>

// Starts the program under test (tests/program) in a private home below root
// (its XDG folders are root's "home", "config", "data", "state", ...) with
// the given action, and waits until it has ended or the time is up; a
// process still running then is killed.
namespace ProgramLaunch {

struct Run
{
    bool finished = false; // ended within the time
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    qint64 pid = 0;
    QString output; // stdout and stderr, merged
};

Run Launch(const QString& root, const char* action, int timeoutMilliseconds = 90'000);

// The environment of a launch: the private home, the offscreen platform, no
// server and no session bus (a test gives one of its own).
QProcessEnvironment Environment(const QString& root);

// The program under test.
QString Program();

// The program's folder under root's $XDG_STATE_HOME.
QString StateFolder(const QString& root);

} // namespace ProgramLaunch
