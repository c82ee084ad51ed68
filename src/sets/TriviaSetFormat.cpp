#include "sets/TriviaSetFormat.h"

#include "core/SmartFolderItemVLX.h"
#include "core/XMLData.h"
#include "files/FolderItemPaths.h"
#include "files/XMLExtension.h"
#include "platform/DebugLog.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtXml/QDomElement>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Each entry is examined relative to the open folder, without walking the
    // path again: its type comes with the listing, so a file costs one
    // access check. Its status is taken when its reference needs it.
    const int folder = ::open(QFile::encodeName(mediaRoot).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return items;
    DIR* listing = ::fdopendir(folder);
    if (listing == nullptr) {
        ::close(folder);
        return items;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat status = {};
            if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISLNK(status.st_mode) ? DT_LNK : S_ISREG(status.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        MediaItem item{QFile::decodeName(entry->d_name), QString()};
        if (type == DT_LNK) {
            // The player gets the target that was checked, not the link. A
            // broken link, or one to anything but a readable file, is no medium.
            const QFileInfo link(mediaRoot + QLatin1Char('/') + item.Name);
            item.Path = ResolvedInside(link, setRoot);
            if (item.Path.isEmpty() || !link.isFile() || !link.isReadable())
                continue;
        } else {
            // Files only: no folders, FIFOs, sockets or devices.
            if (type != DT_REG || ::faccessat(folder, entry->d_name, R_OK, 0) != 0)
                continue;
            item.Path = mediaRoot + QLatin1Char('/') + item.Name;
        }
        items.append(std::move(item));
    }
    ::closedir(listing);
    std::sort(items.begin(), items.end(), [](const MediaItem& a, const MediaItem& b) { return a.Name < b.Name; });
    return items;
}

int ReadProgress::Permille() const
{
    constexpr qint64 parsing = 800;
    const qint64 total = Load.BytesTotal.load();
    const qint64 songs = SongsTotal.load();
    if (songs > 0)
        return static_cast<int>(parsing + (1000 - parsing) * std::min(SongsRead.load(), songs) / songs);
    if (total <= 0)
        return 0;
    return static_cast<int>(parsing * std::min(Load.BytesParsed.load(), total) / total);
}

std::optional<SongList> ReadSongs(
    const QString& setFolder, const QList<MediaItem>& media, qsizetype maxSongs, ReadProgress* progress)
{
    const QString setupFile = SetupFilePath(setFolder);
    if (setupFile.isEmpty())
        return std::nullopt;
    const XMLData root = progress != nullptr ? XMLExtension::LoadXMLFile(setupFile, progress->Load)
                                             : XMLExtension::LoadXMLFile(setupFile, false);
    if (!root.Exists())
        return std::nullopt;
    const auto isSong = [](const QDomNode& node) {
        return node.isElement() && node.nodeName().compare(QLatin1String("song"), Qt::CaseInsensitive) == 0;
    };

    // Folded name to listing index; inserted from the end, so the first of
    // equal folded names in the listing stays.
    QHash<QString, qsizetype> byFoldedName;
    byFoldedName.reserve(media.size());
    for (qsizetype i = media.size() - 1; i >= 0; --i)
        byFoldedName.insert(media.at(i).Name.toCaseFolded(), i);

    SongList list;
    QList<bool> mediaUsed(media.size(), false);
    const QDomElement songs = root.GetNode(QString()).firstChildElement(QStringLiteral("songs"));
    if (progress != nullptr) {
        qint64 total = 0;
        for (QDomNode child = songs.firstChild(); !child.isNull(); child = child.nextSibling())
            total += isSong(child) ? 1 : 0;
        progress->SongsTotal.store(std::max<qint64>(total, 1));
    }
    QDomNode child = songs.firstChild();
    for (; !child.isNull(); child = child.nextSibling()) {
        if (!isSong(child))
            continue;
        if (maxSongs > 0 && list.Songs.size() == maxSongs)
            break;
        if (progress != nullptr) {
            if (progress->Load.Stop.load())
                return std::nullopt;
            progress->SongsRead.fetch_add(1);
        }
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
                const MediaItem& item = media.at(*match);
                entry.Song.MediaFile = SmartFolderItemVLX::CreateForListedFile(item.Path);
                entry.MediaMatched = entry.Song.MediaFile != nullptr;
                mediaUsed[*match] = true;
            }
        }
        if (entry.Song.SongName.isEmpty())
            entry.Song.SongName = FolderItemExtension::FileNameWithoutExtension(entry.Song.MediaFileName);
        list.Songs.append(entry);
    }
    // Songs past the maximum are only counted; their media are not unused.
    for (; !child.isNull(); child = child.nextSibling()) {
        if (!isSong(child))
            continue;
        ++list.SongsPastMaximum;
        const auto match = byFoldedName.constFind(ReadValue(XMLData(child), "FileName").toCaseFolded());
        if (match != byFoldedName.cend())
            mediaUsed[*match] = true;
    }
    for (qsizetype i = 0; i < media.size(); ++i) {
        if (!mediaUsed.at(i))
            list.UnusedMedia.append(media.at(i).Name);
    }
    return list;
}

} // namespace TriviaSetFormat
