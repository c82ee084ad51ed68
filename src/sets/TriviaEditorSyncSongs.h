#pragma once

#include "sets/ServerSyncSongs.h"

#include <QtCore/QPointer>

#include <functional>

class TriviaSongModel;
class wndTriviaEditor;

// The songs of one trivia-set editor's model as the server sync reads and
// changes them. Once the model is gone there are no songs and nothing changes.
class TriviaEditorSyncSongs : public ServerSyncSongs
{
public:
    // Writes a changed song back into its row.
    using WriteSong = std::function<void(qint32 row, const CNLSong& song)>;

    // The editor's songs: written back through the editor, so the song it
    // shows follows; clearing the selection clears its list's.
    explicit TriviaEditorSyncSongs(wndTriviaEditor& editor);
    // The model's songs, written back by write (the model's own SetSongAt
    // when empty); clearSelection may be empty.
    TriviaEditorSyncSongs(TriviaSongModel& songs, WriteSong write, std::function<void()> clearSelection);

    QList<CNLSong> Songs() const override;
    void SetSongName(qint32 row, const QString& name) override;
    void SetHints(qint32 row, const QString& hint1, const QString& hint2, const QString& hint3) override;
    void ClearSelection() override;
    void MarkChanged() override;

private:
    void Change(qint32 row, const std::function<void(CNLSong&)>& change);

    QPointer<TriviaSongModel> mSongs;
    WriteSong mWrite;
    std::function<void()> mClearSelection;
};
