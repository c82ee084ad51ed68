#include "sets/TriviaSetFormat.h"

#include "core/SmartFolderItemVLX.h"
#include "core/XMLData.h"
#include "files/FolderItemPaths.h"
#include "files/XMLExtension.h"
#include "platform/DebugLog.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtXml/QDomElement>

namespace TriviaSetFormat {

namespace {

bool IsInside(const QString& path, const QString& folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

// The item's real path when it resolves inside the set folder (the item
// itself, or a link whose target stays inside); empty otherwise.
QString ResolvedInside(const QFileInfo& item, const QString& setRoot)
{
    const QString resolved = item.canonicalFilePath();
    return IsInside(resolved, setRoot) ? resolved : QString();
}

// A set item that leads out of the set is left unread, with a line saying why.
void LogOutsideItem(const QString& setFolder, const char* item)
{
    DebugLog::Write(QStringLiteral("The %1 of the trivia set \"%2\" was not read: it leads out of the set folder.")
                        .arg(QString::fromLatin1(item), QFileInfo(setFolder).fileName()));
}

// "setup.xml" as the path to open: its real path inside the set folder.
// Empty when it is missing or leads out of the set.
QString SetupFilePath(const QString& setFolder)
{
    const QFileInfo setup(QDir(setFolder).filePath(QString::fromLatin1(kSetupFileName)));
    if (!setup.exists())
        return {};
    const QString resolved = ResolvedInside(setup, QFileInfo(setFolder).canonicalFilePath());
    if (resolved.isEmpty())
        LogOutsideItem(setFolder, "setup file");
    return resolved;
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
    const QFileInfo media(QDir(setFolder).filePath(QString::fromLatin1(kMediaFolderName)));
    if (setRoot.isEmpty() || !media.isDir())
        return items;
    const QString mediaRoot = ResolvedInside(media, setRoot);
    if (mediaRoot.isEmpty()) {
        LogOutsideItem(setFolder, "media folder");
        return items;
    }
    // Files only: no folders, FIFOs, sockets or devices, and no broken links.
    const QFileInfoList entries =
        QDir(mediaRoot).entryInfoList(QDir::Files | QDir::Readable | QDir::NoDotAndDotDot, QDir::Name);
    items.reserve(entries.size());
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('.')))
            continue;
        QString path = mediaRoot + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink()) {
            // The player gets the target that was checked, not the link.
            path = ResolvedInside(entry, setRoot);
            if (path.isEmpty() || !QFileInfo(path).isFile())
                continue;
        }
        items.append({entry.fileName(), path});
    }
    return items;
}

std::optional<SongList> ReadSongs(const QString& setFolder, const QList<MediaItem>& media)
{
    const QString setupFile = SetupFilePath(setFolder);
    if (setupFile.isEmpty())
        return std::nullopt;
    const XMLData root = XMLExtension::LoadXMLFile(setupFile, false);
    if (!root.Exists())
        return std::nullopt;

    // Folded name to listing index; inserted from the end, so the first of
    // equal folded names in the listing stays.
    QHash<QString, qsizetype> byFoldedName;
    byFoldedName.reserve(media.size());
    for (qsizetype i = media.size() - 1; i >= 0; --i)
        byFoldedName.insert(media.at(i).Name.toCaseFolded(), i);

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
            const auto match = byFoldedName.constFind(entry.Song.MediaFileName.toCaseFolded());
            if (match != byFoldedName.cend()) {
                entry.Song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(media.at(*match).Path));
                entry.MediaMatched = entry.Song.MediaFile != nullptr;
                mediaUsed[*match] = true;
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
