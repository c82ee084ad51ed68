/*
 * Implements SongMediaSongs over a SidebarListbox, keeping each row's CNLSong in its tag. The list
 * is held through a QPointer, so once it is destroyed, row reads return empty values and writes do
 * nothing. The two callbacks are still called as before.
 */
#include "sets/SongListMediaRows.h"

#include "ui/controls/drawn/SidebarListbox.h"

SongListMediaRows::SongListMediaRows(
    SidebarListbox& list, std::function<void()> changed, std::function<void(qint32 row)> mediaChanged)
    : mList(&list)
    , mChanged(std::move(changed))
    , mMediaChanged(std::move(mediaChanged))
{
}

qint32 SongListMediaRows::Count() const
{
    return mList ? mList->ListCount() : 0;
}

CNLSong SongListMediaRows::Song(qint32 row) const
{
    return mList ? mList->RowTag(row).value<CNLSong>() : CNLSong();
}

const void* SongListMediaRows::RowIdentity(qint32 row) const
{
    return mList ? mList->RowData(row).get() : nullptr;
}

void SongListMediaRows::AppendSong(const CNLSong& song)
{
    if (mList)
        mList->AddRowSmartVLX(song.SongName, false, QVariant::fromValue(song), nullptr, 0);
}

void SongListMediaRows::SetSongMedia(qint32 row, std::shared_ptr<SmartFolderItemVLX> file, const QString& fileName)
{
    // An out-of-range row changes nothing and fires no callback.
    if (!mList || !mList->RowInBounds(row))
        return;
    // The tag yields a copy, which is edited and stored back with SetRowTag.
    CNLSong song = mList->RowTag(row).value<CNLSong>();
    song.MediaFile = std::move(file);
    song.MediaFileName = fileName;
    mList->SetRowTag(row, QVariant::fromValue(song));
    if (mMediaChanged)
        mMediaChanged(row);
}

void SongListMediaRows::MarkChanged()
{
    if (mChanged)
        mChanged();
}
