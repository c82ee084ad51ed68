#include "platform/DebugLog.h"

#include "platform/ApplicationInfo.h"

#include <QtCore/QDateTime>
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

} // namespace

void Write(const QString& line)
{
    const QByteArray text = line.toUtf8();
    const QByteArray stamp = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8();

    QMutexLocker lock(&gMutex);
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    AppendToFile(CurrentPath(), stamp + ' ' + text + '\n');
    if (gObserver) {
        const auto observer = gObserver;
        lock.unlock();
        observer(line);
    }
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
