/*
 * Builds a started game for engine tests from team names and song names, and routes every question
 * to the recorder until destruction. Each team starts at zero points. Each song's hints are
 * numbered by its position. TakeMessages hands over the recorded messages and empties the list.
 * Scores reads the teams back as "name=points".
 */
#include "GameTestSupport.h"

#include "core/Questions.h"
#include "engine/CNLTeam.h"

GameTestBed::GameTestBed(const QStringList& teams, const QStringList& songNames)
{
    Questions::SetAsker(Answerer());
    QList<CNLSong> songs;
    for (qsizetype i = 0; i < songNames.size(); ++i) {
        CNLSong song;
        song.SongName = songNames.at(i);
        // The hints use the song's 1-based position: the second song (i = 1) gets "2.1", "2.2" and
        // "2.3".
        song.Hint1 = QStringLiteral("%1.1").arg(i + 1);
        song.Hint2 = QStringLiteral("%1.2").arg(i + 1);
        song.Hint3 = QStringLiteral("%1.3").arg(i + 1);
        songs.append(song);
    }
    QList<CNLTeam> list;
    for (const QString& name : teams)
        list.append(CNLTeam{name, 0});
    game = std::make_unique<CNLGame>();
    game->Setup(songs, list);
    game->Start();
}

GameTestBed::~GameTestBed()
{
    Questions::SetAsker({});
}

QStringList GameTestBed::TakeMessages()
{
    QStringList taken;
    // Swapping hands over the recorded messages and leaves the list empty for the next call.
    taken.swap(messages);
    return taken;
}

QStringList GameTestBed::Scores() const
{
    QStringList scores;
    for (qint32 i = 0; i < game->TeamCount(); ++i) {
        const auto team = game->TeamAtIndex(i);
        scores.append(team->Name + QLatin1Char('=') + QString::number(team->Points));
    }
    return scores;
}
