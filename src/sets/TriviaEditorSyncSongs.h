#pragma once

#include "sets/ServerSyncSongs.h"

#include <QtCore/QPointer>

class wndTriviaEditor;

// The songs of one trivia-set editor as the server sync reads and changes
// them. Once the editor is gone there are no songs and nothing changes.
class TriviaEditorSyncSongs : public ServerSyncSongs
{
public:
    explicit TriviaEditorSyncSongs(wndTriviaEditor& editor);

    QList<CNLSong> Songs() const override;
    void SetSongName(qint32 row, const QString& name) override;
    void SetHints(qint32 row, const QString& hint1, const QString& hint2, const QString& hint3) override;
    void ClearSelection() override;
    void MarkChanged() override;

private:
    QPointer<wndTriviaEditor> mEditor;
};
