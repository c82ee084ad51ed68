#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The desktop's character map stands in for the system character palette:
// the first installed of GNOME Characters, KCharSelect and gucharmap (the
// running desktop's own first), started once; while it runs, a second
// command starts nothing new.
namespace CharacterMap {

struct Launcher
{
    std::function<bool(const QString& path)> isInstalled;
    std::function<bool(const QString& path, qint64& pid)> start;
    std::function<bool(qint64 pid, const QString& path)> isRunning;
};

// The programs to try, in order, for the desktop named as in
// XDG_CURRENT_DESKTOP (a colon-separated list, such as "ubuntu:GNOME").
QStringList CandidatePaths(const QString& currentDesktop);

// Opens the character map, or says in a message box that none is installed.
void Show();

// The system's file checks and process starts.
Launcher SystemLauncher();

// Installs the file checks and process starts (a launcher without start
// restores SystemLauncher) and forgets the program started last.
void SetLauncher(const Launcher& launcher);

} // namespace CharacterMap
