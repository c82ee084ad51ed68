/*
 * A fake player that keeps the flags mHasMovie and mSoundReported for Play and ReportSound to
 * consult. OpenMovie either takes the prepared path or opens a file afresh.
 */
#include "FakeMoviePlayer.h"

#include <QtCore/QFileInfo>

bool FakeMoviePlayer::OpenMovie(const QString& path)
{
    // Copied first, because CloseMovie clears prepared.
    const QString ready = prepared;
    CloseMovie();
    mSoundReported = false;
    // A preparation counts only if the file still exists when it is opened.
    if (!path.isEmpty() && path == ready && QFileInfo(path).isFile()) {
        openedPrepared.append(path);
        current = path;
        mHasMovie = true;
        return true;
    }
    // Every path that is not taken from a preparation is recorded here, even an empty one or one
    // that fails.
    opened.append(path);
    if (!QFileInfo(path).isFile())
        return false;
    current = path;
    mHasMovie = true;
    return true;
}

void FakeMoviePlayer::Play()
{
    if (!mHasMovie)
        return;
    playing = true;
    ++plays;
    if (reportsSound)
        ReportSound();
}

void FakeMoviePlayer::ReportSound(int heardForMs)
{
    // Sound is reported at most once per opened movie. OpenMovie resets the flag.
    if (!mHasMovie || mSoundReported)
        return;
    mSoundReported = true;
    Q_EMIT SoundBegan(heardForMs);
}

void FakeMoviePlayer::CloseMovie()
{
    mHasMovie = false;
    playing = false;
    current.clear();
    prepared.clear();
}

void FakeMoviePlayer::PrepareMovie(const QString& path, int dueInMs)
{
    // A missing file leaves nothing prepared, and its due time becomes -1.
    prepared = QFileInfo(path).isFile() ? path : QString();
    preparedDueMs = prepared.isEmpty() ? -1 : dueInMs;
}

void FakeMoviePlayer::FailLater()
{
    const QString path = current;
    Q_EMIT MovieFailed(path);
}
