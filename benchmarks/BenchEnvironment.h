#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The surroundings of a benchmark that starts program parts: HOME and the XDG
// folders inside a private root, so the user's own settings and sets are
// never read or written, the server at an address where nothing answers, and
// the offscreen platform with the host screen of the tests (1280x800, large
// enough for the game screen) unless the caller asked for xcb. Call before the
// application object exists.
namespace BenchEnvironment {

inline void UsePrivateRoot(const QString& root)
{
    const QDir dir(root);
    for (const char* sub : {"home", "config", "data", "state", "cache", "runtime", "etc-xdg"})
        dir.mkpath(QString::fromLatin1(sub));
    const auto set = [&dir](const char* name, const char* sub) {
        qputenv(name, dir.filePath(QString::fromLatin1(sub)).toUtf8());
    };
    set("HOME", "home");
    set("XDG_CONFIG_HOME", "config");
    set("XDG_DATA_HOME", "data");
    set("XDG_STATE_HOME", "state");
    set("XDG_CACHE_HOME", "cache");
    set("XDG_CONFIG_DIRS", "etc-xdg");
    set("XDG_RUNTIME_DIR", "runtime");
    QFile::setPermissions(
        dir.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("CANTRELO_SERVER_URL", "http://127.0.0.1:9");

    // Under an X server (QT_QPA_PLATFORM=xcb and DISPLAY set by the caller)
    // the windows are real ones.
    if (qgetenv("QT_QPA_PLATFORM") == "xcb")
        return;
    const QString screens = dir.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(R"({"screens": [{"name": "host", "x": 0, "y": 0, "width": 1280, "height": 800, )"
                   R"("logicalDpi": 96, "dpr": 2}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(screens));
}

// A memory figure of /proc/self/status ("VmHWM", "VmRSS") in KiB; -1 when
// unknown.
inline qint64 StatusMemoryKiB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = field + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The process's peak resident memory in KiB; -1 when unknown.
inline qint64 PeakMemoryKiB()
{
    return StatusMemoryKiB("VmHWM");
}

// The process's resident memory now in KiB; -1 when unknown.
inline qint64 ResidentMemoryKiB()
{
    return StatusMemoryKiB("VmRSS");
}

} // namespace BenchEnvironment
