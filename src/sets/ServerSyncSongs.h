#pragma once

#include "engine/CNLSong.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The songs that a server sync reads and changes: the rows of one editor's
// song list, row 0 first. The sync sends them and writes the names and hints
// of the server's reply back into them. Widget-free, so the sync's logic is
// tested on a plain list.
class ServerSyncSongs
{
public:
    virtual ~ServerSyncSongs() = default;

    // The songs in row order.
    virtual QList<CNLSong> Songs() const = 0;
    // Writes the song's name, which is also its row's text.
    virtual void SetSongName(qint32 row, const QString& name) = 0;
    virtual void SetHints(qint32 row, const QString& hint1, const QString& hint2, const QString& hint3) = 0;
    // No row selected, so the detail fields show no song while the sync runs.
    virtual void ClearSelection() = 0;
    // The songs now differ from the saved set.
    virtual void MarkChanged() = 0;
};
