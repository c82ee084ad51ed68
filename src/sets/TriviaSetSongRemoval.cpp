#include "sets/TriviaSetSongRemoval.h"

#include "core/SmartFolderItemVLX.h"
#include "sets/TriviaSetFormat.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <sys/stat.h>

namespace TriviaSetSongRemoval {

namespace {

QString ResolvedFile(const CNLSong& song)
{
    return song.MediaFile ? song.MediaFile->GetFile() : QString();
}

// The canonical folder that holds the item itself (a link is not followed).
QString CanonicalParent(const QString& path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
}

QString Canonical(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? CanonicalParent(path) + QLatin1Char('/') + info.fileName() : info.canonicalFilePath();
}

bool Stat(const QString& path, struct stat& info, bool follow)
{
    const QByteArray encoded = QFile::encodeName(path);
    return (follow ? ::stat(encoded.constData(), &info) : ::lstat(encoded.constData(), &info)) == 0;
}

// The media folder's own item that the song's file is: the file itself when
// it stands there, or the link there that leads to it (a linked song's
// reference names the link's target). The item is the one the song names,
// letter case ignored; empty when there is none, or it is a folder.
QString MediaEntryOf(const CNLSong& song, const QString& file, const QString& media)
{
    const QFileInfo info(file);
    if (!info.isSymLink() && (!info.exists() || info.isDir()))
        return {};
    if (CanonicalParent(file) == media && QFileInfo(file).fileName() == song.MediaFileName)
        return media + QLatin1Char('/') + song.MediaFileName;
    struct stat target
    {
    };
    if (!Stat(file, target, true))
        return {};
    const QStringList items =
        QDir(media).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& item : items) {
        if (item.compare(song.MediaFileName, Qt::CaseInsensitive) != 0)
            continue;
        const QString path = media + QLatin1Char('/') + item;
        struct stat entry
        {
        };
        struct stat reached
        {
        };
        if (Stat(path, entry, false) && !S_ISDIR(entry.st_mode) && Stat(path, reached, true)
            && reached.st_dev == target.st_dev && reached.st_ino == target.st_ino)
            return path;
    }
    return {};
}

} // namespace

QString FileToDelete(const CNLSong& removed, const QString& setFolder, const QList<CNLSong>& remaining)
{
    const QString file = ResolvedFile(removed);
    if (file.isEmpty())
        return {};
    const QString media =
        QFileInfo(QDir(setFolder).filePath(QString::fromLatin1(TriviaSetFormat::kMediaFolderName))).canonicalFilePath();
    if (media.isEmpty())
        return {};
    const QString entry = MediaEntryOf(removed, file, media);
    if (entry.isEmpty())
        return {};
    const QString name = QFileInfo(entry).fileName();
    const QString identity = Canonical(entry);
    for (const CNLSong& song : remaining) {
        if (song.MediaFileName.compare(name, Qt::CaseInsensitive) == 0)
            return {};
        const QString other = ResolvedFile(song);
        if (!other.isEmpty() && Canonical(other) == identity)
            return {};
    }
    return entry;
}

} // namespace TriviaSetSongRemoval
