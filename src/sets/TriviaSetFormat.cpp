#include "sets/TriviaSetFormat.h"

#include "core/SmartFolderItemVLX.h"
#include "core/XMLData.h"
#include "files/FolderItemPaths.h"
#include "files/XMLExtension.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtXml/QDomElement>

namespace TriviaSetFormat {

namespace {

bool IsInside(const QString& path, const QString& folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

QString ReadValue(const XMLData& song, const char* name)
{
    return song.GetURLDecodedString(QString::fromLatin1(name), QString(), false);
}

} // namespace

bool IsTriviaSet(const QString& folder)
{
    const QDir dir(folder);
    return !folder.isEmpty() && QFileInfo::exists(dir.filePath(QString::fromLatin1(kSetupFileName)))
        && QFileInfo::exists(dir.filePath(QString::fromLatin1(kMediaFolderName)));
}

QList<MediaItem> ListMedia(const QString& setFolder)
{
    QList<MediaItem> items;
    const QString setRoot = QFileInfo(setFolder).canonicalFilePath();
    const QDir media(QDir(setFolder).filePath(QString::fromLatin1(kMediaFolderName)));
    if (setRoot.isEmpty() || !media.exists())
        return items;
    const QFileInfoList entries =
        media.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')) || entry.isHidden() || !entry.isReadable())
            continue;
        if (entry.isSymLink() && !IsInside(entry.canonicalFilePath(), setRoot))
            continue;
        items.append({entry.fileName(), entry.filePath()});
    }
    return items;
}

std::optional<SongList> ReadSongs(const QString& setFolder, const QList<MediaItem>& media)
{
    const XMLData root =
        XMLExtension::LoadXMLFile(QDir(setFolder).filePath(QString::fromLatin1(kSetupFileName)), false);
    if (!root.Exists())
        return std::nullopt;

    SongList list;
    QList<bool> mediaUsed(media.size(), false);
    const QDomElement songs = root.GetNode(QString()).firstChildElement(QStringLiteral("songs"));
    for (QDomNode child = songs.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement() || child.nodeName().compare(QLatin1String("song"), Qt::CaseInsensitive) != 0)
            continue;
        const XMLData song(child);
        SongEntry entry;
        entry.Song.Hint1 = ReadValue(song, "Hint1");
        entry.Song.Hint2 = ReadValue(song, "Hint2");
        entry.Song.Hint3 = ReadValue(song, "Hint3");
        entry.Song.MediaFileName = ReadValue(song, "FileName");
        entry.Song.Notes = ReadValue(song, "Notes");
        entry.Song.SongName = ReadValue(song, "SongName");
        entry.HasFileName = !entry.Song.MediaFileName.isEmpty();
        if (entry.HasFileName) {
            for (qsizetype i = 0; i < media.size(); ++i) {
                if (media.at(i).Name.compare(entry.Song.MediaFileName, Qt::CaseInsensitive) == 0) {
                    entry.Song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(media.at(i).Path));
                    entry.MediaMatched = entry.Song.MediaFile != nullptr;
                    mediaUsed[i] = true;
                    break;
                }
            }
        }
        if (entry.Song.SongName.isEmpty())
            entry.Song.SongName = FolderItemExtension::FileNameWithoutExtension(entry.Song.MediaFileName);
        list.Songs.append(entry);
    }
    for (qsizetype i = 0; i < media.size(); ++i) {
        if (!mediaUsed.at(i))
            list.UnusedMedia.append(media.at(i).Name);
    }
    return list;
}

} // namespace TriviaSetFormat
