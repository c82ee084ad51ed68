/*
 * Reads the song list from a model held by QPointer and changes one row at a time: it copies the
 * song, alters the copy and writes it back. The write goes either through the editor, so its
 * display follows, or straight into the model.
 */
#include "sets/TriviaEditorSyncSongs.h"

#include "sets/TriviaSongListbox.h"
#include "sets/TriviaSongModel.h"
#include "sets/wndTriviaEditor.h"

TriviaEditorSyncSongs::TriviaEditorSyncSongs(wndTriviaEditor& editor)
    : TriviaEditorSyncSongs(
        editor.SongModel(),
        [window = QPointer<wndTriviaEditor>(&editor)](qint32 row, const CNLSong& song) {
            if (window)
                window->SetSongAt(row, song);
        },
        [window = QPointer<wndTriviaEditor>(&editor)] {
            if (window)
                window->lstSongs()->SetListIndex(-1);
        })
{
}

TriviaEditorSyncSongs::TriviaEditorSyncSongs(
    TriviaSongModel& songs, WriteSong write, std::function<void()> clearSelection)
    : mSongs(&songs)
    , mWrite(std::move(write))
    , mClearSelection(std::move(clearSelection))
{
}

QList<CNLSong> TriviaEditorSyncSongs::Songs() const
{
    return mSongs ? mSongs->Songs() : QList<CNLSong>();
}

void TriviaEditorSyncSongs::Change(qint32 row, const std::function<void(CNLSong&)>& change)
{
    // A vanished model or a row outside it leaves everything unchanged, and the change function is
    // never called.
    if (!mSongs || !mSongs->RowInBounds(row))
        return;
    CNLSong song = mSongs->SongAt(row);
    change(song);
    if (mWrite)
        mWrite(row, song);
    else
        mSongs->SetSongAt(row, song);
}

void TriviaEditorSyncSongs::SetSongName(qint32 row, const QString& name)
{
    Change(row, [&name](CNLSong& song) { song.SongName = name; });
}

void TriviaEditorSyncSongs::SetHints(qint32 row, const QString& hint1, const QString& hint2, const QString& hint3)
{
    Change(row, [&](CNLSong& song) {
        song.Hint1 = hint1;
        song.Hint2 = hint2;
        song.Hint3 = hint3;
    });
}

void TriviaEditorSyncSongs::ClearSelection()
{
    if (mSongs && mClearSelection)
        mClearSelection();
}

void TriviaEditorSyncSongs::MarkChanged()
{
    if (mSongs)
        mSongs->SetChanged(true);
}
