#include "modules/media/QtMovieTrackVLX.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>

Q_LOGGING_CATEGORY(lcMovieTrack, "cantrelo.platform.movieplayer")

QtMovieTrackVLX::QtMovieTrackVLX(const QString& absolutePath, bool looping, QObject* parent)
    : QObject(parent)
    , mPlayer(new QMediaPlayer(this))
    , mOutput(new QAudioOutput(this))
    , mPath(absolutePath)
{
    mPlayer->setAudioOutput(mOutput);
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
    });
    SetLooping(looping);
    mPlayer->setSource(QUrl::fromLocalFile(mPath));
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

void QtMovieTrackVLX::Play()
{
    mPlayer->play();
}

void QtMovieTrackVLX::Pause()
{
    mPlayer->pause();
}

void QtMovieTrackVLX::SetLooping(bool loop)
{
    mPlayer->setLoops(loop ? QMediaPlayer::Infinite : 1);
}

void QtMovieTrackVLX::Retire()
{
    disconnect(mPlayer, nullptr, this, nullptr);
    mFailed = true; // a retired track reports nothing more
    mPlayer->pause();
    deleteLater();
}

void QtMovieTrackVLX::ReportFailure()
{
    // The backend may report one failure both as an error and as a status.
    if (mFailed)
        return;
    mFailed = true;
    Q_EMIT Failed(mPath);
}
