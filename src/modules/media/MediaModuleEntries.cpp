// The entries of the media module, as platform/MediaModule.h names them.
#include "modules/media/QtMediaPlayabilityVLX.h"
#include "modules/media/QtMediaSoundOnlyVLX.h"
#include "modules/media/QtMediaWarmUpVLX.h"
#include "modules/media/QtMoviePlayerVLX.h"
#include "platform/MediaModule.h"

#include <QtMultimedia/QMediaPlayer>

#include <type_traits>

// Every entry may be the first to start the backend.
extern "C" {

Q_DECL_EXPORT MoviePlayerVLX* cantrelo_media_CreateMoviePlayer()
{
    QtMediaSoundOnlyVLX::HideVideoDevices();
    return new QtMoviePlayerVLX;
}

Q_DECL_EXPORT MediaPlayabilityVLX* cantrelo_media_CreatePlayability()
{
    QtMediaSoundOnlyVLX::HideVideoDevices();
    return new QtMediaPlayabilityVLX;
}

// A player is available when Qt Multimedia found a back-end to play through.
Q_DECL_EXPORT bool cantrelo_media_AudioPlaybackAvailable()
{
    QtMediaSoundOnlyVLX::HideVideoDevices();
    QMediaPlayer player;
    return player.isAvailable();
}

Q_DECL_EXPORT bool cantrelo_media_WarmUpStep(int step)
{
    QtMediaSoundOnlyVLX::HideVideoDevices();
    return QtMediaWarmUpVLX::Step(step);
}

} // extern "C"

// The entries must keep the types the program calls them through.
static_assert(std::is_same_v<decltype(&cantrelo_media_CreateMoviePlayer), MediaModule::CreateMoviePlayerEntry>);
static_assert(std::is_same_v<decltype(&cantrelo_media_CreatePlayability), MediaModule::CreatePlayabilityEntry>);
static_assert(
    std::is_same_v<decltype(&cantrelo_media_AudioPlaybackAvailable), MediaModule::AudioPlaybackAvailableEntry>);
static_assert(std::is_same_v<decltype(&cantrelo_media_WarmUpStep), MediaModule::WarmUpStepEntry>);
