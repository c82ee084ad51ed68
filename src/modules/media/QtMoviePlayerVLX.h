#pragma once

#include "platform/MoviePlayerVLX.h"

#include <QtCore/QList>

class QtMovieTrackVLX;

// The song player on Qt Multimedia (QMediaPlayer with a QAudioOutput on the
// GStreamer backend). Each file gets a track of its own; the prepared track
// starts ahead of its due moment by the time the last tracks took to be
// heard, and becomes the current one when its file is opened.
class QtMoviePlayerVLX final : public MoviePlayerVLX
{
    Q_OBJECT

public:
    explicit QtMoviePlayerVLX(QObject* parent = nullptr);
    ~QtMoviePlayerVLX() override;

    bool OpenMovie(const QString& path) override;
    bool HasMovie() const override;
    void Play() override;
    void Stop() override;
    void CloseMovie() override;
    void SetLooping(bool loop) override;
    void PrepareMovie(const QString& path, int dueInMs) override;
    void DiscardPreparedMovie() override;

private:
    QtMovieTrackVLX* MakeTrack(const QString& absolutePath);
    static void Retire(QtMovieTrackVLX*& track);
    void TrackSounded(QtMovieTrackVLX* track, int latencyMs, int heardForMs, bool warm);
    int StartLatencyMs() const;

    QtMovieTrackVLX* mCurrent = nullptr;
    QtMovieTrackVLX* mPrepared = nullptr;
    bool mLooping = false;
    // Whether SoundBegan has been sent for the current track.
    bool mSoundReported = false;
    // From the start of a track to its sound, the last few measured on a warm backend.
    QList<int> mStartLatencies;
    int mTracksMade = 0;
};
