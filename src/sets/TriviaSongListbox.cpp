#include "sets/TriviaSongListbox.h"

#include "sets/TriviaSongModel.h"

TriviaSongListbox::TriviaSongListbox(QWidget* parent)
    : SidebarListbox(parent)
{
}

void TriviaSongListbox::ShowSongs(TriviaSongModel& songs)
{
    if (mSongs)
        mSongs->disconnect(this);
    mSongs = &songs;
    DeleteAllRows();
    for (qint32 row = 0; row < songs.Count(); ++row)
        AddSongRow(row);
    connect(&songs, &TriviaSongModel::SongAppended, this, &TriviaSongListbox::AddSongRow);
    connect(&songs, &TriviaSongModel::SongChanged, this, &TriviaSongListbox::ShowSongName);
    connect(&songs, &TriviaSongModel::SongRemoved, this, &TriviaSongListbox::RemoveRow);
    connect(&songs, &TriviaSongModel::Reordered, this, &TriviaSongListbox::ReorderRows);
}

void TriviaSongListbox::AddSongRow(qint32 row)
{
    if (mSongs)
        AddRowSmartVLX(mSongs->SongAt(row).SongName, false, QVariant(), nullptr, 0);
}

void TriviaSongListbox::ShowSongName(qint32 row)
{
    if (!mSongs || !RowInBounds(row))
        return;
    const QString name = mSongs->SongAt(row).SongName;
    if (Cell(row, 0) != name)
        SetCell(row, 0, name);
}

QList<qint32> TriviaSongListbox::SelectedSongRows() const
{
    QList<qint32> rows;
    for (qint32 row = 0; row < ListCount(); ++row) {
        if (Selected(row))
            rows.append(row);
    }
    return rows;
}

bool TriviaSongListbox::KeyDown(const QString& key)
{
    return OnKeyDown ? OnKeyDown(key) : false;
}

bool TriviaSongListbox::DragReorderRows(qint32 newPosition, qint32 parentRow)
{
    mMoved = OnDragReorderRows && OnDragReorderRows(newPosition, parentRow);
    return true;
}

bool TriviaSongListbox::DropSelectedRowsAt(qint32 newPosition)
{
    if (SelectedSongRows().isEmpty())
        return false;
    mMoved = false;
    Event_DragReorderRows(newPosition, -1);
    return mMoved;
}
