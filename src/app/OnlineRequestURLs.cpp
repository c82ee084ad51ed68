#include "app/OnlineRequestURLs.h"

#include "platform/ApplicationInfo.h"
#include "platform/SystemInformation.h"

#include <QtCore/QUrl>

namespace OnlineRequestURLs {

namespace {
const QString kProductName = QStringLiteral("Cantrelo");
}

QString QueryString(const QueryItems& items)
{
    QString query;
    for (const auto& [key, value] : items) {
        query += query.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
        query += key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return query;
}

QString UpdateFeedURL()
{
    return ApplicationInfo::ServerBaseURL() + QStringLiteral("/versions.php")
        + QueryString({
            {QStringLiteral("fullappname"), kProductName},
            {QStringLiteral("appversion"), ApplicationInfo::ShortVersion()},
            {QStringLiteral("sysplatform"), SystemInformation::OSName()},
            {QStringLiteral("sysversion"), SystemInformation::OSVersionString()},
        });
}

QString WebNoticesURL()
{
    return ApplicationInfo::ServerBaseURL() + QStringLiteral("/webnotices.php")
        + QueryString({
            {QStringLiteral("productsku"), kProductName},
            {QStringLiteral("shortversion"), ApplicationInfo::ShortVersion()},
            {QStringLiteral("osname"), SystemInformation::OSName()},
            {QStringLiteral("osversion"), SystemInformation::OSVersionString()},
        });
}

QString SparkleFeedURL()
{
    return ApplicationInfo::ServerBaseURL() + QStringLiteral("/versions-sparkle.php")
        + QueryString({
            {QStringLiteral("appname"), kProductName.toLower()},
            {QStringLiteral("appversion"), ApplicationInfo::ShortVersion()},
            {QStringLiteral("sysplatform"), SystemInformation::OSName()},
            {QStringLiteral("sysversion"), SystemInformation::OSVersionString()},
        });
}

QString SupportPageURL()
{
    return ApplicationInfo::ServerBaseURL() + QStringLiteral("/index.php/Cantrelo");
}

} // namespace OnlineRequestURLs
