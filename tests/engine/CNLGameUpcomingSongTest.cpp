#include "GameFlowFixture.h"

#include "core/SmartFolderItemVLX.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

[[maybe_unused]] QStringList SongsChangedIn(const QStringList& events)
{
    QStringList songs;
    for (const QString& event : events) {
        if (event.startsWith(QStringLiteral("SongChanged ")))
            songs.append(event.mid(12));
    }
    return songs;
}

class UpcomingSongTest : public GameFlowFixture
{
protected:
    // Plays a seeded game at random to its end, answering the n-th song shown
    // (from 1) in the n-th way: an award without the answer shown, a skip with
    // a team added while the answer is shown, a time-out with a pause while the
    // answer is shown, a song given up inside SongChanged, an award with the
    // answer shown, then skips.
    void PlayScriptedGame(quint32 seed)
    {
        MakeGame(NumberedSongs(8), {QStringLiteral("Red"), QStringLiteral("Blue")}, true);
        game->SeedRandomForTesting(seed);
        int shown = 0;
        onSongChanged = [&](const CNLSong&) {
            if (++shown == 4)
                game->NextSong(-1);
        };
        game->Start();
        for (int guard = 0; guard < 20 && !game->GameIsOver(); ++guard) {
            switch (shown) {
            case 1:
                game->NextSong(game->TeamAtIndex(0));
                break;
            case 2:
                game->SkipSong();
                game->AddTeam(QStringLiteral("Late"));
                break;
            case 3:
                TickUntil(40);
                game->PauseTimer();
                break;
            case 4:
                break; // given up already
            case 5: {
                const ShowAnswerIfCorrectOn showAnswer;
                TickUntil(15);
                game->NextSong(game->TeamAtIndex(1));
                break;
            }
            default:
                game->SkipSong();
                break;
            }
            FireDelay();
            if (HasFatalFailure())
                return;
        }
    }
};

// Recorded from the engine that chose each song only when the delay timer
// fired: choosing it when the answer is recorded draws the same numbers.
TEST_F(UpcomingSongTest, ASeededGamePlaysTheRecordedSequence)
{
    PlayScriptedGame(20240528);
    EXPECT_EQ(TakeEvents(), QStringList({
        QStringLiteral("SongChanged Song 8"),
        QStringLiteral("SongChanged Song 1"),
        QStringLiteral("RevealAnswer false"),
        QStringLiteral("SongChanged Song 3"),
        QStringLiteral("ShowHint 3.1 @3"),
        QStringLiteral("ShowHint 3.2 @2"),
        QStringLiteral("ShowHint 3.3 @1"),
        QStringLiteral("RevealAnswer false"),
        QStringLiteral("Paused"),
        QStringLiteral("SongChanged Song 6"),
        QStringLiteral("RevealAnswer false"),
        QStringLiteral("SongChanged Song 7"),
        QStringLiteral("ShowHint 7.1 @3"),
        QStringLiteral("RevealAnswer true"),
        QStringLiteral("SongChanged Song 2"),
        QStringLiteral("RevealAnswer false"),
        QStringLiteral("SongChanged Song 5"),
        QStringLiteral("RevealAnswer false"),
        QStringLiteral("SongChanged Song 4"),
        QStringLiteral("RevealAnswer false"),
        QStringLiteral("Paused"),
        QStringLiteral("GameOver false"),
    }));
    EXPECT_EQ(AnswerHistory(), QStringList({
        QStringLiteral("8/1/4/0"),
        QStringLiteral("1/-1/4/0"),
        QStringLiteral("3/-1/1/40"),
        QStringLiteral("6/-1/4/0"),
        QStringLiteral("7/2/3/15"),
        QStringLiteral("2/-1/4/0"),
        QStringLiteral("5/-1/4/0"),
        QStringLiteral("4/-1/4/0"),
    }));
}

} // namespace
