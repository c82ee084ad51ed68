#include "GameFlowFixture.h"

#include "core/SmartFolderItemVLX.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

QStringList SongsChangedIn(const QStringList& events)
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
    EXPECT_EQ(TakeEvents(),
        QStringList({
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
    EXPECT_EQ(AnswerHistory(),
        QStringList({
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

// Numbered songs, each with a media file of its own.
QList<CNLSong> SongsWithMedia(const QTemporaryDir& folder, int count)
{
    QList<CNLSong> songs = NumberedSongs(count);
    for (CNLSong& song : songs) {
        const QString path = folder.filePath(song.SongName + QStringLiteral(".wav"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(path));
    }
    return songs;
}

// What the owner sees of the next song while an answer is shown, and what
// SongChanged then brings: the same song, with the same file reference, so
// that nothing is read and resolved again.
TEST_F(UpcomingSongTest, TheUpcomingSongIsTheOneShownNextWithTheSameReference)
{
    const QTemporaryDir folder;
    for (const bool randomized : {false, true}) {
        SCOPED_TRACE(randomized ? "at random" : "in order");
        MakeGame(SongsWithMedia(folder, 4), {QStringLiteral("Red")}, randomized);
        QList<std::optional<CNLSong>> upcoming;
        QList<CNLSong> shown;
        onRevealAnswer = [&](bool) { upcoming.append(game->UpcomingSong()); };
        onSongChanged = [&](const CNLSong& song) { shown.append(song); };
        game->Start();
        EXPECT_FALSE(game->UpcomingSong().has_value()) << "nothing is chosen during a question";
        while (!game->GameIsOver()) {
            const CNLSong playing = shown.last();
            game->SkipSong();
            // During the answer the current song is the one on show, not a copy read again.
            ASSERT_TRUE(game->CurrentSong().has_value());
            EXPECT_EQ(game->CurrentSong()->MediaFile.get(), playing.MediaFile.get());
            FireDelay();
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_EQ(shown.size(), 4);
        ASSERT_EQ(upcoming.size(), 4);
        for (int n = 0; n < 3; ++n) {
            ASSERT_TRUE(upcoming.at(n).has_value()) << n;
            EXPECT_EQ(upcoming.at(n)->SongName, shown.at(n + 1).SongName);
            EXPECT_NE(upcoming.at(n)->MediaFile, nullptr);
            EXPECT_EQ(upcoming.at(n)->MediaFile.get(), shown.at(n + 1).MediaFile.get());
        }
        EXPECT_FALSE(upcoming.last().has_value()) << "no song is left after the last";
        EXPECT_FALSE(game->UpcomingSong().has_value());
        game.reset();
    }
}

// A skip, an award, a new team or a pause while the answer is shown change
// nothing of the song that comes next; the end of the game discards it.
TEST_F(UpcomingSongTest, TheUpcomingSongHoldsThroughTheAnswerUnlessTheGameEnds)
{
    const struct
    {
        const char* name;
        std::function<void(CNLGame&)> during;
        bool ends;
    } cases[] = {
        {"skip", [](CNLGame& g) { g.SkipSong(); }, false},
        {"award", [](CNLGame& g) { g.NextSong(g.TeamAtIndex(0)); }, false},
        {"team added", [](CNLGame& g) { g.AddTeam(QStringLiteral("Late")); }, false},
        {"pause", [](CNLGame& g) { g.PauseTimer(); }, false},
        {"end game", [](CNLGame& g) { g.StopGame(false); }, true},
        {"screen closed", [](CNLGame& g) { g.StopGame(true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGame(NumberedSongs(5), {QStringLiteral("Red")}, true);
        game->SeedRandomForTesting(7);
        game->Start();
        game->SkipSong();
        const std::optional<CNLSong> next = game->UpcomingSong();
        ASSERT_TRUE(next.has_value());
        TakeEvents();
        c.during(*game);
        if (c.ends) {
            EXPECT_FALSE(game->UpcomingSong().has_value());
            EXPECT_EQ(DelayTimer()->Mode(), CNLTimer::TimerMode::Off);
            EXPECT_TRUE(SongsChangedIn(TakeEvents()).isEmpty());
        } else {
            ASSERT_TRUE(game->UpcomingSong().has_value());
            EXPECT_EQ(game->UpcomingSong()->SongName, next->SongName);
            FireDelay();
            EXPECT_EQ(SongsChangedIn(TakeEvents()), QStringList({next->SongName}));
            EXPECT_FALSE(game->IsPaused());
            EXPECT_EQ(AnswerHistory().size(), 1) << "the answer is recorded once";
        }
        game.reset();
    }
}

} // namespace
