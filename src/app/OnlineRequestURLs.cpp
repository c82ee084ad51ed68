/*
 * Builds each request address from a path and query items through ApplicationInfo::ServerURL and
 * returns it fully encoded. The three feeds send the same facts (product name, short version, OS
 * name and OS version), each under its own key names. The support page carries no query.
 */
#include "app/OnlineRequestURLs.h"

#include "platform/ApplicationInfo.h"
#include "platform/SystemInformation.h"

#include <QtCore/QUrl>

namespace OnlineRequestURLs {

namespace {

// The one product name sent by every feed; only the updater feed lowercases it.
const QString kProductName = QStringLiteral("Cantrelo");

QString Address(const QString& path, const ApplicationInfo::QueryItems& query = {})
{
    // FullyEncoded keeps the percent-escapes in the returned string, so a space in an OS version
    // arrives as %20.
    return ApplicationInfo::ServerURL(path, query).toString(QUrl::FullyEncoded);
}

} // namespace

QString UpdateFeedURL()
{
    return Address(QStringLiteral("/versions.php"),
        {
            {QStringLiteral("fullappname"), kProductName},
            {QStringLiteral("appversion"), ApplicationInfo::ShortVersion()},
            {QStringLiteral("sysplatform"), SystemInformation::OSName()},
            {QStringLiteral("sysversion"), SystemInformation::OSVersionString()},
        });
}

QString WebNoticesURL()
{
    return Address(QStringLiteral("/webnotices.php"),
        {
            {QStringLiteral("productsku"), kProductName},
            {QStringLiteral("shortversion"), ApplicationInfo::ShortVersion()},
            {QStringLiteral("osname"), SystemInformation::OSName()},
            {QStringLiteral("osversion"), SystemInformation::OSVersionString()},
        });
}

QString SparkleFeedURL()
{
    // Lowercased here only; the other feeds send the name as written.
    return Address(QStringLiteral("/versions-sparkle.php"),
        {
            {QStringLiteral("appname"), kProductName.toLower()},
            {QStringLiteral("appversion"), ApplicationInfo::ShortVersion()},
            {QStringLiteral("sysplatform"), SystemInformation::OSName()},
            {QStringLiteral("sysversion"), SystemInformation::OSVersionString()},
        });
}

QString SupportPageURL()
{
    // Takes the default empty query, so the address is the path alone.
    return Address(QStringLiteral("/index.php/Cantrelo"));
}

} // namespace OnlineRequestURLs
