#include "sets/TriviaEditorSyncSongs.h"

#include "sets/TriviaSongListbox.h"
#include "sets/wndTriviaEditor.h"

TriviaEditorSyncSongs::TriviaEditorSyncSongs(wndTriviaEditor& editor)
    : mEditor(&editor)
{
}

QList<CNLSong> TriviaEditorSyncSongs::Songs() const
{
    return mEditor ? mEditor->Songs() : QList<CNLSong>();
}

void TriviaEditorSyncSongs::SetSongName(qint32 row, const QString& name)
{
    if (!mEditor || !mEditor->lstSongs()->RowInBounds(row))
        return;
    CNLSong song = mEditor->SongAt(row);
    song.SongName = name;
    mEditor->SetSongAt(row, song);
}

void TriviaEditorSyncSongs::SetHints(qint32 row, const QString& hint1, const QString& hint2, const QString& hint3)
{
    if (!mEditor || !mEditor->lstSongs()->RowInBounds(row))
        return;
    CNLSong song = mEditor->SongAt(row);
    song.Hint1 = hint1;
    song.Hint2 = hint2;
    song.Hint3 = hint3;
    mEditor->SetSongAt(row, song);
}

void TriviaEditorSyncSongs::ClearSelection()
{
    if (mEditor)
        mEditor->lstSongs()->SetListIndex(-1);
}

void TriviaEditorSyncSongs::MarkChanged()
{
    if (mEditor)
        mEditor->SetContentsChanged(true);
}
