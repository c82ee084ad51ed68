#pragma once

#include "engine/CNLSong.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

// The songs of one trivia set as its editor holds them: the songs in their
// order (row 0 first), each with an identity that stays with it while rows
// move, and whether they differ from the saved set. The editor's list shows
// the rows and hears of every change through the signals. Rows are numbered
// from 0; a row that does not exist changes nothing and reads as an empty song.
class TriviaSongModel : public QObject
{
    Q_OBJECT

public:
    explicit TriviaSongModel(QObject* parent = nullptr);
    ~TriviaSongModel() override;

    qint32 Count() const { return static_cast<qint32>(mSongs.size()); }
    bool RowInBounds(qint32 row) const { return row >= 0 && row < Count(); }
    CNLSong SongAt(qint32 row) const;
    QList<CNLSong> Songs() const;

    // The row's identity, null for no row; the row of an identity, -1 once
    // its song is gone.
    const void* RowIdentity(qint32 row) const;
    qint32 RowOf(const void* identity) const;

    // Unsaved changes. Setting the flag always announces it.
    bool IsChanged() const { return mChanged; }
    void SetChanged(bool changed);

    // Appends the song; the flag stays as it is.
    void AppendSong(const CNLSong& song);
    void AppendSongs(const QList<CNLSong>& songs);
    // Changes the song of the row in place; the flag stays as it is.
    void SetSongAt(qint32 row, const CNLSong& song);

    // The media file that removing the row may delete while the rows in
    // removed go with it and all others stay; empty when nothing may be
    // deleted.
    QString FileToDelete(qint32 row, const QList<qint32>& removed, const QString& setFolder) const;
    void RemoveRow(qint32 row);

    // Takes the rows out and puts them back, in the order given, at
    // newPosition among the rows that stay; the songs differ from the saved
    // set afterwards.
    void MoveRows(const QList<qint32>& rows, qint32 newPosition);

    // Writes the songs to the set folder's "setup.xml"; true, with the flag
    // cleared, when they were written.
    bool Save(const QString& setFolder);

Q_SIGNALS:
    void SongAppended(qint32 row);
    void SongChanged(qint32 row);
    void SongRemoved(qint32 row);
    // order[i] is the old number of the row that became row i.
    void Reordered(const QList<qint32>& order);
    void ChangedFlagSet(bool changed);

private:
    QList<std::shared_ptr<CNLSong>> mSongs;
    bool mChanged = false;
};
