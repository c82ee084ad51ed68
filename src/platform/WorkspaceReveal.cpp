#include "platform/WorkspaceReveal.h"

#include "platform/DebugLog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtGui/QDesktopServices>

namespace WorkspaceReveal {

namespace {

std::function<void(const QString&)> gHandler;

void OpenFolderOf(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        DebugLog::Write(QStringLiteral("Could not open the folder \"%1\".").arg(folder));
}

} // namespace

void ShowItem(const QString& path)
{
    if (gHandler) {
        gHandler(path);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        OpenFolderOf(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList {QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [path](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<> reply = *finished;
        if (reply.isError()) {
            DebugLog::Write(QStringLiteral("The file manager could not show the file: ") + reply.error().message());
            OpenFolderOf(path);
        }
        finished->deleteLater();
    });
}

void SetHandlerForTesting(std::function<void(const QString& path)> handler)
{
    gHandler = std::move(handler);
}

} // namespace WorkspaceReveal
