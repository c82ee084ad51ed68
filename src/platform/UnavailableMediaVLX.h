#pragma once

#include "platform/MediaPlayabilityVLX.h"
#include "platform/MoviePlayerVLX.h"

// What the program plays and tests media with when the media module cannot be
// loaded: a player that opens nothing and a test that finds nothing playable,
// so that a damaged installation reports its files as unplayable instead of
// failing. The start-up's audio check says what is wrong.
class UnavailableMoviePlayerVLX final : public MoviePlayerVLX
{
    Q_OBJECT

public:
    using MoviePlayerVLX::MoviePlayerVLX;

    bool OpenMovie(const QString& path) override;
    bool HasMovie() const override { return false; }
    void Play() override { }
    void Stop() override { }
    void CloseMovie() override { }
    void SetLooping(bool) override { }
};

class UnavailableMediaPlayabilityVLX final : public MediaPlayabilityVLX
{
    Q_OBJECT

public:
    using MediaPlayabilityVLX::MediaPlayabilityVLX;

    // Answers "not playable" once the event loop runs, as a real test would.
    void Check(const QString& path) override;
};
