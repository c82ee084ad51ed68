#pragma once

#include <QtCore/QString>

#include <csignal>

// Fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT): the handler, on an
// alternate stack, writes a crash report file with async-signal-safe calls
// only (the program's name, version and process id, the signal, its code and
// faulting address, and the backtrace; nothing of the environment), then
// restores the default action and raises the signal again, so the process
// still ends by it. The next launch offers the report (CrashLogCheck).
// Reports are named "<application name>_<seconds since 1970>_<process id>.crash".
namespace CrashSignalHandler {

// The signals that are caught, in installation order.
inline constexpr int CaughtSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Creates the folder (owner only), prepares the report's path prefix and
// first lines, and installs the handlers. The handlers are installed once per
// process; a later call only changes where and as whom reports are written.
// False when the folder cannot be made or a handler cannot be installed.
bool Install(const QString& folder, const QString& applicationName, const QString& version);

// Puts back the actions that the first Install found. For tests.
void UninstallForTesting();

} // namespace CrashSignalHandler
