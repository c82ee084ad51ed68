#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QAudioOutput;
class QMediaPlayer;

// One media file loaded on a QMediaPlayer and QAudioOutput of its own, so that
// the song player can hold the next song ready while the current one stands.
// It reports the first failure of its file, once.
class QtMovieTrackVLX final : public QObject
{
    Q_OBJECT

public:
    // Loads the file at a clean absolute path; decoding starts on the event loop.
    QtMovieTrackVLX(const QString& absolutePath, bool looping, QObject* parent);
    ~QtMovieTrackVLX() override;

    QString Path() const;
    bool HasFailed() const;
    void Play();
    void Pause();
    void SetLooping(bool loop);
    // Silences the track at once and releases it on the event loop, so that
    // switching songs does not wait for the decoder's teardown.
    void Retire();

Q_SIGNALS:
    void Failed(const QString& path);

private:
    void ReportFailure();

    QMediaPlayer* mPlayer;
    QAudioOutput* mOutput;
    const QString mPath;
    bool mFailed = false;
};
