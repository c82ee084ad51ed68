#pragma once

#include "engine/CNLSong.h"

#include <QtCore/QString>

#include <memory>

class SmartFolderItemVLX;

// The songs that adding, replacing and dropping media read and change: the
// rows of one editor's song list. Each row has an identity that stays with
// it while rows move, so a copy that ends after the list changed still finds
// its song, or finds it gone. Widget-free.
class SongMediaSongs
{
public:
    virtual ~SongMediaSongs() = default;

    virtual qint32 Count() const = 0;
    virtual CNLSong Song(qint32 row) const = 0;
    // Null for no row.
    virtual const void* RowIdentity(qint32 row) const = 0;
    // Appends a row for the song; the selection stays as it is.
    virtual void AppendSong(const CNLSong& song) = 0;
    // Gives the song of the row a new media file.
    virtual void SetSongMedia(qint32 row, std::shared_ptr<SmartFolderItemVLX> file, const QString& fileName) = 0;
    // The songs now differ from the saved set.
    virtual void MarkChanged() = 0;

    // The row of that identity, or -1 when it is gone.
    qint32 RowOf(const void* identity) const;
};
