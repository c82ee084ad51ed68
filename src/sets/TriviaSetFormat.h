#pragma once

#include "engine/CNLSong.h"
#include "files/XMLExtension.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <optional>

// The trivia-set folder: "setup.xml" (root > songs > song, six URL-encoded
// values per song) beside a "media" folder. Widget-free: the New Game wizard
// and the set editor both read sets through it and report in their own words.
namespace TriviaSetFormat {

inline constexpr const char* kSetupFileName = "setup.xml";
inline constexpr const char* kMediaFolderName = "media";
inline constexpr const char* kSetsFolderName = "Trivia Sets";

// True when both "setup.xml" and "media" exist directly inside the folder.
bool IsTriviaSet(const QString& folder);

// One usable item of a set's media folder.
struct MediaItem
{
    QString Name;
    QString Path;
};

// The items of the media folder that a song may name, sorted by name: readable
// regular files not starting with ".". The media folder and the items may be
// symbolic links only when they resolve inside the set folder; a linked item's
// Path is its resolved target, the file that was checked.
QList<MediaItem> ListMedia(const QString& setFolder);

// One song entry as read, with what the readers need to decide on it.
struct SongEntry
{
    CNLSong Song;
    bool HasFileName = false; // FileName was not empty
    bool MediaMatched = false; // FileName named a listed media item
};

struct SongList
{
    QList<SongEntry> Songs;
    QStringList UnusedMedia; // listed media names that no song names
    qsizetype SongsPastMaximum = 0; // song entries left unread after the maximum
};

// A read on a worker thread, shared with the main thread: the file's load
// and how many of the song entries have been read.
struct ReadProgress
{
    XMLExtension::LoadControl Load;
    std::atomic<qint64> SongsRead{0};
    std::atomic<qint64> SongsTotal{0};

    // How far the read has come, 0 to 1000: parsing the file is most of it.
    int Permille() const;
};

// The songs of "setup.xml", matched against the media listing (letter case
// ignored, the first in the listing wins), at most maxSongs of them when it
// is above 0. Nothing when the file gives no document or leads out of the
// set folder, or when the read was asked to stop. Without progress the file
// is loaded as on the main thread, asking before a large file.
std::optional<SongList> ReadSongs(
    const QString& setFolder, const QList<MediaItem>& media, qsizetype maxSongs = 0, ReadProgress* progress = nullptr);

} // namespace TriviaSetFormat
