#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The program-wide services that reach outside the program: running a
// command-line tool and reading the user's own name and e-mail address.
namespace GlobalMethods {

// Runs the tool at an absolute path with the arguments as they are (no shell)
// and waits for it, at most timeoutMs. Returns its exit status, with output
// holding its standard output, or its standard error when it exited non-zero
// without standard output. Returns -1 when the tool is missing, cannot be
// started, crashes or runs out of time, with output saying why. With
// normalise true, line endings in the output become "\n". Any thread.
qint32 TaskExecVLX(
    const QString& toolPath, const QStringList& args, QString& output, bool normalise, int timeoutMs = 120000);

// The user's name (index 0) and e-mail address (index 1); either may be empty.
QStringList GetUserInfo();

} // namespace GlobalMethods
