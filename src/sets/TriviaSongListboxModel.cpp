/*
 * Builds one row per existing song, then keeps the rows in step through the song model's signals.
 * The songs are held through a QPointer, so AddSongRow and ShowSongName do nothing once the model
 * is deleted.
 */
#include "sets/TriviaSongListboxModel.h"

#include "sets/TriviaSongModel.h"

TriviaSongListboxModel::TriviaSongListboxModel(TriviaSongModel& songs, QObject* parent)
    : SidebarListboxModel(parent)
    , mSongs(&songs)
{
    // The existing songs are listed before the signals are connected, so each later append adds
    // one row at the end.
    for (qint32 row = 0; row < songs.Count(); ++row)
        AddSongRow(row);
    connect(&songs, &TriviaSongModel::SongAppended, this, &TriviaSongListboxModel::AddSongRow);
    connect(&songs, &TriviaSongModel::SongChanged, this, &TriviaSongListboxModel::ShowSongName);
    connect(&songs, &TriviaSongModel::SongRemoved, this, &TriviaSongListboxModel::RemoveRow);
    connect(&songs, &TriviaSongModel::Reordered, this, &TriviaSongListboxModel::Reorder);
}

void TriviaSongListboxModel::AddSongRow(qint32 row)
{
    if (mSongs)
        AddRowSmartVLX(mSongs->SongAt(row).SongName, false, QVariant(), nullptr, 0);
}

void TriviaSongListboxModel::ShowSongName(qint32 row)
{
    if (!mSongs || !RowInBounds(row))
        return;
    const QString name = mSongs->SongAt(row).SongName;
    // A SongChanged also comes for edits to hints, notes or media, so the text is set only when
    // the name itself differs.
    if (Text(row, 0) != name)
        SetText(row, 0, name);
}
