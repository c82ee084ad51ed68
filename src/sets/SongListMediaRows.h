#pragma once

#include "sets/SongMediaSongs.h"

#include <QtCore/QPointer>

#include <functional>

class SidebarListbox;

// SongMediaSongs over an editor's song list: each row's tag holds its CNLSong
// and its text is the song name; a row's identity is its record. The owner
// hears of changes through the two functions.
class SongListMediaRows final : public SongMediaSongs
{
public:
    SongListMediaRows(
        SidebarListbox& list, std::function<void()> changed, std::function<void(qint32 row)> mediaChanged = {});

    qint32 Count() const override;
    CNLSong Song(qint32 row) const override;
    const void* RowIdentity(qint32 row) const override;
    void AppendSong(const CNLSong& song) override;
    void SetSongMedia(qint32 row, std::shared_ptr<SmartFolderItemVLX> file, const QString& fileName) override;
    void MarkChanged() override;

private:
    QPointer<SidebarListbox> mList;
    std::function<void()> mChanged;
    std::function<void(qint32)> mMediaChanged;
};
