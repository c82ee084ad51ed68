#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Writes small trivia sets for the tests: a folder with "setup.xml" and a
// "media" folder holding the named files (a few bytes each).
namespace GameSetFixture {

struct SongSpec
{
    QString FileName;
    QString SongName;
};

// The setup.xml text for the songs, values percent-encoded; each song's
// hints are "<SongName> hint 1" to "... hint 3", its notes "<SongName> notes".
QString SetupXml(const QList<SongSpec>& songs);

// Makes folder/name with the setup text (none when setupXml is null) and,
// when withMedia, a media folder holding mediaFiles. Returns the set's path.
QString MakeSet(const QString& folder, const QString& name, const QString& setupXml, bool withMedia,
    const QStringList& mediaFiles = {});

} // namespace GameSetFixture
