/*
 * Adapts a TriviaSongModel to the SongMediaSongs interface. Reads and appends pass straight
 * through to the model, and a media assignment rewrites the row's song and then calls the media
 * callback. Each call checks the QPointer first, and once the model is gone reads give no rows and
 * empty songs.
 */
#include "sets/TriviaSongMediaRows.h"

#include "sets/TriviaSongModel.h"

TriviaSongMediaRows::TriviaSongMediaRows(
    TriviaSongModel& songs, std::function<void()> changed, std::function<void(qint32 row)> mediaChanged)
    : mSongs(&songs)
    , mChanged(std::move(changed))
    , mMediaChanged(std::move(mediaChanged))
{
}

qint32 TriviaSongMediaRows::Count() const
{
    return mSongs ? mSongs->Count() : 0;
}

CNLSong TriviaSongMediaRows::Song(qint32 row) const
{
    return mSongs ? mSongs->SongAt(row) : CNLSong();
}

const void* TriviaSongMediaRows::RowIdentity(qint32 row) const
{
    return mSongs ? mSongs->RowIdentity(row) : nullptr;
}

void TriviaSongMediaRows::AppendSong(const CNLSong& song)
{
    if (mSongs)
        mSongs->AppendSong(song);
}

void TriviaSongMediaRows::SetSongMedia(qint32 row, std::shared_ptr<SmartFolderItemVLX> file, const QString& fileName)
{
    if (!mSongs || !mSongs->RowInBounds(row))
        return;
    // The song is copied, only its two media fields change, and it is written back whole, so the
    // model emits one SongChanged for the row.
    CNLSong song = mSongs->SongAt(row);
    song.MediaFile = std::move(file);
    song.MediaFileName = fileName;
    mSongs->SetSongAt(row, song);
    if (mMediaChanged)
        mMediaChanged(row);
}

void TriviaSongMediaRows::MarkChanged()
{
    if (mChanged)
        mChanged();
}
