#pragma once

#include <QtCore/QString>

// The addresses of the requests that the program sends to the maker's web
// server (ApplicationInfo::ServerURL, which percent-encodes every query
// value).
namespace OnlineRequestURLs {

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
