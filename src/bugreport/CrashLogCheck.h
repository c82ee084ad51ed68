#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

// The check at the end of start-up for a crash of an earlier run: the newest
// crash report in the crash reports folder (a plain file named after the
// program), when it is at most 14 days old and not larger than 16 MB, is
// offered in the crash window ("Cantrelo crashed last time it was used.").
// Every report it looks at is deleted, so each is offered at most once; with
// no network connection it leaves them all for a later launch. Nothing but
// that folder is read (no core dumps, no system journal).
namespace BugReporter {

void CrashLogCheck();

// What the check asks of the machine: whether there is a network connection
// and a file's creation date (invalid for none). The current time is the
// clock's (MicrosecondClock::Now).
struct CrashLogCheckFacts
{
    std::function<bool()> HasNetwork;
    std::function<QDateTime(const QString& file)> Created;
};
// The system's: an interface other than loopback is up and running; a file's
// birth time, else its modification time.
CrashLogCheckFacts SystemCrashLogCheckFacts();
// An empty member restores the system's answer.
void SetCrashLogCheckFacts(CrashLogCheckFacts facts);

} // namespace BugReporter
