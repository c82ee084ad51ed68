/*
 * Checks a trivia set folder and turns the reader's song list into the songs a game can play, plus
 * readable lines for the entries it skipped. Read checks the media folder first, then reads at
 * most kMaxSongs songs and passes the result to FromSetRead, which can also take a read made
 * elsewhere. Any refusal returns at once with no songs.
 */
#include "game/GameSetReader.h"

#include "sets/TriviaSetFormat.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

namespace GameSetReader {

bool IsReachable(const QString& setFolder)
{
    if (setFolder.isEmpty())
        return false;
    const QFileInfo info(setFolder);
    // Execute permission on a directory is what lets its entries be opened, so a folder that is
    // readable but cannot be entered counts as unreachable.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

std::optional<GameSetupMessages::Message> CheckMediaFolder(const QString& setFolder)
{
    const QFileInfo media(QDir(setFolder).filePath(QString::fromLatin1(TriviaSetFormat::kMediaFolderName)));
    // A dangling symlink still counts as present: exists() follows the link and is false, while
    // isSymLink() is true.
    if (!media.exists() && !media.isSymLink())
        return GameSetupMessages::Message::MediaFolderMissing;
    return std::nullopt;
}

Result Read(const QString& setFolder)
{
    if (const auto refusal = CheckMediaFolder(setFolder)) {
        Result result;
        result.Refusal = refusal;
        return result;
    }
    return FromSetRead(TriviaSetReader::Read(setFolder, kMaxSongs, nullptr));
}

Result FromSetRead(const TriviaSetReader::Result& read)
{
    Result result;
    const std::optional<TriviaSetFormat::SongList>& list = read.Songs;
    if (!list) {
        result.Refusal = GameSetupMessages::Message::ConfigurationNotLoaded;
        return result;
    }
    if (list->Songs.isEmpty()) {
        result.Refusal = GameSetupMessages::Message::NoSongsListed;
        return result;
    }
    for (const TriviaSetFormat::SongEntry& entry : list->Songs) {
        // Entries without a file name are dropped without a line; those whose media did not match
        // get one.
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
    // The skipped lines come in this order: missing media in list order, then unused media, then
    // the count past the maximum.
    if (list->SongsPastMaximum > 0)
        result.SkippedLines.append(SongsPastMaximumLine(list->SongsPastMaximum));
    return result;
}

QString SongsPastMaximumLine(qsizetype songsLeft)
{
    const QLocale locale;
    // Both %2 markers take the same value, formatted by the default locale. Example: 250 songs
    // left in an English locale gives "Skipped 250 songs after the first 10,000: a game plays at
    // most 10,000 songs."
    return QStringLiteral("Skipped %1 songs after the first %2: a game plays at most %2 songs.")
        .arg(locale.toString(songsLeft), locale.toString(kMaxSongs));
}

} // namespace GameSetReader
