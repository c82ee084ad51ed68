/*
 * Builds the media commands' message texts and decides where a chosen file goes in a set's media
 * folder, using lstat, stat and case-insensitive name matches. MediaFolderStep finds or creates
 * the folder and requires it to resolve inside the set. DestinationFor joins the folder with the
 * source's file name. ForAdding and ForReplacing then pick a Placement: song file names first,
 * then whether the source is the folder's own item, then what items of that name stand there.
 * SongFromMediaFile makes the song record for a placed file.
 */
#include "sets/MediaImportRules.h"

#include "core/GlobalMethods.h"
#include "core/SmartFolderItemVLX.h"
#include "files/FolderItemErrorCode.h"
#include "files/FolderItemExtensionErrors.h"
#include "files/FolderItemPaths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

namespace MediaImportRules {

namespace {

QString Message(const char* heading, const QString& explanation)
{
    // Two line ends between heading and explanation leave the one empty line the messages share.
    const QString eol = GlobalMethods::EndOfLine();
    return QString::fromUtf8(heading) + eol + eol + explanation;
}

bool NamedIn(const QString& name, const QStringList& names)
{
    // Case is ignored, so "Song.MP3" matches a song's "song.mp3".
    return names.contains(name, Qt::CaseInsensitive);
}

bool Lstat(const QString& path, struct stat& info)
{
    // lstat does not follow a final link, so a link is seen as a link rather than as what it
    // names.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// The source is the media folder's own item of its name (not a copy of it
// elsewhere, nor reached through a link there).
bool LiesIn(const QString& mediaFolder, const QString& source)
{
    struct stat inside
    {
    };
    struct stat chosen
    {
    };
    // The destination must itself be a regular file, not a link, while the source is followed
    // through any link. The two are the same file only when device and inode both match. Either
    // call failing gives false.
    return Lstat(DestinationFor(mediaFolder, source), inside) && S_ISREG(inside.st_mode)
        && ::stat(QFile::encodeName(source).constData(), &chosen) == 0 && inside.st_dev == chosen.st_dev
        && inside.st_ino == chosen.st_ino;
}

// The folder's items whose names equal name without regard to case.
QStringList ItemsNamed(const QString& mediaFolder, const QString& name)
{
    QStringList found;
    // Hidden and system entries are listed too, so a hidden item with the name still counts.
    const QStringList items =
        QDir(mediaFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& item : items) {
        // For name "Song.mp3", both "Song.mp3" and "song.MP3" are returned.
        if (item.compare(name, Qt::CaseInsensitive) == 0)
            found.append(item);
    }
    return found;
}

} // namespace

QString NoMediaFolderMessage()
{
    return Message("Failed to locate the media folder for this trivia set.",
        QStringLiteral("Please create this folder manually."));
}

QString MediaFolderNotMadeMessage()
{
    return Message("Failed to create the media folder for this trivia set.",
        QStringLiteral("Please create this folder manually."));
}

QString MediaFolderOutsideMessage()
{
    return Message("Failed to copy this file to the media folder, as the media folder leads outside the trivia set.",
        QStringLiteral("Media files are copied only into a media folder inside the trivia set's folder. Please "
                       "replace the link named \"media\" with a folder and try again."));
}

QString NotPlayableMessage()
{
    return Message("Cannot add this file to the trivia set as it cannot be played.",
        QStringLiteral("Please convert this file to a media format that plays, for example MP3, AAC, OGG, FLAC or "
                       "WAV, or choose a different file."));
}

QString NameTakenMessage()
{
    return Message("A file with this name already exists in the media folder and could not be replaced.",
        QStringLiteral("Please delete this file manually and try again."));
}

// A song can name a file that is not in the media folder (yet): the name is
// refused for a second song, which would share the file with it.
QString NamedBySongMessage()
{
    return Message("Another song of this trivia set already uses this file name.",
        QStringLiteral("Please rename this file and try again. To give that song this file, select the song and "
                       "click \"Choose...\"."));
}

QString CopyMissingMessage()
{
    return Message(
        "Copying this file to media folder failed.", QStringLiteral("Please copy this file across manually."));
}

QString CopyFailedMessage(qint32 fileErrorCode)
{
    return Message("Failed to copy this file to the media folder.",
        FolderItemExtension::RetrieveFolderItemErrMsg(fileErrorCode, true));
}

QString MediaFolderStep(const QString& setFolder, QString& message)
{
    const QString media = FolderItemExtension::GetSubFolderItem(setFolder, {QStringLiteral("media")});
    // No media path could be formed, so there is nothing to create.
    if (media.isEmpty()) {
        message = NoMediaFolderMessage();
        return {};
    }
    struct stat info
    {
    };
    // mkdir runs only when nothing at all stands there; its result is not checked, because the
    // isDir test below reports any failure.
    if (!Lstat(media, info))
        QDir().mkdir(media);
    // A link to a folder serves; a file of that name does not.
    if (!QFileInfo(media).isDir()) {
        message = MediaFolderNotMadeMessage();
        return {};
    }
    // The copy refuses to write outside the set; say why before it tries.
    const QString setRoot = QFileInfo(setFolder).canonicalFilePath();
    // Both sides are canonical, so links are resolved before comparing. The trailing slash keeps a
    // sibling such as "/sets/quiz-media" from matching the root "/sets/quiz". A media link to the
    // set folder itself is refused as well.
    if (!QFileInfo(media).canonicalFilePath().startsWith(setRoot + QLatin1Char('/'))) {
        message = MediaFolderOutsideMessage();
        return {};
    }
    message.clear();
    return media;
}

QString DestinationFor(const QString& mediaFolder, const QString& source)
{
    // Only the last component of source is kept: "/a/b/Song.mp3" into "/set/media" gives
    // "/set/media/Song.mp3".
    return mediaFolder + QLatin1Char('/') + QFileInfo(source).fileName();
}

Placement ForAdding(const QString& mediaFolder, const QString& source, const QStringList& songFileNames)
{
    const QString name = QFileInfo(source).fileName();
    // Song names are checked first, so a file already in the folder is still refused when a song
    // names it.
    if (NamedIn(name, songFileNames))
        return Placement::NamedBySong;
    // Adopt needs exactly one item, spelled exactly as the source. With "Song.mp3" and "song.mp3"
    // both present, this test fails and the line below gives Taken.
    if (LiesIn(mediaFolder, source) && ItemsNamed(mediaFolder, name) == QStringList{name})
        return Placement::Adopt;
    // Any item whose name differs only in case makes the name Taken.
    return ItemsNamed(mediaFolder, name).isEmpty() ? Placement::Copy : Placement::Taken;
}

Placement ForReplacing(const QString& mediaFolder, const QString& source, const QStringList& otherFileNames)
{
    const QString name = QFileInfo(source).fileName();
    if (NamedIn(name, otherFileNames))
        return Placement::NamedBySong;
    const QStringList items = ItemsNamed(mediaFolder, name);
    if (items.isEmpty())
        return Placement::Copy;
    // Several items, or one spelled in another case, keep the name taken.
    if (items != QStringList{name})
        return Placement::Taken;
    if (LiesIn(mediaFolder, source))
        return Placement::Adopt;
    struct stat info
    {
    };
    // A link there is replaced by the copy; what it names is left as it is.
    return Lstat(DestinationFor(mediaFolder, source), info) && (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
        ? Placement::Replace
        : Placement::Taken;
}

CNLSong SongFromMediaFile(const QString& file)
{
    const QFileInfo info(file);
    CNLSong song;
    // The song name comes from the file name alone, not from the folder path.
    song.SongName = FolderItemExtension::FileNameWithoutExtension(info.fileName());
    song.MediaFile = SmartFolderItemVLX::Create(info);
    song.MediaFileName = info.fileName();
    return song;
}

} // namespace MediaImportRules
