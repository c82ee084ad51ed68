#pragma once

#include <QtCore/QString>

// Reading the maker's version feed: the reply's "cantrelo" entry compared
// with the running version, and the two things made from a found update
// (its release-notes page and the link that Download opens). No widgets.
namespace UpdateFeed {

enum class Outcome { NotParsed, NotFound, Same, OlderPosted, Newer };

struct Result
{
    Outcome outcome = Outcome::NotParsed;
    // The stored and shown outcome text.
    QString text;
    // The entry's values, verbatim; empty when missing.
    QString version;
    QString macpath;
    QString releaseNotes;
};

// The running version as its first three numbers joined by ".", such as
// "2.1.0" for "2.1".
QString RunningVersion(const QString& shortVersion);

Result Parse(const QString& content, const QString& runningVersion);

// The page shown in the Update Available window around the feed's notes.
QString ReleaseNotesPage(const QString& releaseNotes);

// The link to open for Download: the feed's location when it is an absolute
// http or https URL, otherwise the maker's home page.
QString DownloadLink(const QString& macpath, const QString& homePage);

// The maker's home page on the configured server.
QString HomePageURL();

} // namespace UpdateFeed
