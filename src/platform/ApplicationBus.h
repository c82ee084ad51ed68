#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusVirtualObject>

class QThread;
class QTimer;

#include <functional>
#include <memory>

// One program per user, the way Linux desktops do it: the running program
// owns the session bus name of its identifier and answers the
// org.freedesktop.Application interface (Activate, Open, ActivateAction) at
// the object path the interface's convention derives from that name. A
// program that finds the name owned hands its documents (file:// URIs) to
// the owner instead of starting.
namespace ApplicationBus {

// "/app/cantrelo/Cantrelo" for "app.cantrelo.Cantrelo".
QString ObjectPath(const QString& busName);

// The file:// URI of a path given on a command line, relative to the current
// folder; "..", "." and links are left for the receiver to resolve.
QString DocumentURI(const QString& path);

// What the owner does with the calls. Each runs from the main thread's event
// loop after the call has been answered, so a handler may wait for the user.
struct Handlers
{
    // The URIs as they were sent, in order.
    std::function<void(const QStringList& uris)> Open;
    std::function<void()> Activate;
};

enum class ClaimResult {
    Owned, // this program answers for the name now
    OwnedElsewhere, // another program has the name
    Unavailable, // no session bus, or it refused the name
};

// The object that answers the calls; it claims the name with Claim and gives
// it up when it is destroyed. It answers on a thread of its own, so that a
// second program gets its answer at once while this one's main thread is
// busy. Made and destroyed on the main thread.
class Service : public QDBusVirtualObject
{
public:
    Service(const QDBusConnection& bus, const QString& busName, Handlers handlers);
    ~Service() override;

    // Registers the object and asks for the name, without queueing for it.
    ClaimResult Claim();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusConnection mBus;
    QString mBusName;
    Handlers mHandlers;
    // Runs the calls' handlers on the main thread, from a single-shot timer
    // that the bus thread starts.
    void RunPending();
    std::unique_ptr<QTimer> mRunTimer;
    QMutex mPendingLock;
    QList<std::function<void()>> mPending;
    std::unique_ptr<QThread> mThread;
    bool mRegistered = false;
    bool mOwned = false;
};

// Hands the URIs to the owner of the name: Open when there are any, else
// Activate. True when the owner answered within the time; otherwise error
// says why.
bool HandOver(const QDBusConnection& bus, const QString& busName, const QStringList& uris, int timeoutMilliseconds,
    QString* error = nullptr);

} // namespace ApplicationBus
