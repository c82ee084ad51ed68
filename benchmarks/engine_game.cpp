// A game of 1,000 songs (each with a media file) and 20 teams on a fake clock:
// the time of Setup, and the engine's time per song when every song is won by
// an award after its first hint.
#include "BenchMain.h"
#include "core/SmartFolderItemVLX.h"
#include "engine/CNLGame.h"
#include "engine/CNLTimer.h"
#include "platform/MicrosecondClock.h"
#include "platform/ProcessMemory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Shared by Songs and by the check in BM_PlayByAwards that exactly this many SongChanged signals
// arrived in one game.
constexpr int kSongs = 1000;
constexpr int kTeams = 20;

// Fake time in microseconds, handed to MicrosecondClock in main; only BM_PlayByAwards moves it, by
// 500,000 per question-timer tick.
double gNow = 1'000'000'000.0;

// The temporary directory is static, so both benchmarks write their empty media files into one
// folder that lives until the process exits. If a file cannot be created, the song still gets its
// media reference. With withMedia false, MediaFile is left at its default.
QList<CNLSong> Songs(bool withMedia = true)
{
    static QTemporaryDir media;
    QList<CNLSong> songs;
    for (int n = 0; n < kSongs; ++n) {
        CNLSong song;
        if (withMedia) {
            const QString path = media.filePath(QStringLiteral("song %1.m4a").arg(n));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.close();
            song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(path));
        }
        song.SongName = QStringLiteral("Theme song number %1").arg(n);
        song.Hint1 = QStringLiteral("First hint of song %1").arg(n);
        song.Hint2 = QStringLiteral("Second hint of song %1").arg(n);
        song.Hint3 = QStringLiteral("Third hint of song %1").arg(n);
        songs.append(song);
    }
    return songs;
}

QList<CNLTeam> Teams()
{
    QList<CNLTeam> teams;
    for (int n = 0; n < kTeams; ++n)
        teams.append(CNLTeam{QStringLiteral("Team %1").arg(n), 0});
    return teams;
}

// Sorts its own copy and returns the upper middle for even counts: for {4, 1, 3, 2} it sorts to
// {1, 2, 3, 4} and returns index 2, which is 3. An empty list yields 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Argument 1: every song has a media file reference; 0: none, the store alone.
void BM_Setup(benchmark::State& state)
{
    const QList<CNLSong> songs = Songs(state.range(0) != 0);
    const QList<CNLTeam> teams = Teams();
    for (auto _ : state) {
        // Construction and destruction of the game are paused, so the timing covers Setup alone.
        state.PauseTiming();
        auto game = std::make_unique<CNLGame>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game->Setup(songs, teams));
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Setup)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PlayByAwards(benchmark::State& state)
{
    const QList<CNLSong> songs = Songs();
    const QList<CNLTeam> teams = Teams();
    std::vector<double> perSong;
    for (auto _ : state) {
        state.PauseTiming();
        CNLGame game;
        // Even with a random song order, the winning team still follows the loop counter, not the
        // song.
        game.Randomized = true;
        game.Setup(songs, teams);
        int played = 0;
        // Counts songs actually shown, so a game that ends early or repeats songs is reported as
        // an error below.
        QObject::connect(&game, &CNLGame::SongChanged, &game, [&played](const CNLSong&) { ++played; });
        state.ResumeTiming();

        game.Start();
        // Looked up by object name after Start, and reused for every song of this game.
        CNLTimer* question = game.findChild<CNLTimer*>(QStringLiteral("questionTimer"));
        for (int song = 0; !game.GameIsOver(); ++song) {
            const auto begin = std::chrono::steady_clock::now();
            // 20 ticks × 500,000 µs = 10,000,000 µs, ten seconds on the fake clock.
            for (int tick = 0; tick < 20; ++tick) { // ten seconds of question time: one hint
                gNow += 500'000.0;
                question->Event_Action();
            }
            // Winners rotate: song 0 goes to team 0, song 19 to team 19, song 20 to team 0 again.
            game.NextSong(game.TeamAtIndex(song % kTeams));
            // Fires the delay timer at once instead of waiting for it, so the next song starts
            // within this measurement.
            game.findChild<CNLTimer*>(QStringLiteral("delayTimer"))->Event_Action();
            // Wall-clock time for the ticks, the award and the delay. The vector keeps growing
            // across all three iterations, so it ends with 3,000 entries.
            perSong.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        }
        if (played != kSongs)
            state.SkipWithError("not every song was played");
    }
    // One median over every song of every iteration.
    state.counters["median_us_per_song"] = Median(perSong);
}
BENCHMARK(BM_PlayByAwards)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    ProcessMemory::KeepFreedMemoryForReuse(); // as the program does
    QCoreApplication app(argc, argv);
    // Every engine read of microseconds returns gNow, so only the ticks in BM_PlayByAwards move
    // time forward.
    MicrosecondClock::SetSource({.Microseconds = [] { return gNow; }, .Now = {}});
    return BenchMain::RunSpecified(argc, argv);
}
