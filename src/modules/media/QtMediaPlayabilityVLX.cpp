#include "modules/media/QtMediaPlayabilityVLX.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtMultimedia/QMediaPlayer>

Q_LOGGING_CATEGORY(lcPlayability, "cantrelo.platform.playability")

QtMediaPlayabilityVLX::QtMediaPlayabilityVLX(QObject* parent)
    : MediaPlayabilityVLX(parent)
    , mTimeout(new QTimer(this))
{
    mTimeout->setSingleShot(true);
    mTimeout->setInterval(kTimeoutMilliseconds);
    connect(mTimeout, &QTimer::timeout, this, [this] {
        qCWarning(lcPlayability) << "no answer from the media backend for" << mPath;
        Answer(false);
    });
}

QtMediaPlayabilityVLX::~QtMediaPlayabilityVLX()
{
    DropPlayer();
}

void QtMediaPlayabilityVLX::Check(const QString& path)
{
    DropPlayer();
    mPath.clear();
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        // Answered from the event loop, as every other answer.
        QTimer::singleShot(0, this, [this, path] { Q_EMIT Checked(path, false); });
        return;
    }
    mPath = path;
    mRetried = false;
    mTimeout->start();
    StartPlayer();
}

void QtMediaPlayabilityVLX::StartPlayer()
{
    // A player of its own for each file: what the backend still reports of an
    // earlier file, such as an error while its pipeline closes, cannot be
    // taken for this one's answer.
    mPlayer = new QMediaPlayer(this);
    connect(mPlayer, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error == QMediaPlayer::NoError)
            return;
        // A pipeline that fails to run on a busy system ("Internal data
        // stream error") gets one more try; a file it cannot read does not.
        if (error == QMediaPlayer::ResourceError && !mRetried) {
            qCInfo(lcPlayability) << "trying again after" << text << "for" << mPath;
            mRetried = true;
            DropPlayer();
            StartPlayer();
            return;
        }
        qCInfo(lcPlayability) << "cannot play" << mPath << text;
        Answer(false);
    });
    connect(mPlayer, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia)
            Answer(false);
        else if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
            Answer(mPlayer->hasAudio());
    });
    mPlayer->setSource(QUrl::fromLocalFile(QFileInfo(mPath).absoluteFilePath()));
}

void QtMediaPlayabilityVLX::Answer(bool playable)
{
    const QString path = mPath;
    mPath.clear();
    mTimeout->stop();
    DropPlayer();
    Q_EMIT Checked(path, playable);
}

void QtMediaPlayabilityVLX::DropPlayer()
{
    if (mPlayer == nullptr)
        return;
    mPlayer->disconnect(this);
    mPlayer->stop();
    // Not deleted at once: Answer may run inside one of its signals.
    mPlayer->deleteLater();
    mPlayer = nullptr;
}
