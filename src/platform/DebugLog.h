#pragma once

#include <QtCore/QString>

#include <functional>

// The system debug log: every line goes to stderr and is appended, with a time
// stamp, to the program's own log file under
// $XDG_STATE_HOME/<bundle identifier>/, which the bug reporter reads later.
// Safe to call from any thread.
namespace DebugLog {

// Writes one entry. A text that spans several lines stays one entry.
void Write(const QString& line);
// The same, into the log file only: for expected conditions that would only
// clutter the terminal.
void WriteToFile(const QString& line);

// Sends Qt's own messages (qWarning, qCWarning, SQL driver failures, ...) to
// the log file too, as "<level> <category>: <text>" entries; each message
// still reaches the handler that was installed before (stderr by default).
// Debug messages stay out of the file. Installing twice changes nothing.
void InstallMessageHandler();
// Puts the handler back that InstallMessageHandler found.
void RemoveMessageHandler();

// Path of the log file (the folder is created on the first write).
QString LogFilePath();

// Puts the log file elsewhere (an empty path restores the default). The
// program's composition installs it before the first entry is written.
void SetLogFilePath(const QString& path);

// Called with every entry after it is written; an empty function removes it.
// Lets tests see what was logged.
void SetObserverForTesting(std::function<void(const QString&)> observer);

} // namespace DebugLog
