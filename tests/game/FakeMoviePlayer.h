#pragma once

#include "platform/MoviePlayerVLX.h"

#include <QtCore/QStringList>

// A song player that plays nothing: it opens files that exist, records what
// it was asked to do, and reports a failure when the test says so.
class FakeMoviePlayer final : public MoviePlayerVLX
{
    Q_OBJECT

public:
    bool OpenMovie(const QString& path) override;
    bool HasMovie() const override { return mHasMovie; }
    void Play() override;
    void Stop() override { playing = false; }
    void CloseMovie() override;
    void SetLooping(bool loop) override { looping = loop; }

    // The backend finds out later that the open file cannot be played.
    void FailLater();

    QStringList opened;
    QString current;
    bool playing = false;
    bool looping = false;
    int plays = 0;

private:
    bool mHasMovie = false;
};
