// The change of songs on the game screen with the real song player (the media
// module on Qt Multimedia) and generated WAV files: each song is skipped a
// moment after it plays, its answer is shown for the engine's 3 s, and the
// clock runs from the end of that time (the delay timer's tick) to the next
// song's playing state, that is its player playing with its media buffered.
// The counters give the same from the tick to the end of the SongChanged
// handler and to the player's first report of playing.
#include "BenchEnvironment.h"
#include "BenchFigures.h"
#include "BenchMedia.h"
#include "BenchProgram.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/SmartFolderItemVLX.h"
#include "engine/CNLTimer.h"
#include "game/wndGame.h"
#include "platform/MoviePlayerVLX.h"

#include <QtCore/QDataStream>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtMultimedia/QMediaPlayer>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using BenchFigures::Clock;
using BenchFigures::Median;
using BenchFigures::Milliseconds;

constexpr int kTransitions = 15;
constexpr int kSongSeconds = 4;
constexpr int kPlayBeforeSkipMs = 300;
constexpr int kGiveUpMs = 15000;

QStringList gMessages;

// Notes the moment the engine's delay timer ticks, before the engine acts on it.
class DelayTickWatch final : public QObject
{
public:
    std::optional<Clock::time_point> tick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && qobject_cast<CNLTimer*>(watched) != nullptr
            && watched->objectName() == QStringLiteral("delayTimer"))
            tick = Clock::now();
        return false;
    }
};

// A player of the song player's playing with its media buffered.
bool SomePlayerPlays(const MoviePlayerVLX* player, bool buffered)
{
    for (const QMediaPlayer* media : player->findChildren<QMediaPlayer*>()) {
        if (media->playbackState() == QMediaPlayer::PlayingState
            && (!buffered || media->mediaStatus() == QMediaPlayer::BufferedMedia))
            return true;
    }
    return false;
}

struct Transition
{
    double playing = 0; // tick to playing with media buffered
    double reported = 0; // tick to the first report of playing
    double handler = 0; // tick to the end of the SongChanged handler
};

// Plays a game of kTransitions + 1 songs on the real player, one transition
// measured per song after the first; empty when the game went wrong.
std::vector<Transition> PlayGame(const QList<CNLSong>& songs, QString& error)
{
    std::vector<Transition> transitions;
    QPointer<wndGame> screen = new wndGame();
    CNLGame* game = screen->Game();
    MoviePlayerVLX* player = screen->movGameSong();
    if (qstrcmp(player->metaObject()->className(), "QtMoviePlayerVLX") != 0) {
        error = QStringLiteral("the media module did not load");
        delete screen.data();
        return {};
    }
    DelayTickWatch watch;
    qApp->installEventFilter(&watch);
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(1);
    std::optional<Transition> current;

    const auto songPlays = [&] {
        if (watch.tick && current) {
            current->playing = Milliseconds(*watch.tick, Clock::now());
            transitions.push_back(*current);
        }
        current.reset();
        watch.tick.reset();
        poll.stop();
        if (static_cast<int>(transitions.size()) == kTransitions) {
            loop.quit();
            return;
        }
        QTimer::singleShot(kPlayBeforeSkipMs, game, [game] { game->SkipSong(); });
    };
    const auto check = [&] {
        if (current && current->reported == 0 && watch.tick && SomePlayerPlays(player, false))
            current->reported = Milliseconds(*watch.tick, Clock::now());
        if (SomePlayerPlays(player, true))
            songPlays();
    };
    // Runs after the screen's own handler, which has asked the player to play.
    QObject::connect(game, &CNLGame::SongChanged, game, [&](const CNLSong&) {
        current = Transition{};
        if (watch.tick)
            current->handler = Milliseconds(*watch.tick, Clock::now());
        poll.start();
        check();
    });
    QObject::connect(&poll, &QTimer::timeout, &poll, check);
    QObject::connect(game, &CNLGame::GameOver, &loop, [&] {
        error = QStringLiteral("the game ended early");
        loop.quit();
    });
    QTimer::singleShot(kGiveUpMs + kTransitions * 4000, &loop, [&] {
        error = QStringLiteral("no song played in time");
        loop.quit();
    });

    if (!game->Setup(songs, {CNLTeam{QStringLiteral("Red"), 0}})) {
        error = QStringLiteral("the game could not be set up");
    } else {
        game->Start();
        screen->BeginAnimation();
        screen->show();
        loop.exec();
    }
    qApp->removeEventFilter(&watch);
    delete screen.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!gMessages.isEmpty())
        error = gMessages.join(QLatin1Char('|'));
    if (!error.isEmpty())
        return {};
    return transitions;
}

// Manual time: the median over kTransitions changes of song of the time from
// the end of the answer's 3 s to the next song's playing state.
void BM_RevealEndToNextSongPlaying(benchmark::State& state)
{
    QTemporaryDir media;
    QList<CNLSong> songs;
    for (int n = 0; n <= kTransitions; ++n) {
        const QString path = media.filePath(QStringLiteral("Song %1.wav").arg(n));
        if (!BenchMedia::WriteWave(path, 330.0 + 20.0 * n, kSongSeconds)) {
            state.SkipWithError("the WAV files could not be written");
            return;
        }
        CNLSong song;
        song.SongName = QStringLiteral("Song %1").arg(n);
        song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(path));
        song.MediaFileName = QFileInfo(path).fileName();
        songs.append(song);
    }
    for (auto _ : state) {
        gMessages.clear();
        QString error;
        const std::vector<Transition> transitions = PlayGame(songs, error);
        if (transitions.empty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        std::vector<double> playing, reported, handler;
        for (const Transition& t : transitions) {
            playing.push_back(t.playing);
            reported.push_back(t.reported);
            handler.push_back(t.handler);
        }
        state.SetIterationTime(Median(playing) / 1000.0);
        state.counters["transitions"] = static_cast<double>(transitions.size());
        state.counters["playing_min_ms"] = *std::min_element(playing.begin(), playing.end());
        state.counters["playing_max_ms"] = *std::max_element(playing.begin(), playing.end());
        state.counters["reported_ms"] = Median(reported);
        state.counters["handler_ms"] = Median(handler);
    }
}
BENCHMARK(BM_RevealEndToNextSongPlaying)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BenchProgram::Run(argc, argv, gMessages);
}
