#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>

// What the program knows of itself: its identifier, version, the folder it was
// started from (the bundle folder) and the base URL of the maker's server.
namespace ApplicationInfo {

// Reverse-domain identifier; names the per-user folders and the preferences domain.
QString BundleIdentifier();

// The short version text, such as "1.0.0". SetShortVersion replaces it (a
// null text restores the built-in one; an empty text is an empty version).
QString ShortVersion();
void SetShortVersion(const QString& version);

// The folder holding the executable, Resources/ and "Local Support/"; empty
// when it cannot be determined. SetBundleFolder puts it elsewhere (an empty
// path restores the executable's).
QString BundleFolder();
void SetBundleFolder(const QString& folder);

// Both are installed by the program's composition before anything reads them.

// Base URL of the maker's web server, scheme included, without a trailing "/".
// The environment variable CANTRELO_SERVER_URL overrides the built-in value.
QString ServerBaseURL();

using QueryItems = QList<QPair<QString, QString>>;

// The address of path (from "/") on the maker's server with the query items
// in order, each value percent-encoded (QUrl::toPercentEncoding), so "+",
// "&", "=" and blanks arrive as they were; no query for no items.
QUrl ServerURL(const QString& path, const QueryItems& query = {});

} // namespace ApplicationInfo
