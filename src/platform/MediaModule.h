#pragma once

#include <QtCore/QString>

class MediaPlayabilityVLX;
class MoviePlayerVLX;

// The media module (QtModuleVLX) holds everything that runs on Qt Multimedia:
// the song player, the playability test and the check for an audio back-end.
// These are its entries; each returns a new object that the caller owns.
namespace MediaModule {

inline QString Name()
{
    return QStringLiteral("cantrelo_media");
}

inline constexpr const char* kCreateMoviePlayer = "cantrelo_media_CreateMoviePlayer";
inline constexpr const char* kCreatePlayability = "cantrelo_media_CreatePlayability";
inline constexpr const char* kAudioPlaybackAvailable = "cantrelo_media_AudioPlaybackAvailable";

using CreateMoviePlayerEntry = MoviePlayerVLX* (*)();
using CreatePlayabilityEntry = MediaPlayabilityVLX* (*)();
using AudioPlaybackAvailableEntry = bool (*)();

} // namespace MediaModule
