/*
 * ShowItem passes the path to the installed handler, or else to ShowInFileManager.
 * ShowInFileManager asks the file manager service over D-Bus without waiting and, if the call
 * fails, opens the containing folder through URLOpener. notShown runs only when opening the folder
 * fails too.
 */
#include "platform/WorkspaceReveal.h"

#include "platform/DebugLog.h"
#include "platform/URLOpener.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>

namespace WorkspaceReveal {

namespace {

// Empty until SetHandler installs one; every ShowItem call reads it.
Handler gHandler;

void OpenFolderOf(const QString& path, const std::function<void()>& notShown)
{
    // The parent folder of the item: "/home/a/x.mp3" gives "/home/a".
    const QString folder = QFileInfo(path).absolutePath();
    if (URLOpener::Open(QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded)))
        return;
    DebugLog::Write(QStringLiteral("Could not open the folder \"%1\".").arg(folder));
    if (notShown)
        notShown();
}

} // namespace

void ShowItem(const QString& path, std::function<void()> notShown)
{
    if (gHandler)
        gHandler(path, std::move(notShown));
    else
        ShowInFileManager(path, std::move(notShown));
}

void ShowInFileManager(const QString& path, std::function<void()> notShown)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // With no session bus the folder is opened at once, before this call returns.
    if (!bus.isConnected()) {
        OpenFolderOf(path, notShown);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URLs and a startup id; one fully encoded URL and an empty id
    // are sent.
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // The call times out after 5000 ms. The watcher is parented to the application so it outlives
    // this function, and the reply handler deletes it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), QCoreApplication::instance());
    // path and notShown are held by the lambda because the reply arrives after this function has
    // returned.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [path, notShown = std::move(notShown)](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<> reply = *finished;
            // Any D-Bus error, including a timeout or a missing service, leads to the folder
            // fallback.
            if (reply.isError()) {
                DebugLog::Write(QStringLiteral("The file manager could not show the file: ") + reply.error().message());
                OpenFolderOf(path, notShown);
            }
            finished->deleteLater();
        });
}

void SetHandler(Handler handler)
{
    gHandler = std::move(handler);
}

} // namespace WorkspaceReveal
