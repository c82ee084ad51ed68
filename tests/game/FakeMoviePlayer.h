#pragma once

#include "platform/MoviePlayerVLX.h"

#include <QtCore/QStringList>

// A song player that plays nothing: it opens files that exist, records what
// it was asked to do, and reports a failure when the test says so. A prepared
// file that is opened next becomes current without being opened again. The
// first Play of a movie reports its sound at once, unless the test holds the
// sound back (reportsSound false) and reports it itself.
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
    void PrepareMovie(const QString& path, int dueInMs) override;
    void DiscardPreparedMovie() override { prepared.clear(); }

    // The backend finds out later that the open file cannot be played.
    void FailLater();
    // Reports the sound as heard for heardForMs already.
    void ReportSound(int heardForMs = 0);

    // Files opened afresh, and files made current from their preparation.
    QStringList opened;
    QStringList openedPrepared;
    QString current;
    QString prepared;
    int preparedDueMs = -1;
    bool reportsSound = true;
    bool playing = false;
    bool looping = false;
    int plays = 0;

private:
    bool mHasMovie = false;
    bool mSoundReported = false;
};
