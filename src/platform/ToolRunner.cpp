/*
 * Runs external tools by absolute path with an argument list, either waiting for them under a
 * time-out or starting them detached, and checks whether a started one still runs. Run fills a
 * Result in stages: a path check, then start, wait, kill on time-out, and classification of the
 * exit, after which any output gathered is collected. IsRunning compares the process's command
 * line in /proc with the tool path.
 */
#include "platform/ToolRunner.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace {

// Maps a QProcess error to the text of its enumerator name; UnknownError, and any value not
// listed, give "UnknownError".
QString ProcessErrorName(QProcess::ProcessError error)
{
    switch (error) {
    case QProcess::FailedToStart:
        return QStringLiteral("FailedToStart");
    case QProcess::Crashed:
        return QStringLiteral("Crashed");
    case QProcess::Timedout:
        return QStringLiteral("Timedout");
    case QProcess::ReadError:
        return QStringLiteral("ReadError");
    case QProcess::WriteError:
        return QStringLiteral("WriteError");
    case QProcess::UnknownError:
        break;
    }
    return QStringLiteral("UnknownError");
}

} // namespace

ToolRunner::Result ToolRunner::Run(const QString& toolPath, const QStringList& arguments, int timeoutMs)
{
    Result result;
    const QFileInfo tool(toolPath);
    // Only existence is checked here; a file that exists but cannot be executed gets past this and
    // fails at start as LaunchFailed.
    if (toolPath.isEmpty() || !tool.isAbsolute() || !tool.exists()) {
        result.outcome = Outcome::NotFound;
        return result;
    }

    QProcess process;
    process.setProgram(toolPath);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    // The deadline starts after start(), and the same deadline covers both the wait to start and
    // the wait to finish, so the two together take at most about timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    // qMax keeps the wait at 1 ms or more once the deadline has passed, so the call never gets 0
    // or a negative time.
    if (!process.waitForStarted(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
        result.outcome = Outcome::LaunchFailed;
        result.failureReason = process.errorString();
        result.failureName = ProcessErrorName(process.error());
        return result;
    }

    // While it waits, QProcess drains both pipes into buffers of its own.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(int(qMax<qint64>(deadline.remainingTime(), 1)));

    if (process.state() != QProcess::NotRunning) {
        process.kill();
        // After the kill, the wait gives the process up to 5 seconds to end, so that it is reaped
        // before the QProcess goes out of scope.
        process.waitForFinished(5000);
        result.outcome = Outcome::TimedOut;
        result.failureReason = QStringLiteral("The tool %1 did not finish within %2 seconds and was stopped.")
                                   .arg(toolPath)
                                   .arg(timeoutMs / 1000.0);
        result.failureName = ProcessErrorName(QProcess::Timedout);
    } else if (process.exitStatus() == QProcess::CrashExit) {
        result.outcome = Outcome::Crashed;
        result.failureReason = QStringLiteral("The tool %1 ended abnormally.").arg(toolPath);
        result.failureName = ProcessErrorName(QProcess::Crashed);
    } else {
        result.outcome = Outcome::Finished;
        // status keeps its default of -1 for every outcome except Finished.
        result.status = process.exitCode();
    }
    // Output is collected after a time-out or crash too, so a killed tool's partial output still
    // reaches the caller.
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

bool ToolRunner::StartDetached(const QString& toolPath, const QStringList& arguments, qint64& pid)
{
    const QFileInfo tool(toolPath);
    // Unlike Run, this also checks that the file is executable, and says nothing about why it
    // failed.
    if (toolPath.isEmpty() || !tool.isAbsolute() || !tool.isExecutable())
        return false;
    QProcess process;
    process.setProgram(toolPath);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // All three standard streams point at the null device, so the detached program never writes
    // into this process's terminal.
    return process.startDetached(&pid);
}

bool ToolRunner::IsRunning(qint64 pid, const QString& toolPath)
{
    if (pid <= 0)
        return false;
    // The id alone could have been reused by another program since. A
    // script's path stands after its interpreter's in the command line.
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!commandLine.open(QIODevice::ReadOnly))
        return false;
    // The command line is a list of NUL-separated words. For "/usr/bin/python3\0/opt/tool.py\0",
    // words[1] is the script path.
    const QList<QByteArray> words = commandLine.readAll().split('\0');
    const QByteArray wanted = QFile::encodeName(toolPath);
    // The path is compared byte for byte with what the process was started as, so a different
    // spelling of the same file does not match.
    const bool named = (!words.isEmpty() && words.at(0) == wanted) || (words.size() > 1 && words.at(1) == wanted);
    // An ended process that nobody has reaped yet has an empty command line.
    return named;
}
