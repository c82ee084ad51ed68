/*
 * Picks and launches a desktop character map program. CandidatePaths orders three fixed program
 * paths by the XDG_CURRENT_DESKTOP list. Show walks that order, skips programs the launcher
 * reports as not installed, and records the path and process id of the first one that starts. The
 * record lives in one function-local static, so a later Show returns early while the recorded
 * process still runs. SetLauncher swaps the checks and starts (Composition::Install calls it) and
 * forgets the recorded process.
 */
#include "app/CharacterMap.h"

#include "core/GlobalMethods.h"
#include "platform/DebugLog.h"
#include "platform/ToolRunner.h"

#include <QtCore/QFileInfo>

namespace CharacterMap {

namespace {

const QString kGnome = QStringLiteral("/usr/bin/gnome-characters");
const QString kKde = QStringLiteral("/usr/bin/kcharselect");
const QString kGucharmap = QStringLiteral("/usr/bin/gucharmap");

// The launcher in use and the program started last; an empty startedPath means nothing is
// recorded.
struct State
{
    Launcher launcher = SystemLauncher();
    QString startedPath;
    qint64 startedPid = 0;
};

State& CurrentState()
{
    static State state;
    return state;
}

} // namespace

Launcher SystemLauncher()
{
    return {
        [](const QString& path) { return QFileInfo(path).isExecutable(); },
        [](const QString& path, qint64& pid) { return ToolRunner::StartDetached(path, {}, pid); },
        [](qint64 pid, const QString& path) { return ToolRunner::IsRunning(pid, path); },
    };
}

QStringList CandidatePaths(const QString& currentDesktop)
{
    QStringList paths{kGnome, kKde, kGucharmap};
    // The first recognised desktop name decides and unrecognised ones are skipped: "ubuntu:GNOME"
    // passes over "ubuntu" and keeps the default order at GNOME, while "XFCE" moves gucharmap to
    // the front, giving gucharmap, gnome-characters, kcharselect.
    const QStringList desktops = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& desktop : desktops) {
        if (desktop.compare(QLatin1String("KDE"), Qt::CaseInsensitive) == 0) {
            // indexOf cannot return -1 here because kKde is always in the list built above.
            paths.move(paths.indexOf(kKde), 0);
            break;
        }
        if (desktop.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0)
            break;
        if (desktop.compare(QLatin1String("MATE"), Qt::CaseInsensitive) == 0
            || desktop.compare(QLatin1String("XFCE"), Qt::CaseInsensitive) == 0) {
            paths.move(paths.indexOf(kGucharmap), 0);
            break;
        }
    }
    return paths;
}

void Show()
{
    State& state = CurrentState();
    if (!state.startedPath.isEmpty() && state.launcher.isRunning(state.startedPid, state.startedPath))
        return;
    // The old record is dropped first, so if no candidate starts, no stale path or pid stays
    // behind.
    state.startedPath.clear();
    const QStringList candidates = CandidatePaths(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    for (const QString& path : candidates) {
        if (!state.launcher.isInstalled(path))
            continue;
        qint64 pid = 0;
        if (state.launcher.start(path, pid)) {
            state.startedPath = path;
            state.startedPid = pid;
            return;
        }
        // A failed start is logged and the next candidate is tried; the message box below appears
        // only after every candidate was missing or failed.
        DebugLog::Write(QStringLiteral("The character map %1 could not be started.").arg(path));
    }
    GlobalMethods::MsgBoxVLX(QStringLiteral("No character map is installed.") + GlobalMethods::EndOfLine()
            + GlobalMethods::EndOfLine()
            + QStringLiteral("Special characters are picked in the desktop's character map. Please install one of "
                             "the Debian packages gnome-characters, kcharselect or gucharmap and try again."),
        false, true);
}

void SetLauncher(const Launcher& launcher)
{
    State& state = CurrentState();
    // A launcher without start is replaced whole by the system one, so its other members are
    // dropped as well.
    state.launcher = launcher.start ? launcher : SystemLauncher();
    state.startedPath.clear();
    state.startedPid = 0;
}

} // namespace CharacterMap
