#include "FakeMoviePlayer.h"

#include <QtCore/QFileInfo>

bool FakeMoviePlayer::OpenMovie(const QString& path)
{
    CloseMovie();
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
}

void FakeMoviePlayer::FailLater()
{
    const QString path = current;
    Q_EMIT MovieFailed(path);
}
