#include "sets/TriviaSetSongRemoval.h"

#include "core/SmartFolderItemVLX.h"
#include "sets/TriviaSetFormat.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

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

} // namespace

QString FileToDelete(const CNLSong& removed, const QString& setFolder, const QList<CNLSong>& remaining)
{
    const QString file = ResolvedFile(removed);
    if (file.isEmpty())
        return {};
    const QFileInfo info(file);
    if (!info.isSymLink() && (!info.exists() || info.isDir()))
        return {};
    const QString media =
        QFileInfo(QDir(setFolder).filePath(QString::fromLatin1(TriviaSetFormat::kMediaFolderName))).canonicalFilePath();
    if (media.isEmpty() || CanonicalParent(file) != media)
        return {};
    const QString identity = Canonical(file);
    for (const CNLSong& song : remaining) {
        if (song.MediaFileName.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return {};
        const QString other = ResolvedFile(song);
        if (!other.isEmpty() && Canonical(other) == identity)
            return {};
    }
    return file;
}

} // namespace TriviaSetSongRemoval
