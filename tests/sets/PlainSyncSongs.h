/*
 * Lets the server sync run against an in-memory song list in tests. PlainSyncSongs forwards every
 * read and edit to a PlainSongList it borrows, and that list counts MarkChanged calls and records
 * a ClearSelection so tests can check what the sync asked for. MakeSong fills every song's notes
 * with a fixed text, so a test can prove the sync left the notes alone.
 */
#pragma once

#include "sets/ServerSyncSongs.h"

#include <QtCore/QList>

// A plain list of songs for the sync to read and change, with a record of
// what the sync asked of its list.
struct PlainSongList
{
    QList<CNLSong> Songs;
    int ChangedMarks = 0;
    bool SelectionCleared = false;
};

class PlainSyncSongs final : public ServerSyncSongs
{
public:
    explicit PlainSyncSongs(PlainSongList& list)
        : mList(list)
    {
    }

    QList<CNLSong> Songs() const override { return mList.Songs; }
    void SetSongName(qint32 row, const QString& name) override { mList.Songs[row].SongName = name; }
    void SetHints(qint32 row, const QString& hint1, const QString& hint2, const QString& hint3) override
    {
        CNLSong& song = mList.Songs[row];
        song.Hint1 = hint1;
        song.Hint2 = hint2;
        song.Hint3 = hint3;
    }
    void ClearSelection() override { mList.SelectionCleared = true; }
    void MarkChanged() override { ++mList.ChangedMarks; }

private:
    // Only a reference, so the PlainSongList must outlive this object, and tests read their
    // results from the list itself.
    PlainSongList& mList;
};

inline CNLSong MakeSong(const QString& name, const QString& hint1 = {}, const QString& hint2 = {},
    const QString& hint3 = {}, const QString& fileName = {})
{
    CNLSong song;
    song.SongName = name;
    song.Hint1 = hint1;
    song.Hint2 = hint2;
    song.Hint3 = hint3;
    song.MediaFileName = fileName;
    song.Notes = QStringLiteral("notes stay home");
    return song;
}
