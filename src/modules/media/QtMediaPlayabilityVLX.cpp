#include "modules/media/QtMediaPlayabilityVLX.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtMultimedia/QMediaPlayer>

Q_LOGGING_CATEGORY(lcPlayability, "cantrelo.platform.playability")

QtMediaPlayabilityVLX::QtMediaPlayabilityVLX(QObject* parent)
    : MediaPlayabilityVLX(parent)
    , mPlayer(new QMediaPlayer(this))
    , mTimeout(new QTimer(this))
{
    mTimeout->setSingleShot(true);
    mTimeout->setInterval(kTimeoutMilliseconds);
    connect(mTimeout, &QTimer::timeout, this, [this] {
        qCWarning(lcPlayability) << "no answer from the media backend for" << mPath;
        Answer(false);
    });
    connect(mPlayer, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error != QMediaPlayer::NoError && !mPath.isEmpty()) {
            qCInfo(lcPlayability) << "cannot play" << mPath << text;
            Answer(false);
        }
    });
    connect(mPlayer, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (mPath.isEmpty())
            return;
        if (status == QMediaPlayer::InvalidMedia)
            Answer(false);
        else if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
            Answer(mPlayer->hasAudio());
    });
}

QtMediaPlayabilityVLX::~QtMediaPlayabilityVLX()
{
    mPath.clear();
    mPlayer->stop();
}

void QtMediaPlayabilityVLX::Check(const QString& path)
{
    mPath.clear();
    mPlayer->setSource(QUrl());
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        // Answered from the event loop, as every other answer.
        QTimer::singleShot(0, this, [this, path] { Q_EMIT Checked(path, false); });
        return;
    }
    mPath = path;
    mTimeout->start();
    mPlayer->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void QtMediaPlayabilityVLX::Answer(bool playable)
{
    const QString path = mPath;
    mPath.clear();
    mTimeout->stop();
    mPlayer->setSource(QUrl());
    Q_EMIT Checked(path, playable);
}
