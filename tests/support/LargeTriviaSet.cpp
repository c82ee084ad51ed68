/*
 * Writes a trivia set of any size on disk for tests: the folder and its media folder, a four-byte
 * media file, and a setup.xml with one song element per number from 1 to songs. The XML is built
 * in memory and written out in pieces, and each failed step returns an empty path.
 */
#include "support/LargeTriviaSet.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace LargeTriviaSet {

QString Make(const QString& parentFolder, const QString& name, int songs)
{
    const QString set = QDir(parentFolder).filePath(name);
    // mkpath makes the set folder and its media folder in one call.
    if (!QDir().mkpath(set + QStringLiteral("/media")))
        return {};
    QFile media(set + QStringLiteral("/media/") + QString::fromLatin1(kMediaFile));
    if (!media.open(QIODevice::WriteOnly) || media.write("RIFF") != 4)
        return {};
    QFile setup(set + QStringLiteral("/setup.xml"));
    if (!setup.open(QIODevice::WriteOnly))
        return {};
    // The text values are written percent-encoded, so "Song%201" is the encoded form of "Song 1".
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<songs>\n");
    for (int song = 1; song <= songs; ++song) {
        const QByteArray n = QByteArray::number(song);
        xml += "<song><Hint1>Hint%201%20of%20" + n + "</Hint1><Hint2>Hint%202%20of%20" + n
            + "</Hint2><Hint3>Hint%203%20of%20" + n + "</Hint3><FileName>" + kMediaFile + "</FileName><Notes>Notes%20"
            + n + "</Notes><SongName>Song%20" + n + "</SongName></song>\n";
        // Writes out each time the buffer passes 1 MiB, so memory stays bounded whatever the song
        // count.
        if (xml.size() > (1 << 20)) {
            setup.write(xml);
            xml.clear();
        }
    }
    xml += "</songs>\n</root>\n";
    // With songs at zero or below, the file still gets an empty songs element. A short write or
    // failed flush returns an empty path.
    if (setup.write(xml) != xml.size() || !setup.flush())
        return {};
    return set;
}

} // namespace LargeTriviaSet
