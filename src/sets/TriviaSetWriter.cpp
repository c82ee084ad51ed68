#include "sets/TriviaSetWriter.h"

#include "files/XMLExtension.h"
#include "sets/TriviaSetFormat.h"

#include <QtCore/QDir>
#include <QtXml/QDomElement>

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
    return XMLExtension::ApplyXMLFileWithin(BuildDocument(songs), destination, setFolder, silent);
}

} // namespace TriviaSetWriter
