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

// For tests: the network test (by default: an interface other than loopback
// is up and running) and a file's creation date (by default its birth time,
// else its modification time; invalid for none). Empty functions restore
// them. The current time is the clock's (MicrosecondClock::Now).
struct CrashLogCheckOverrides
{
    std::function<bool()> HasNetwork;
    std::function<QDateTime(const QString& file)> Created;
};
void SetCrashLogCheckOverridesForTesting(CrashLogCheckOverrides overrides);

} // namespace BugReporter
