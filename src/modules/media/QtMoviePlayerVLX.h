#pragma once

#include "platform/MoviePlayerVLX.h"

class QAudioOutput;
class QMediaPlayer;

// The song player on Qt Multimedia (QMediaPlayer with a QAudioOutput on the
// GStreamer backend).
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

private:
    void ReportFailure();

    QMediaPlayer* mPlayer;
    QAudioOutput* mOutput;
    QString mPath;
    bool mLooping = false;
    bool mFailed = false;
};
