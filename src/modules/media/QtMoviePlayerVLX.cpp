#include "modules/media/QtMoviePlayerVLX.h"

#include "modules/media/QtMovieTrackVLX.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

#include <algorithm>

#include <fcntl.h>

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

// What a started track takes to be heard before one has been measured: a
// loaded machine's start of a local file (its decoding and the sound
// server's buffering).
constexpr int kDefaultStartLatencyMs = 160;
// Beyond this a measured latency is taken for a hiccup, not the norm.
constexpr int kLongestStartLatencyMs = 400;
// How many of the last latencies measured decide the next start.
constexpr qsizetype kStartLatenciesKept = 5;

// Asks the kernel to read the file ahead, so that the track's start finds it
// in memory; returns at once.
void ReadAhead(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_WILLNEED);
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
    mSoundReported = false;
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
    if (!mCurrent)
        return;
    mCurrent->Play();
    // A prepared track may have been heard before it became current.
    if (mCurrent->HasSounded() && !mSoundReported) {
        mSoundReported = true;
        Q_EMIT SoundBegan(mCurrent->HeardForMs());
    }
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

void QtMoviePlayerVLX::PrepareMovie(const QString& path, int dueInMs)
{
    Retire(mPrepared);
    const QString file = ReadableFile(path);
    if (file.isEmpty())
        return;
    ReadAhead(file);
    mPrepared = MakeTrack(file);
    mPrepared->PlayIn(dueInMs - StartLatencyMs());
}

// The median of the latencies kept: a busy machine's start varies by a tenth
// of a second either way, and one slow start should not move the next song.
int QtMoviePlayerVLX::StartLatencyMs() const
{
    if (mStartLatencies.isEmpty())
        return kDefaultStartLatencyMs;
    QList<int> sorted = mStartLatencies;
    std::sort(sorted.begin(), sorted.end());
    return sorted.at(sorted.size() / 2);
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
    // The player's first track also waits for the backend to load.
    const bool warm = mTracksMade++ > 0;
    connect(track, &QtMovieTrackVLX::Sounded, this,
        [this, track, warm](int latencyMs, int heardForMs) { TrackSounded(track, latencyMs, heardForMs, warm); });
    return track;
}

void QtMoviePlayerVLX::TrackSounded(QtMovieTrackVLX* track, int latencyMs, int heardForMs, bool warm)
{
    qCDebug(lcMoviePlayer) << track->Path() << "was heard" << latencyMs << "ms after it started, seen" << heardForMs
                           << "ms later";
    if (warm && latencyMs <= kLongestStartLatencyMs) {
        mStartLatencies.append(latencyMs);
        if (mStartLatencies.size() > kStartLatenciesKept)
            mStartLatencies.removeFirst();
    }
    if (track == mCurrent && !mSoundReported) {
        mSoundReported = true;
        Q_EMIT SoundBegan(heardForMs);
    }
}

void QtMoviePlayerVLX::Retire(QtMovieTrackVLX*& track)
{
    if (track)
        track->Retire();
    track = nullptr;
}
