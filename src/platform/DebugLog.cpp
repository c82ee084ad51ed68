/*
 * Writes log entries to standard error and to a log file with a size limit, and can route Qt's own
 * messages to that file. One mutex guards the path override, the observer, the set of refused
 * paths and the state of the earlier message handler. Each entry opens, checks, writes and closes
 * the file anew. A path that turns out not to be a regular file is skipped for the rest of the
 * run, and entries meant only for the file then go to standard error.
 */
#include "platform/DebugLog.h"

#include "platform/ApplicationInfo.h"
#include "platform/MicrosecondClock.h"
#include "platform/PreferencesFileCheck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSet>
#include <QtCore/QtGlobal>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DebugLog {

namespace {

// A log that grows past this is moved aside to "<name>.1" before the next write.
constexpr qint64 kMaximumLogSize = 4 * 1024 * 1024;

QMutex gMutex;
QString gPathOverride;
std::function<void(const QString&)> gObserver;

QString StateHome()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is ignored, as the XDG base directory rules require.
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return state;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

QString CurrentPath()
{
    // Every caller holds gMutex around this read.
    if (!gPathOverride.isEmpty())
        return gPathOverride;
    return StateHome() + QLatin1Char('/') + ApplicationInfo::BundleIdentifier() + QStringLiteral("/Cantrelo.log");
}

// Log files that are no regular file: left alone for the rest of the run.
QSet<QString> gRefusedPaths;

void WriteToStandardError(const QByteArray& text)
{
    // Plain stdio, not Qt logging, so this text never passes through HandleQtMessage.
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void Refuse(const QString& path, const QString& reason)
{
    gRefusedPaths.insert(path);
    WriteToStandardError((QStringLiteral("The log file ") + path + QLatin1Char(' ') + reason
        + QStringLiteral("; this run logs to standard error only."))
                             .toLocal8Bit());
}

// Appends the entry when the log is missing or a regular file, opened without
// blocking: a FIFO or a device under its name would hold the program up.
// False when the entry did not reach the file.
bool AppendToFile(const QString& path, const QByteArray& entry)
{
    // A refused path is never tried again, even if a regular file appears there later.
    if (gRefusedPaths.contains(path))
        return false;
    const QFileInfo info(path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // Any refusal text is reported once through Refuse, and the path is skipped from then on.
    if (const QString refusal = PreferencesFileCheck::ReadRefusal(path); !refusal.isEmpty()) {
        Refuse(path, refusal);
        return false;
    }
    // Only one earlier file is kept. The size is checked before writing, so the file may pass the
    // limit by one entry.
    if (info.exists() && info.size() > kMaximumLogSize) {
        const QString previous = path + QStringLiteral(".1");
        QFile::remove(previous);
        QFile::rename(path, previous);
    }
    const QByteArray name = QFile::encodeName(path);
    int descriptor = -1;
    do {
        // O_NONBLOCK makes opening a FIFO with no reader fail instead of waiting. O_NOCTTY keeps a
        // terminal from becoming the controlling terminal, and O_CLOEXEC keeps the descriptor out
        // of child processes.
        descriptor = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        // ENXIO: a FIFO that took the file's place since the check.
        if (errno == ENXIO)
            Refuse(path, QStringLiteral("is not a regular file"));
        return false;
    }
    struct stat status
    {
    };
    // fstat checks the object actually opened, not the name, which may have changed since the
    // checks above.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        Refuse(path, QStringLiteral("is not a regular file"));
        return false;
    }
    qsizetype written = 0;
    // After a partial write the loop continues from the offset, and EINTR retries. A zero count or
    // another error stops with the entry incomplete.
    while (written < entry.size()) {
        const ssize_t count = ::write(descriptor, entry.constData() + written, size_t(entry.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += count;
    }
    ::close(descriptor);
    return written == entry.size();
}

QtMessageHandler gPreviousHandler = nullptr;
bool gHandlerInstalled = false;
// A message raised while an entry is written (by the file system layer) must
// not come back into the log.
thread_local bool tInHandler = false;

const char* LevelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "Debug";
    case QtInfoMsg:
        return "Info";
    case QtWarningMsg:
        return "Warning";
    case QtCriticalMsg:
        return "Critical";
    case QtFatalMsg:
        return "Fatal";
    }
    // Reached only for a value outside the enumerators listed above.
    return "Message";
}

void AppendEntry(const QByteArray& text)
{
    // The stamp is taken before the lock, so it shows when the call was made, not when the lock
    // came free.
    const QByteArray stamp = MicrosecondClock::Now().toString(Qt::ISODateWithMs).toUtf8();
    QMutexLocker lock(&gMutex);
    AppendToFile(CurrentPath(), stamp + ' ' + text + '\n');
}

void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug messages never reach the file. The guard drops a message raised while this thread is
    // already writing one.
    if (type != QtDebugMsg && !tInHandler) {
        tInHandler = true;
        QByteArray entry = LevelName(type);
        const char* category = context.category;
        // The "default" category is left out: qWarning gives "Warning: text", while a category
        // "net" gives "Warning net: text".
        if (category != nullptr && qstrcmp(category, "default") != 0)
            entry += QByteArray(" ") + category;
        AppendEntry(entry + ": " + message.toUtf8());
        tInHandler = false;
    }
    QtMessageHandler previous = nullptr;
    {
        // The earlier handler is read under the lock but called outside it, so the lock is not
        // held while that handler runs.
        QMutexLocker lock(&gMutex);
        previous = gPreviousHandler;
    }
    if (previous != nullptr) {
        previous(type, context, message);
    } else {
        // With no earlier handler, the message goes to standard error in the local encoding.
        const QByteArray text = message.toLocal8Bit();
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

} // namespace

void InstallMessageHandler()
{
    QMutexLocker lock(&gMutex);
    // A second install returns here, so gPreviousHandler never becomes this file's own handler,
    // which would call itself.
    if (gHandlerInstalled)
        return;
    gHandlerInstalled = true;
    gPreviousHandler = qInstallMessageHandler(&HandleQtMessage);
}

void RemoveMessageHandler()
{
    QMutexLocker lock(&gMutex);
    if (!gHandlerInstalled)
        return;
    // This puts back the handler that was there before, or Qt's default when that was null.
    qInstallMessageHandler(gPreviousHandler);
    gPreviousHandler = nullptr;
    gHandlerInstalled = false;
}

static void WriteEntry(const QString& line, bool toTerminal)
{
    const QByteArray text = line.toUtf8();
    const QByteArray stamp = MicrosecondClock::Now().toString(Qt::ISODateWithMs).toUtf8();

    QMutexLocker lock(&gMutex);
    // The terminal copy comes first, whatever happens to the file.
    if (toTerminal)
        WriteToStandardError(text);
    const QString path = CurrentPath();
    // A file-only entry goes to the terminal when the log file is refused.
    if (!AppendToFile(path, stamp + ' ' + text + '\n') && !toTerminal && gRefusedPaths.contains(path))
        WriteToStandardError(text);
    if (gObserver) {
        // The observer is copied and the lock released before the call. gMutex is not recursive,
        // so an observer that writes an entry would otherwise deadlock.
        const auto observer = gObserver;
        lock.unlock();
        observer(line);
    }
}

void Write(const QString& line)
{
    WriteEntry(line, true);
}

void WriteToFile(const QString& line)
{
    WriteEntry(line, false);
}

QString LogFilePath()
{
    QMutexLocker lock(&gMutex);
    return CurrentPath();
}

void SetLogFilePath(const QString& path)
{
    QMutexLocker lock(&gMutex);
    gPathOverride = path;
}

void SetObserverForTesting(std::function<void(const QString&)> observer)
{
    QMutexLocker lock(&gMutex);
    gObserver = std::move(observer);
}

} // namespace DebugLog
