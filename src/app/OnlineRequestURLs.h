#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

// The addresses of the requests that the program sends to the maker's web
// server (ApplicationInfo::ServerBaseURL). Every query value is UTF-8 text
// percent-encoded, so "+", "&", "=" and spaces arrive as they were.
namespace OnlineRequestURLs {

using QueryItems = QList<QPair<QString, QString>>;

// "?key=value&key=value", keys in the given order, values percent-encoded.
QString QueryString(const QueryItems& items);

// The own update feed: "/versions.php" with fullappname, appversion,
// sysplatform and sysversion.
QString UpdateFeedURL();

// The web notices: "/webnotices.php" with productsku, shortversion, osname
// and osversion.
QString WebNoticesURL();

// The updater framework's feed: "/versions-sparkle.php" with appname,
// appversion, sysplatform and sysversion.
QString SparkleFeedURL();

// The product's support page.
QString SupportPageURL();

} // namespace OnlineRequestURLs
