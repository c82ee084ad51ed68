#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <memory>

class SmartFolderItemVLX;

// One song of a trivia set: the answer, three hints, the host's notes and the
// media file. A plain record; the game, the New Game wizard and the trivia-set
// editor all pass it by value.
struct CNLSong
{
    QString Hint1;
    QString Hint2;
    QString Hint3;
    QString SongName;
    std::shared_ptr<SmartFolderItemVLX> MediaFile; // may be null
    QString Notes;
    QString MediaFileName;
};

Q_DECLARE_METATYPE(CNLSong)
