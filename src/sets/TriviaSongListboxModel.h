#pragma once

#include "core/SidebarListboxModel.h"

#include <QtCore/QPointer>

class TriviaSongModel;

// The rows of the trivia-set editor's song list, kept from a TriviaSongModel:
// one plain row per song with the song's name as its text (row n is the
// songs' row n), following every append, change, removal and new order of
// the songs. Once the songs are gone the rows stay as they are.
class TriviaSongListboxModel : public SidebarListboxModel
{
    Q_OBJECT

public:
    explicit TriviaSongListboxModel(TriviaSongModel& songs, QObject* parent = nullptr);

private:
    void AddSongRow(qint32 row);
    void ShowSongName(qint32 row);

    QPointer<TriviaSongModel> mSongs;
};
