#pragma once

#include "ui/windows/MenuCommandVLX.h"

#include <QtCore/QList>

class App;
class MenuCommandRouter;
class menuMain;
namespace Composition {
struct Services;
}

// The start and end of the process: creates the program's one file type, the
// application object with its menu bar, binds the application-wide menu
// items to the application's handlers, runs the event loop (whose first turn
// raises the application's Open event) and releases the program-wide objects.
namespace ProgramEntry {

// Runs the program with the services given (the program's own are
// Composition::Compose()), installed before anything else and uninstalled
// before it returns; the result is the process's exit status. The arguments
// are documents: when another program of this user runs, they are
// handed to it and this one ends with status 0 before it makes any window.
// Started as the audio check's child (platform/AudioCheckProcess), it runs
// that check alone.
int Main(int argc, char** argv, const Composition::Services& services);

// The start routine's steps, in order; the application object exists after
// NewAppInstance. Tests and benchmarks call them on their own application.
// Sends Qt's own messages (qWarning, SQL failures, ...) to the program's log
// file as well as to stderr.
void InitLogging();
// The application object's names, style and window icon, which every window
// of the program takes up; the first step after the application object is
// made. The icon (WindowIcon) is decoded on a worker from the event loop's
// first turn on, and no window waits for it.
void SetUpApplication();
// Gives the application its window icon once a worker has decoded it.
void SetApplicationIcon();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
// Releases what the start routine made.
void Finalize();

// The application-wide items bound by ApplicationAddMenuHandlers, in binding
// order.
QList<MenuCommandVLX> ApplicationMenuCommands();

MenuCommandRouter* Router();

} // namespace ProgramEntry
