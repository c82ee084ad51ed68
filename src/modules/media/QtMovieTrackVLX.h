#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>

class QAudioOutput;
class QMediaPlayer;
class QTimer;

// One media file on a QMediaPlayer and QAudioOutput of its own, so that the
// song player can start the next song while the current one stands. The file
// is loaded only as the track starts: a player loaded ahead and left paused
// sounds late by the time it waited (the backend slaves the sound server's
// stream to the system clock, and that stream's clock runs on while paused,
// so the first samples are placed that far ahead and the song's beginning is
// lost). It reports the first failure of its file, once, and the moment its
// sound first comes out: its playing position first moves.
class QtMovieTrackVLX final : public QObject
{
    Q_OBJECT

public:
    // Loads nothing yet: the file at a clean absolute path loads on Play.
    QtMovieTrackVLX(const QString& absolutePath, bool looping, QObject* parent);
    ~QtMovieTrackVLX() override;

    QString Path() const;
    bool HasFailed() const;
    bool HasSounded() const;
    // How long the sound has been coming out: the playing position, though
    // never more than the time since the first Play.
    int HeardForMs() const;
    // The first Play loads the file and plays it from its beginning; later
    // ones go on from where Pause left it.
    void Play();
    // Plays inMs from now, unless Play comes first.
    void PlayIn(int inMs);
    void Pause();
    void SetLooping(bool loop);
    // Silences the track at once and releases it on the event loop, so that
    // switching songs does not wait for the decoder's teardown.
    void Retire();

Q_SIGNALS:
    void Failed(const QString& path);
    // The sound has come out, latencyMs after the first Play; it has been
    // heard for heardForMs when this is sent.
    void Sounded(int latencyMs, int heardForMs);

private:
    void ReportFailure();
    void WatchForSound();
    void PlayAgain();

    QMediaPlayer* mPlayer;
    QAudioOutput* mOutput;
    QTimer* mStartTimer;
    QTimer* mSoundWatch;
    QElapsedTimer mSinceStart;
    const QString mPath;
    bool mLooping = false;
    bool mStarted = false;
    bool mSounded = false;
    bool mFailed = false;
    bool mRetired = false;
};
