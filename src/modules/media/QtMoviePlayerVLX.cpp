#include "modules/media/QtMoviePlayerVLX.h"

#include "modules/media/QtMovieTrackVLX.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcMoviePlayer, "cantrelo.platform.movieplayer")

namespace {

// The clean absolute path of a file that can be read, else an empty text.
QString ReadableFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return QString();
    return info.absoluteFilePath();
}

} // namespace

QtMoviePlayerVLX::QtMoviePlayerVLX(QObject* parent)
    : MoviePlayerVLX(parent)
{
}

QtMoviePlayerVLX::~QtMoviePlayerVLX() = default;

bool QtMoviePlayerVLX::OpenMovie(const QString& path)
{
    Retire(mCurrent);
    const QString file = ReadableFile(path);
    if (file.isEmpty()) {
        qCWarning(lcMoviePlayer) << "cannot open" << path;
        DiscardPreparedMovie();
        return false;
    }
    if (mPrepared && mPrepared->Path() == file && !mPrepared->HasFailed()) {
        mCurrent = mPrepared;
        mPrepared = nullptr;
        mCurrent->SetLooping(mLooping);
        return true;
    }
    // A failed preparation is loaded afresh, so that its failure is reported.
    DiscardPreparedMovie();
    mCurrent = MakeTrack(file);
    return true;
}

bool QtMoviePlayerVLX::HasMovie() const
{
    return mCurrent != nullptr;
}

void QtMoviePlayerVLX::Play()
{
    if (mCurrent)
        mCurrent->Play();
}

void QtMoviePlayerVLX::Stop()
{
    if (mCurrent)
        mCurrent->Pause();
}

void QtMoviePlayerVLX::CloseMovie()
{
    Retire(mCurrent);
    Retire(mPrepared);
}

void QtMoviePlayerVLX::SetLooping(bool loop)
{
    mLooping = loop;
    if (mCurrent)
        mCurrent->SetLooping(loop);
}

void QtMoviePlayerVLX::PrepareMovie(const QString& path)
{
    Retire(mPrepared);
    const QString file = ReadableFile(path);
    if (file.isEmpty())
        return;
    mPrepared = MakeTrack(file);
    // Paused rather than stopped: the decoder and the sound output are made
    // and the first samples are ready before the song is asked to play.
    mPrepared->Pause();
}

void QtMoviePlayerVLX::DiscardPreparedMovie()
{
    Retire(mPrepared);
}

QtMovieTrackVLX* QtMoviePlayerVLX::MakeTrack(const QString& absolutePath)
{
    auto* track = new QtMovieTrackVLX(absolutePath, mLooping, this);
    connect(track, &QtMovieTrackVLX::Failed, this, [this, track](const QString& failedPath) {
        // Only the current song's failure is news; a prepared one is retried on opening.
        if (track == mCurrent)
            Q_EMIT MovieFailed(failedPath);
    });
    return track;
}

void QtMoviePlayerVLX::Retire(QtMovieTrackVLX*& track)
{
    if (track)
        track->Retire();
    track = nullptr;
}
