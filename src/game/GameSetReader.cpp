#include "game/GameSetReader.h"

#include "sets/TriviaSetFormat.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace GameSetReader {

bool IsReachable(const QString& setFolder)
{
    if (setFolder.isEmpty())
        return false;
    const QFileInfo info(setFolder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

Result Read(const QString& setFolder)
{
    Result result;
    const QFileInfo media(QDir(setFolder).filePath(QString::fromLatin1(TriviaSetFormat::kMediaFolderName)));
    if (!media.exists() && !media.isSymLink()) {
        result.Refusal = GameSetupMessages::Message::MediaFolderMissing;
        return result;
    }
    const QList<TriviaSetFormat::MediaItem> listing = TriviaSetFormat::ListMedia(setFolder);
    const std::optional<TriviaSetFormat::SongList> list = TriviaSetFormat::ReadSongs(setFolder, listing);
    if (!list) {
        result.Refusal = GameSetupMessages::Message::ConfigurationNotLoaded;
        return result;
    }
    if (list->Songs.isEmpty()) {
        result.Refusal = GameSetupMessages::Message::NoSongsListed;
        return result;
    }
    for (const TriviaSetFormat::SongEntry& entry : list->Songs) {
        if (!entry.HasFileName)
            continue;
        if (!entry.MediaMatched) {
            result.SkippedLines.append(QStringLiteral("Skipped missing media file: ") + entry.Song.MediaFileName);
            continue;
        }
        result.Songs.append(entry.Song);
    }
    for (const QString& name : list->UnusedMedia)
        result.SkippedLines.append(QStringLiteral("Skipped unused media: ") + name);
    return result;
}

} // namespace GameSetReader
