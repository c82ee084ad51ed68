#pragma once

#include <QtCore/QString>

class MediaPlayabilityVLX;
class MoviePlayerVLX;

// The media module (QtModuleVLX) holds everything that runs on Qt Multimedia:
// the song player, the playability test, the check for an audio back-end and
// the backend's warm-up. These are its entries; those that make an object
// return a new one that the caller owns.
namespace MediaModule {

inline QString Name()
{
    return QStringLiteral("cantrelo_media");
}

inline constexpr const char* kCreateMoviePlayer = "cantrelo_media_CreateMoviePlayer";
inline constexpr const char* kCreatePlayability = "cantrelo_media_CreatePlayability";
inline constexpr const char* kAudioPlaybackAvailable = "cantrelo_media_AudioPlaybackAvailable";
inline constexpr const char* kWarmUpStep = "cantrelo_media_WarmUpStep";

using CreateMoviePlayerEntry = MoviePlayerVLX* (*)();
using CreatePlayabilityEntry = MediaPlayabilityVLX* (*)();
using AudioPlaybackAvailableEntry = bool (*)();
// Runs the given step (0, 1, ...) of readying the backend, on the main thread;
// false when no step was left to run.
using WarmUpStepEntry = bool (*)(int step);

} // namespace MediaModule
