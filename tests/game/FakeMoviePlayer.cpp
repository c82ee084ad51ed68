#include "FakeMoviePlayer.h"

#include <QtCore/QFileInfo>

bool FakeMoviePlayer::OpenMovie(const QString& path)
{
    const QString ready = prepared;
    CloseMovie();
    if (!path.isEmpty() && path == ready && QFileInfo(path).isFile()) {
        openedPrepared.append(path);
        current = path;
        mHasMovie = true;
        return true;
    }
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
}

void FakeMoviePlayer::CloseMovie()
{
    mHasMovie = false;
    playing = false;
    current.clear();
    prepared.clear();
}

void FakeMoviePlayer::PrepareMovie(const QString& path)
{
    prepared = QFileInfo(path).isFile() ? path : QString();
}

void FakeMoviePlayer::FailLater()
{
    const QString path = current;
    Q_EMIT MovieFailed(path);
}
