#include "modules/media/QtMovieTrackVLX.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMovieTrack, "cantrelo.platform.movieplayer")

namespace {

// How often the playing position is read until the sound comes out, and how
// long that is waited for.
constexpr int kSoundWatchMs = 5;
constexpr int kSoundWatchLimitMs = 5000;

} // namespace

QtMovieTrackVLX::QtMovieTrackVLX(const QString& absolutePath, bool looping, QObject* parent)
    : QObject(parent)
    , mPlayer(new QMediaPlayer(this))
    , mOutput(new QAudioOutput(this))
    , mStartTimer(new QTimer(this))
    , mSoundWatch(new QTimer(this))
    , mPath(absolutePath)
    , mLooping(looping)
{
    mPlayer->setAudioOutput(mOutput);
    mStartTimer->setSingleShot(true);
    mStartTimer->setTimerType(Qt::PreciseTimer);
    connect(mStartTimer, &QTimer::timeout, this, &QtMovieTrackVLX::Play);
    mSoundWatch->setTimerType(Qt::PreciseTimer);
    mSoundWatch->setInterval(kSoundWatchMs);
    connect(mSoundWatch, &QTimer::timeout, this, &QtMovieTrackVLX::WatchForSound);
    connect(mPlayer, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error != QMediaPlayer::NoError) {
            qCWarning(lcMovieTrack) << "cannot play" << mPath << text;
            ReportFailure();
        }
    });
    connect(mPlayer, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        qCDebug(lcMovieTrack) << "playback of" << mPath << "is now" << state;
    });
    connect(mPlayer, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        qCDebug(lcMovieTrack) << "media of" << mPath << "is now" << status;
        if (status == QMediaPlayer::InvalidMedia)
            ReportFailure();
        if (status == QMediaPlayer::EndOfMedia && mLooping && !mRetired)
            PlayAgain();
    });
}

QtMovieTrackVLX::~QtMovieTrackVLX()
{
    mPlayer->stop();
}

QString QtMovieTrackVLX::Path() const
{
    return mPath;
}

bool QtMovieTrackVLX::HasFailed() const
{
    return mFailed;
}

bool QtMovieTrackVLX::HasSounded() const
{
    return mSounded;
}

int QtMovieTrackVLX::HeardForMs() const
{
    if (!mStarted)
        return 0;
    return static_cast<int>(std::clamp<qint64>(mPlayer->position(), 0, mSinceStart.elapsed()));
}

void QtMovieTrackVLX::Play()
{
    if (mRetired)
        return;
    mStartTimer->stop();
    if (!mStarted) {
        mStarted = true;
        mSinceStart.start();
        mPlayer->setSource(QUrl::fromLocalFile(mPath));
        mSoundWatch->start();
    }
    mPlayer->play();
}

// The backend's own looping (setLoops), and a play at the end on the same
// pipeline, go silent after a pass or two: the song is loaded afresh, which
// costs the sound server's start (some 0.2 s) once per pass.
void QtMovieTrackVLX::PlayAgain()
{
    mPlayer->setSource(QUrl());
    mPlayer->setSource(QUrl::fromLocalFile(mPath));
    mPlayer->play();
}

void QtMovieTrackVLX::PlayIn(int inMs)
{
    if (mRetired || mStarted)
        return;
    mStartTimer->start(std::max(inMs, 0));
}

void QtMovieTrackVLX::Pause()
{
    mStartTimer->stop();
    mPlayer->pause();
}

void QtMovieTrackVLX::SetLooping(bool loop)
{
    mLooping = loop;
}

void QtMovieTrackVLX::Retire()
{
    disconnect(mPlayer, nullptr, this, nullptr);
    mRetired = true;
    mFailed = true; // a retired track reports nothing more
    mStartTimer->stop();
    mSoundWatch->stop();
    mPlayer->pause();
    deleteLater();
}

void QtMovieTrackVLX::WatchForSound()
{
    // The position is read on the event loop: one read late (the first
    // track's, as the backend loads; a busy main thread) finds the sound
    // that far along, so the sound began that much earlier.
    if (mPlayer->position() > 0) {
        mSoundWatch->stop();
        mSounded = true;
        const int heardForMs = HeardForMs();
        Q_EMIT Sounded(static_cast<int>(mSinceStart.elapsed()) - heardForMs, heardForMs);
    } else if (mFailed || mSinceStart.elapsed() > kSoundWatchLimitMs) {
        mSoundWatch->stop();
        qCDebug(lcMovieTrack) << "no sound came from" << mPath;
    }
}

void QtMovieTrackVLX::ReportFailure()
{
    // The backend may report one failure both as an error and as a status.
    if (mFailed)
        return;
    mFailed = true;
    Q_EMIT Failed(mPath);
}
