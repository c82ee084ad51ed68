#include "platform/DebugLog.h"

#include "platform/ApplicationInfo.h"
#include "platform/MicrosecondClock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QtGlobal>

#include <cstdio>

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
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return state;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

QString CurrentPath()
{
    if (!gPathOverride.isEmpty())
        return gPathOverride;
    return StateHome() + QLatin1Char('/') + ApplicationInfo::BundleIdentifier() + QStringLiteral("/Cantrelo.log");
}

void AppendToFile(const QString& path, const QByteArray& entry)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return;
    if (info.exists() && info.size() > kMaximumLogSize) {
        const QString previous = path + QStringLiteral(".1");
        QFile::remove(previous);
        QFile::rename(path, previous);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    file.write(entry);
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
    return "Message";
}

void AppendEntry(const QByteArray& text)
{
    const QByteArray stamp = MicrosecondClock::Now().toString(Qt::ISODateWithMs).toUtf8();
    QMutexLocker lock(&gMutex);
    AppendToFile(CurrentPath(), stamp + ' ' + text + '\n');
}

void HandleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && !tInHandler) {
        tInHandler = true;
        QByteArray entry = LevelName(type);
        const char* category = context.category;
        if (category != nullptr && qstrcmp(category, "default") != 0)
            entry += QByteArray(" ") + category;
        AppendEntry(entry + ": " + message.toUtf8());
        tInHandler = false;
    }
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&gMutex);
        previous = gPreviousHandler;
    }
    if (previous != nullptr) {
        previous(type, context, message);
    } else {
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
    qInstallMessageHandler(gPreviousHandler);
    gPreviousHandler = nullptr;
    gHandlerInstalled = false;
}

static void WriteEntry(const QString& line, bool toTerminal)
{
    const QByteArray text = line.toUtf8();
    const QByteArray stamp = MicrosecondClock::Now().toString(Qt::ISODateWithMs).toUtf8();

    QMutexLocker lock(&gMutex);
    if (toTerminal) {
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    AppendToFile(CurrentPath(), stamp + ' ' + text + '\n');
    if (gObserver) {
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

void SetLogFilePathForTesting(const QString& path)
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
