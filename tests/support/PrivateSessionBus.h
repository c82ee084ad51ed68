#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>

namespace CantreloTest {

// A session bus of the test's own (dbus-daemon --session), so that no test
// reaches the desktop's bus or another test's. It ends with the object.
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    // False when dbus-daemon is missing or did not start; Reason() says why.
    bool Start();
    // The address that clients connect to.
    QString Address() const { return mAddress; }
    QString Reason() const { return mReason; }

private:
    QProcess mDaemon;
    QString mAddress;
    QString mReason;
};

} // namespace CantreloTest
