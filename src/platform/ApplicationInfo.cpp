/*
 * Gives the program's identity: its identifier, version and server URL come from build-time
 * macros. The version and bundle folder can be replaced at run time through overrides that share
 * one mutex, because worker threads read them too. ServerURL builds request addresses on top of
 * ServerBaseURL.
 */
#include "platform/ApplicationInfo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QUrlQuery>
#include <QtCore/QtGlobal>

namespace ApplicationInfo {

namespace {
// Read by workers too (the system profile).
QMutex gMutex;
QString gBundleFolderOverride;
QString gShortVersionOverride;
} // namespace

QString BundleIdentifier()
{
    return QStringLiteral(CANTRELO_BUNDLE_IDENTIFIER);
}

QString ShortVersion()
{
    const QMutexLocker lock(&gMutex);
    // isNull, not isEmpty, is checked here: an empty override is a real, empty version, and only a
    // null one falls back.
    if (!gShortVersionOverride.isNull())
        return gShortVersionOverride;
    return QStringLiteral(CANTRELO_VERSION);
}

void SetShortVersion(const QString& version)
{
    const QMutexLocker lock(&gMutex);
    gShortVersionOverride = version;
}

QString BundleFolder()
{
    {
        const QMutexLocker lock(&gMutex);
        // Here an empty override restores the default, unlike the version.
        if (!gBundleFolderOverride.isEmpty())
            return gBundleFolderOverride;
    }
    // applicationDirPath needs an application object; before one exists the answer is empty.
    if (!QCoreApplication::instance())
        return {};
    const QString folder = QCoreApplication::applicationDirPath();
    // The canonical path resolves links and "..". A folder that does not exist gives an empty
    // text.
    return QFileInfo(folder).isDir() ? QFileInfo(folder).canonicalFilePath() : QString();
}

void SetBundleFolder(const QString& folder)
{
    const QMutexLocker lock(&gMutex);
    gBundleFolderOverride = folder;
}

QString ServerBaseURL()
{
    QString url = qEnvironmentVariable("CANTRELO_SERVER_URL");
    if (url.isEmpty())
        url = QStringLiteral(CANTRELO_SERVER_URL_DEFAULT);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QUrl ServerURL(const QString& path, const QueryItems& query)
{
    QUrl url(ServerBaseURL());
    // The path is appended to the base's own path, so a base ending in "/api" with "/notice" gives
    // "/api/notice".
    url.setPath(url.path(QUrl::FullyEncoded) + path, QUrl::StrictMode);
    if (!query.isEmpty()) {
        QUrlQuery items;
        for (const auto& [key, value] : query) {
            // Already encoded, which QUrlQuery keeps; an empty value still
            // gets its "=".
            const QByteArray encoded = QUrl::toPercentEncoding(value);
            // For example, "a+b" goes in as "a%2Bb". An empty value is passed as an empty,
            // non-null text, which yields "key=".
            items.addQueryItem(key, encoded.isEmpty() ? QStringLiteral("") : QString::fromLatin1(encoded));
        }
        url.setQuery(items);
    }
    return url;
}

} // namespace ApplicationInfo
