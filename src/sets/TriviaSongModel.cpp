/*
 * Holds each song in a shared_ptr, whose address is the row's identity and travels with the song
 * when rows are reordered. Every edit emits a signal that the list's rows follow. Of the edits,
 * only MoveRows sets the changed flag, and Save clears it after TriviaSetWriter has written the
 * songs.
 */
#include "sets/TriviaSongModel.h"

#include "core/SidebarListboxRules.h"
#include "sets/TriviaSetSongRemoval.h"
#include "sets/TriviaSetWriter.h"

TriviaSongModel::TriviaSongModel(QObject* parent)
    : QObject(parent)
{
}

TriviaSongModel::~TriviaSongModel() = default;

CNLSong TriviaSongModel::SongAt(qint32 row) const
{
    return RowInBounds(row) ? *mSongs.at(row) : CNLSong();
}

QList<CNLSong> TriviaSongModel::Songs() const
{
    QList<CNLSong> songs;
    songs.reserve(mSongs.size());
    for (const std::shared_ptr<CNLSong>& song : mSongs)
        songs.append(*song);
    return songs;
}

const void* TriviaSongModel::RowIdentity(qint32 row) const
{
    return RowInBounds(row) ? mSongs.at(row).get() : nullptr;
}

qint32 TriviaSongModel::RowOf(const void* identity) const
{
    if (!identity)
        return -1;
    // A linear search: each lookup is one pass over the rows.
    for (qint32 row = 0; row < Count(); ++row) {
        if (mSongs.at(row).get() == identity)
            return row;
    }
    return -1;
}

void TriviaSongModel::SetChanged(bool changed)
{
    mChanged = changed;
    Q_EMIT ChangedFlagSet(changed);
}

void TriviaSongModel::AppendSong(const CNLSong& song)
{
    mSongs.append(std::make_shared<CNLSong>(song));
    // The new song is always the last row, so its number is Count() - 1 after the append.
    Q_EMIT SongAppended(Count() - 1);
}

void TriviaSongModel::AppendSongs(const QList<CNLSong>& songs)
{
    for (const CNLSong& song : songs)
        AppendSong(song);
}

void TriviaSongModel::SetSongAt(qint32 row, const CNLSong& song)
{
    if (!RowInBounds(row))
        return;
    *mSongs[row] = song;
    Q_EMIT SongChanged(row);
}

QString TriviaSongModel::FileToDelete(qint32 row, const QList<qint32>& removed, const QString& setFolder) const
{
    if (!RowInBounds(row))
        return {};
    // The songs that stay: every row except this one and those in removed; TriviaSetSongRemoval
    // weighs the row's media file against these.
    QList<CNLSong> remaining;
    for (qint32 other = 0; other < Count(); ++other) {
        if (other != row && !removed.contains(other))
            remaining.append(*mSongs.at(other));
    }
    return TriviaSetSongRemoval::FileToDelete(*mSongs.at(row), setFolder, remaining);
}

void TriviaSongModel::RemoveRow(qint32 row)
{
    if (!RowInBounds(row))
        return;
    mSongs.removeAt(row);
    Q_EMIT SongRemoved(row);
}

void TriviaSongModel::MoveRows(const QList<qint32>& rows, qint32 newPosition)
{
    QList<qint32> moving;
    // Out-of-range and repeated rows are dropped, keeping first occurrences in their given order;
    // with 5 songs, rows {3, 1, 3, 9} give moving {3, 1}.
    for (const qint32 row : rows) {
        if (RowInBounds(row) && !moving.contains(row))
            moving.append(row);
    }
    if (!moving.isEmpty()) {
        // order[i] is the old row that becomes row i; the shared pointers are copied in that
        // order, so each identity stays with its song.
        const QList<qint32> order = SidebarListboxRules::OrderAfterMove(Count(), moving, newPosition);
        QList<std::shared_ptr<CNLSong>> moved;
        moved.reserve(order.size());
        for (const qint32 from : order)
            moved.append(mSongs.at(from));
        mSongs = std::move(moved);
        Q_EMIT Reordered(order);
    }
    SetChanged(true);
}

bool TriviaSongModel::Save(const QString& setFolder)
{
    // Songs() hands the writer copies; on failure the flag stays set, so the edits still count as
    // unsaved.
    if (!TriviaSetWriter::SaveSongs(setFolder, Songs()))
        return false;
    SetChanged(false);
    return true;
}
