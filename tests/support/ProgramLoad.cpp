/*
 * Reads the "rchar" counter of Linux's per-process and per-thread I/O accounting, and offers two
 * waits: a busy loop that runs no events, and a nested event loop that polls a condition.
 */
#include "support/ProgramLoad.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QTimer>

namespace CantreloTest {

namespace {

// A line "rchar: 12345" gives 12345; a file that cannot be opened, or has no such line, gives -1.
qint64 BytesRead(const QString& accounting)
{
    QFile io(accounting);
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

} // namespace

qint64 ProcessBytesRead()
{
    return BytesRead(QStringLiteral("/proc/self/io"));
}

qint64 ThreadBytesRead()
{
    return BytesRead(QStringLiteral("/proc/thread-self/io"));
}

void StayBusyUntil(const std::function<bool()>& condition, int maximumMilliseconds)
{
    const QDeadlineTimer deadline(maximumMilliseconds);
    // Yielding lets other threads, such as a server thread, run while this thread handles no
    // events.
    while (!condition() && !deadline.hasExpired())
        QThread::yieldCurrentThread();
}

bool RunModalLoopUntil(const std::function<bool()>& condition, int maximumMilliseconds)
{
    const QDeadlineTimer deadline(maximumMilliseconds);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    // The condition and the deadline are checked only on the 5 ms ticks, so the loop may run up to
    // one tick past the deadline.
    poll.start(5);
    loop.exec();
    // The condition is checked once more, so the result is its state on return.
    return condition();
}

} // namespace CantreloTest
