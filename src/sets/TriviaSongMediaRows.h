#pragma once

#include "sets/SongMediaSongs.h"

#include <QtCore/QPointer>

#include <functional>

class TriviaSongModel;

// SongMediaSongs over an editor's song model; a row's identity is the
// model's. The owner hears of changes through the two functions. Once the
// model is gone there are no songs and nothing changes.
class TriviaSongMediaRows final : public SongMediaSongs
{
public:
    TriviaSongMediaRows(
        TriviaSongModel& songs, std::function<void()> changed, std::function<void(qint32 row)> mediaChanged = {});

    qint32 Count() const override;
    CNLSong Song(qint32 row) const override;
    const void* RowIdentity(qint32 row) const override;
    void AppendSong(const CNLSong& song) override;
    void SetSongMedia(qint32 row, std::shared_ptr<SmartFolderItemVLX> file, const QString& fileName) override;
    void MarkChanged() override;

private:
    QPointer<TriviaSongModel> mSongs;
    std::function<void()> mChanged;
    std::function<void(qint32)> mMediaChanged;
};
