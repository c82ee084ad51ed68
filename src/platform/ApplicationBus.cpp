/*
 * Gives the program a single running instance over the session bus. Service registers a virtual
 * object answering org.freedesktop.Application, then claims the bus name; a later start calls
 * HandOver, which sends Activate or Open to whoever owns that name. Service answers calls on a
 * thread of its own and queues the handler work under a mutex. It then has a zero-interval
 * single-shot timer, which lives on the main thread, run that work there. Destroying the Service
 * gives up the object and the name, then stops its thread.
 */
#include "platform/ApplicationBus.h"

#include <QtCore/QDir>
#include <QtCore/QMetaObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusReply>

namespace ApplicationBus {

namespace {

// handleMessage compares each incoming call with this name, and HandOver addresses its calls to
// it.
const QString kInterface = QStringLiteral("org.freedesktop.Application");

// introspect returns this text as it stands. Its argument types are the signatures handleMessage
// accepts: "a{sv}", "asa{sv}" and "sava{sv}".
const char* const kIntrospection = R"(  <interface name="org.freedesktop.Application">
    <method name="Activate">
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
    <method name="Open">
      <arg type="as" name="uris" direction="in"/>
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
    <method name="ActivateAction">
      <arg type="s" name="action_name" direction="in"/>
      <arg type="av" name="parameter" direction="in"/>
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
  </interface>
)";

} // namespace

QString ObjectPath(const QString& busName)
{
    // For example, "org.example.my-app" becomes "/org.example.my-app" here, "/org/example/my-app"
    // after the next line, and "/org/example/my_app" at the end.
    QString path = QLatin1Char('/') + busName;
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    // Object paths take letters, digits and "_" only; a "-" of a bus name becomes "_".
    path.replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

QString DocumentURI(const QString& path)
{
    // A relative path is joined to the current folder as text; for example, "notes/a.txt" run from
    // "/home/u" gives "/home/u/notes/a.txt".
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    return QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded);
}

Service::Service(const QDBusConnection& bus, const QString& busName, Handlers handlers)
    : mBus(bus)
    , mBusName(busName)
    , mHandlers(std::move(handlers))
    , mRunTimer(std::make_unique<QTimer>())
{
    // Single-shot with interval 0: several calls that start the timer before the main loop turns
    // lead to one RunPending, which takes them all.
    mRunTimer->setSingleShot(true);
    mRunTimer->setInterval(0);
    // The timer is its own connection context, so RunPending runs on the timer's thread, which is
    // the main thread.
    QObject::connect(mRunTimer.get(), &QTimer::timeout, mRunTimer.get(), [this] { RunPending(); });
}

Service::~Service()
{
    // The object goes first, then the name, and the name only if Claim won it.
    if (mRegistered)
        mBus.unregisterObject(ObjectPath(mBusName));
    if (mOwned && mBus.isConnected())
        mBus.interface()->unregisterService(mBusName);
    // No call reaches the object once its thread has ended.
    if (mThread) {
        mThread->quit();
        mThread->wait();
    }
}

ClaimResult Service::Claim()
{
    // Without a connected bus neither the object nor the name can be registered.
    if (!mBus.isConnected())
        return ClaimResult::Unavailable;
    // The object answers before the name is ours, so no call finds the
    // name without it.
    if (!mRegistered) {
        // The thread is made once, so a second Claim after OwnedElsewhere reuses it.
        if (!mThread) {
            mThread = std::make_unique<QThread>();
            mThread->setObjectName(QStringLiteral("ApplicationBus"));
            moveToThread(mThread.get());
            mThread->start();
        }
        mRegistered = mBus.registerVirtualObject(ObjectPath(mBusName), this);
        if (!mRegistered)
            return ClaimResult::Unavailable;
    }
    // DontQueueService makes a name owned by another program come back as not registered instead
    // of waiting in line. DontAllowReplacement keeps others from taking the name later.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = mBus.interface()->registerService(
        mBusName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return ClaimResult::Unavailable;
    // ServiceRegistered is the only reply that means ownership.
    if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        mOwned = true;
        return ClaimResult::Owned;
    }
    // The object is removed again, so a later Claim registers it afresh.
    mBus.unregisterObject(ObjectPath(mBusName));
    mRegistered = false;
    return ClaimResult::OwnedElsewhere;
}

QString Service::introspect(const QString&) const
{
    return QString::fromLatin1(kIntrospection);
}

bool Service::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    // Returning false tells the connection that this object did not handle the message.
    if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != kInterface)
        return false;
    const QString member = message.member();
    const QString signature = message.signature();
    std::function<void()> run;
    // Both the name and the signature must match; for example, an "Open" that carries only "as"
    // gets the unknown-method error.
    if (member == QLatin1String("Activate") && signature == QLatin1String("a{sv}")) {
        // An empty Activate handler leaves run empty. The call is still answered, but nothing is
        // queued.
        run = mHandlers.Activate;
    } else if (member == QLatin1String("Open") && signature == QLatin1String("asa{sv}")) {
        if (mHandlers.Open)
            run = [open = mHandlers.Open, uris = message.arguments().at(0).toStringList()] { open(uris); };
    } else if (member == QLatin1String("ActivateAction") && signature == QLatin1String("sava{sv}")) {
        // The program declares no actions.
        connection.send(message.createErrorReply(QDBusError::InvalidArgs,
            QStringLiteral("The program has no action \"%1\".").arg(message.arguments().at(0).toString())));
        // The error reply answers the call, so it counts as handled, and nothing is queued.
        return true;
    } else {
        connection.send(message.createErrorReply(QDBusError::UnknownMethod,
            QStringLiteral("No method \"%1\" with the arguments \"%2\" in %3.").arg(member, signature, kInterface)));
        return true;
    }
    // The reply goes out before the work is queued, so the sender's HandOver returns at once, even
    // when the main thread is busy.
    connection.send(message.createReply());
    if (run) {
        // The lock is needed because RunPending swaps the list on the main thread while this runs
        // on the bus thread.
        const QMutexLocker locked(&mPendingLock);
        mPending.append(std::move(run));
        QTimer* timer = mRunTimer.get();
        // A QTimer can only be started from its own thread, so the start is queued to the main
        // thread.
        QMetaObject::invokeMethod(
            timer, [timer] { timer->start(); }, Qt::QueuedConnection);
    }
    return true;
}

void Service::RunPending()
{
    QList<std::function<void()>> pending;
    {
        const QMutexLocker locked(&mPendingLock);
        // Swapping under the lock and running outside it lets calls that arrive during a handler
        // queue up without waiting; those calls start the timer again.
        pending.swap(mPending);
    }
    for (const std::function<void()>& run : pending)
        run();
}

bool HandOver(const QDBusConnection& bus, const QString& busName, const QStringList& uris, int timeoutMilliseconds,
    QString* error)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        busName, ObjectPath(busName), kInterface, uris.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("Open"));
    if (!uris.isEmpty())
        call << uris;
    call << QVariantMap();
    // QDBus::Block waits up to timeoutMilliseconds without turning the event loop.
    const QDBusMessage reply = QDBusConnection(bus).call(call, QDBus::Block, timeoutMilliseconds);
    // Only a method reply counts as success; an error reply, including a timeout, falls through.
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    if (error != nullptr)
        *error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
    return false;
}

} // namespace ApplicationBus
