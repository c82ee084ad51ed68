#include "modules/media/QtMoviePlayerVLX.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>

Q_LOGGING_CATEGORY(lcMoviePlayer, "cantrelo.platform.movieplayer")

QtMoviePlayerVLX::QtMoviePlayerVLX(QObject* parent)
    : MoviePlayerVLX(parent)
    , mPlayer(new QMediaPlayer(this))
    , mOutput(new QAudioOutput(this))
{
    mPlayer->setAudioOutput(mOutput);
    connect(mPlayer, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error != QMediaPlayer::NoError) {
            qCWarning(lcMoviePlayer) << "cannot play" << mPath << text;
            ReportFailure();
        }
    });
    connect(mPlayer, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        qCDebug(lcMoviePlayer) << "playback of" << mPath << "is now" << state;
    });
    connect(mPlayer, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        qCDebug(lcMoviePlayer) << "media of" << mPath << "is now" << status;
        if (status == QMediaPlayer::InvalidMedia)
            ReportFailure();
    });
}

QtMoviePlayerVLX::~QtMoviePlayerVLX()
{
    mPlayer->stop();
}

bool QtMoviePlayerVLX::OpenMovie(const QString& path)
{
    CloseMovie();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        qCWarning(lcMoviePlayer) << "cannot open" << path;
        return false;
    }
    mPath = info.absoluteFilePath();
    mFailed = false;
    mPlayer->setLoops(mLooping ? QMediaPlayer::Infinite : 1);
    mPlayer->setSource(QUrl::fromLocalFile(mPath));
    return true;
}

bool QtMoviePlayerVLX::HasMovie() const
{
    return !mPath.isEmpty();
}

void QtMoviePlayerVLX::Play()
{
    if (HasMovie())
        mPlayer->play();
}

void QtMoviePlayerVLX::Stop()
{
    if (HasMovie())
        mPlayer->pause();
}

void QtMoviePlayerVLX::CloseMovie()
{
    mPath.clear();
    mPlayer->stop();
    mPlayer->setSource(QUrl());
}

void QtMoviePlayerVLX::SetLooping(bool loop)
{
    mLooping = loop;
    mPlayer->setLoops(loop ? QMediaPlayer::Infinite : 1);
}

void QtMoviePlayerVLX::ReportFailure()
{
    // The backend may report one failure both as an error and as a status.
    if (mFailed || mPath.isEmpty())
        return;
    mFailed = true;
    const QString path = mPath;
    Q_EMIT MovieFailed(path);
}
