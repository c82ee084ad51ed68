#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One song of the sample trivia set: what the host sees and the melody to play.
struct SampleSong
{
    QString FileName;
    QString SongName;
    QString Hint1;
    QString Hint2;
    QString Hint3;
    QString Notes;
    int BeatsPerMinute = 120;
    // Space-separated notes "<pitch><octave>[#|b]:<beats>", "R:<beats>" for a rest,
    // for example "C4:1 D#4:0.5 R:0.5".
    QString Melody;
};

QList<SampleSong> SampleSongs();
