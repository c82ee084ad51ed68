/*
 * Runs dbus-daemon as a child process, takes the bus address from the first line of its standard
 * output, and stops the daemon when the object ends.
 */
#include "support/PrivateSessionBus.h"

#include <QtCore/QStandardPaths>

namespace CantreloTest {

PrivateSessionBus::PrivateSessionBus() = default;

PrivateSessionBus::~PrivateSessionBus()
{
    // After terminate, it waits 5 s before kill, then waits again so the process is reaped before
    // the QProcess goes.
    if (mDaemon.state() != QProcess::NotRunning) {
        mDaemon.terminate();
        if (!mDaemon.waitForFinished(5000))
            mDaemon.kill();
        mDaemon.waitForFinished(5000);
    }
}

bool PrivateSessionBus::Start()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        mReason = QStringLiteral("dbus-daemon is not installed (Debian package dbus-daemon)");
        return false;
    }
    // --nofork keeps the daemon as this child, so terminate reaches it; --print-address=1 writes
    // the address to standard output, where QProcess reads it.
    mDaemon.start(daemon,
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nosyslog"),
            QStringLiteral("--print-address=1")});
    if (!mDaemon.waitForStarted(10'000)) {
        mReason = QStringLiteral("dbus-daemon did not start: ") + mDaemon.errorString();
        return false;
    }
    // The address is its first line, once it listens.
    while (!mDaemon.canReadLine()) {
        if (!mDaemon.waitForReadyRead(10'000)) {
            mReason = QStringLiteral("dbus-daemon gave no address");
            return false;
        }
    }
    // trimmed drops the line's ending newline.
    mAddress = QString::fromUtf8(mDaemon.readLine()).trimmed();
    return !mAddress.isEmpty();
}

} // namespace CantreloTest
