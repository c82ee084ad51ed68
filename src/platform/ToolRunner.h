#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Runs a command-line tool and waits for it. The tool is named by its
// absolute path and gets its arguments as a list: no shell ever sees them.
// Both output streams are drained while the tool runs, so a tool that fills
// one pipe cannot stall; standard input is closed. A tool still running when
// the time-out passes is killed and the run counts as failed. Blocks the
// calling thread, which may be any thread; needs no event loop.
class ToolRunner
{
public:
    enum class Outcome {
        Finished, // the tool exited; status holds its exit status
        NotFound, // no file at the path, or the path is not absolute
        LaunchFailed, // the file could not be started (not executable, ...)
        TimedOut, // the tool was killed when the time-out passed
        Crashed // the tool ended through a signal
    };

    struct Result
    {
        Outcome outcome = Outcome::NotFound;
        int status = -1; // the exit status when Finished, else -1
        QByteArray standardOutput;
        QByteArray standardError;
        QString failureReason; // for LaunchFailed, TimedOut and Crashed
        QString failureName; // a short name of the failure's kind
    };

    static constexpr int DefaultTimeoutMs = 120000;

    static Result Run(const QString& toolPath, const QStringList& arguments, int timeoutMs = DefaultTimeoutMs);

    // Starts a program that lives on by itself (a desktop tool the user works
    // in), by the same rules: absolute path, argument list, no shell. False
    // when it could not be started; otherwise pid holds its process id.
    static bool StartDetached(const QString& toolPath, const QStringList& arguments, qint64& pid);
    // Whether the process of that id still runs the program at the path.
    static bool IsRunning(qint64 pid, const QString& toolPath);
};
