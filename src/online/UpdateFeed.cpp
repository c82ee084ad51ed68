/*
 * Turns the reply of the update feed into an outcome and its texts. RunningVersion normalizes the
 * running version. Parse finds the "cantrelo" entry and compares its version with the running one.
 * ReleaseNotesPage and DownloadLink build what the Update Available window shows and opens.
 */
#include "online/UpdateFeed.h"

#include "core/GlobalMethodsSystem.h"
#include "core/UniversalExtension.h"
#include "files/XMLExtension.h"
#include "platform/ApplicationInfo.h"

#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace UpdateFeed {

QString RunningVersion(const QString& shortVersion)
{
    QList<qint32> parts = shortVersion.isEmpty()
        ? QList<qint32>()
        : UniversalExtension::SplitIntegerArrayVLX(shortVersion, QStringLiteral("."));
    parts.resize(3, 0);
    return QString::number(parts[0]) + QLatin1Char('.') + QString::number(parts[1]) + QLatin1Char('.')
        + QString::number(parts[2]);
}

Result Parse(const QString& content, const QString& runningVersion)
{
    Result result;
    const XMLData document = XMLExtension::LoadXMLStr(content, false);
    // An unparsable reply keeps the NotParsed default outcome.
    if (!document.Exists()) {
        result.text = QStringLiteral("Software Update XML could not be parsed.");
        return result;
    }
    const XMLData product = document.GetXMLData(QStringLiteral("cantrelo"));
    if (!product.Exists()) {
        result.outcome = Outcome::NotFound;
        result.text = QStringLiteral("Software not found in Software Update XML feed.");
        return result;
    }
    result.version = product.GetRawString(QStringLiteral("version"), QString());
    result.macpath = product.GetRawString(QStringLiteral("macpath"), QString());
    result.releaseNotes = product.GetRawString(QStringLiteral("releasenotes"), QString());
    // 0 means the same version and -1 means the posted version is older. Any other result counts
    // as Newer.
    switch (GlobalMethods::CompareVersions(result.version, runningVersion)) {
    case 0:
        result.outcome = Outcome::Same;
        result.text = QStringLiteral("No new software updates were available.");
        break;
    case -1:
        result.outcome = Outcome::OlderPosted;
        result.text = QStringLiteral("This copy is newer than posted on our site!");
        break;
    default:
        result.outcome = Outcome::Newer;
        result.text = QStringLiteral("An update to version ") + result.version + QStringLiteral(" is available.");
        break;
    }
    return result;
}

QString ReleaseNotesPage(const QString& releaseNotes)
{
    // The notes are placed into the body as they stand, as HTML.
    return QStringLiteral("<html><head><title>Update Available</title>"
                          "<style type='text/css'>body {font-family:Verdana;font-size:11px;padding:0px;"
                          "margin:10px;}</style></head><body bgcolor='#FFFFFF'>")
        + releaseNotes + QStringLiteral("</body></html>");
}

QString DownloadLink(const QString& macpath, const QString& homePage)
{
    const QUrl url(macpath.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.isRelative() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty())
        return url.toString(QUrl::FullyEncoded);
    return homePage;
}

QString HomePageURL()
{
    return ApplicationInfo::ServerURL(QStringLiteral("/")).toString(QUrl::FullyEncoded);
}

} // namespace UpdateFeed
