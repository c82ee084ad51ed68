#include "sets/TriviaSetWriter.h"

#include "files/XMLExtension.h"
#include "sets/TriviaSetFormat.h"

#include <QtCore/QDir>
#include <QtXml/QDomElement>

#include <malloc.h>

namespace {

// From this many songs the document's nodes and text are worth handing back
// to the system once the file is written.
constexpr qsizetype kLargeSaveSongs = 2000;

} // namespace

namespace TriviaSetWriter {

QDomDocument BuildDocument(const QList<CNLSong>& songs)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    QDomElement list = document.createElement(QStringLiteral("songs"));
    root.appendChild(list);
    for (const CNLSong& song : songs) {
        QDomElement entry = document.createElement(QStringLiteral("song"));
        list.appendChild(entry);
        XMLExtension::SetString(entry, QStringLiteral("Hint1"), song.Hint1, true);
        XMLExtension::SetString(entry, QStringLiteral("Hint2"), song.Hint2, true);
        XMLExtension::SetString(entry, QStringLiteral("Hint3"), song.Hint3, true);
        XMLExtension::SetString(entry, QStringLiteral("FileName"), song.MediaFileName, true);
        XMLExtension::SetString(entry, QStringLiteral("Notes"), song.Notes, true);
        XMLExtension::SetString(entry, QStringLiteral("SongName"), song.SongName, true);
    }
    return document;
}

bool SaveSongs(const QString& setFolder, const QList<CNLSong>& songs, bool silent)
{
    if (setFolder.isEmpty())
        return false;
    const QString destination = QDir(setFolder).filePath(QString::fromLatin1(TriviaSetFormat::kSetupFileName));
    const bool saved = XMLExtension::ApplyXMLFileWithin(BuildDocument(songs), destination, setFolder, silent);
    // The allocator keeps the freed document for later use, scattered
    // between the blocks that live on, and would hold it for the rest of the
    // run: a large set's save gives the freed memory back.
    if (songs.size() >= kLargeSaveSongs)
        malloc_trim(0);
    return saved;
}

} // namespace TriviaSetWriter
