// What the room hears between songs: a game on the game screen with the real
// song player (the media module on Qt Multimedia and the sound server), steady
// tones as its songs, each skipped once it has sounded a while. The sound
// server's output is recorded from the monitor of its default sink (parec,
// 20 ms latency, 10 ms RMS windows, sound above -40 dBFS), and each change of
// song gives the silence between the two songs as recorded, the time from the
// end of the answer's 3 s (the engine's delay tick) to the next song's sound,
// and the start of the question clock against that sound (negative: the
// clock ran before the song was heard). The clock's start is read from the
// engine: the first moment its elapsed seconds read 1, less one second.
//
// Run by a person with a sound server of its own that has a null sink, under
// Xvfb (or offscreen, without QT_QPA_PLATFORM=xcb), for example:
//   pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-null-sink
//     -L "module-native-protocol-unix socket=/tmp/pa/native" &
//   PULSE_SERVER=unix:/tmp/pa/native QT_QPA_PLATFORM=xcb DISPLAY=:30 bench_game_songgap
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
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using BenchFigures::Clock;
using BenchFigures::LoadAverage;
using BenchFigures::Median;
using BenchFigures::Milliseconds;

constexpr int kTransitions = 6;
constexpr int kSampleRate = 44100;
constexpr int kWindowSamples = kSampleRate / 100; // 10 ms
constexpr double kLoudDBFS = -40.0;
constexpr int kSongSeconds = 8;
constexpr int kHeardBeforeSkipMs = 1500;
// How far the recording's moments may stray from the program's: the monitor
// gets the sink's output a block at a time.
constexpr auto kRecordingSlack = std::chrono::milliseconds(50);
constexpr int kGiveUpMs = 30000 + kTransitions * 10000;

QStringList gMessages;

// The default sink's monitor, recorded by parec: the moments where the sound
// begins and ends. A sample's moment is the earliest that every block of the
// recording allows (its arrival less the samples before it), so the mapping
// carries the monitor's own latency at most.
class MonitorRecording final : public QObject
{
public:
    struct Edge
    {
        Clock::time_point when;
        bool loud;
    };

    bool Start()
    {
        connect(&mParec, &QProcess::readyReadStandardOutput, this, [this] { Read(); });
        mParec.start(QStringLiteral("parec"),
            {QStringLiteral("--latency-msec=20"), QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                QStringLiteral("--rate=%1").arg(kSampleRate), QStringLiteral("--raw"),
                QStringLiteral("--device=@DEFAULT_MONITOR@")});
        if (!mParec.waitForStarted(3000))
            return false;
        QEventLoop wait;
        QTimer::singleShot(5000, &wait, &QEventLoop::quit);
        connect(&mParec, &QProcess::readyReadStandardOutput, &wait, &QEventLoop::quit);
        wait.exec();
        return mSamples > 0;
    }

    ~MonitorRecording() override
    {
        mParec.kill();
        mParec.waitForFinished(3000);
    }

    bool Loud() const { return mLoud; }
    const std::vector<Edge>& Edges() const { return mEdges; }

    // The first edge of the kind at or after the moment.
    std::optional<Clock::time_point> EdgeAfter(Clock::time_point from, bool loud) const
    {
        for (const Edge& edge : mEdges) {
            if (edge.loud == loud && edge.when >= from)
                return edge.when;
        }
        return std::nullopt;
    }

private:
    void Read()
    {
        const Clock::time_point now = Clock::now();
        mPending += mParec.readAllStandardOutput();
        const qsizetype windows = mPending.size() / (2 * kWindowSamples);
        const auto* samples = reinterpret_cast<const qint16*>(mPending.constData());
        for (qsizetype w = 0; w < windows; ++w) {
            double sum = 0;
            for (int k = 0; k < kWindowSamples; ++k) {
                const double s = samples[w * kWindowSamples + k] / 32768.0;
                sum += s * s;
            }
            const double rms = std::sqrt(sum / kWindowSamples);
            const bool loud = rms > 0 && 20 * std::log10(rms) > kLoudDBFS;
            if (loud != mLoud) {
                mLoud = loud;
                mEdgeSamples.push_back({mSamples + w * kWindowSamples, loud});
            }
        }
        mSamples += windows * kWindowSamples;
        mPending.remove(0, windows * 2 * kWindowSamples);
        const auto sinceStart = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(mSamples) / kSampleRate));
        if (!mOrigin || now - sinceStart < *mOrigin)
            mOrigin = now - sinceStart;
        mEdges.clear();
        for (const auto& [sample, loudness] : mEdgeSamples)
            mEdges.push_back({*mOrigin
                    + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(static_cast<double>(sample) / kSampleRate)),
                loudness});
    }

    QProcess mParec;
    QByteArray mPending;
    qint64 mSamples = 0;
    bool mLoud = false;
    std::optional<Clock::time_point> mOrigin;
    std::vector<std::pair<qint64, bool>> mEdgeSamples;
    std::vector<Edge> mEdges;
};

// Notes the moment the engine's delay timer ticks, before the engine acts on it.
class DelayTickWatch final : public QObject
{
public:
    std::vector<Clock::time_point> ticks;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && qobject_cast<CNLTimer*>(watched) != nullptr
            && watched->objectName() == QStringLiteral("delayTimer"))
            ticks.push_back(Clock::now());
        return false;
    }
};

struct Song
{
    Clock::time_point changed; // SongChanged
    std::optional<Clock::time_point> clockStart;
    std::optional<Clock::time_point> skipped;
};

struct Figures
{
    std::vector<double> silence, afterReveal, clockMinusSound, reveal;
    double firstSong = 0;
    double firstClockMinusSound = 0;
};

// What was heard and done, for a person to see why a game could not be measured.
void PrintTimeline(Clock::time_point begun, const std::vector<Song>& played, const MonitorRecording& recording)
{
    for (const MonitorRecording::Edge& edge : recording.Edges()) {
        if (edge.when >= begun)
            fprintf(stderr, "%9.1f ms: sound %s\n", Milliseconds(begun, edge.when), edge.loud ? "on" : "off");
    }
    for (const Song& song : played) {
        fprintf(stderr, "%9.1f ms: song changed, clock %.1f ms, skipped %.1f ms\n", Milliseconds(begun, song.changed),
            song.clockStart ? Milliseconds(begun, *song.clockStart) : -1.0,
            song.skipped ? Milliseconds(begun, *song.skipped) : -1.0);
    }
}

// Plays one game; each song is skipped once it has sounded and its clock has
// started; the figures come from the recording afterwards.
bool PlayGame(const QList<CNLSong>& songs, MonitorRecording& recording, Figures& figures, QString& error)
{
    QPointer<wndGame> screen = new wndGame();
    CNLGame* game = screen->Game();
    if (qstrcmp(screen->movGameSong()->metaObject()->className(), "QtMoviePlayerVLX") != 0) {
        error = QStringLiteral("the media module did not load");
        delete screen.data();
        return false;
    }
    DelayTickWatch watch;
    qApp->installEventFilter(&watch);
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(1);
    std::vector<Song> played;

    QObject::connect(game, &CNLGame::SongChanged, game, [&](const CNLSong&) {
        played.push_back(Song{Clock::now(), {}, {}});
    });
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        if (played.empty() || played.back().skipped)
            return;
        Song& song = played.back();
        const Clock::time_point now = Clock::now();
        if (!song.clockStart && game->SecondsElapsed() >= 1)
            song.clockStart = now - std::chrono::seconds(1);
        const std::optional<Clock::time_point> heard =
            recording.EdgeAfter(song.changed - std::chrono::seconds(1), true);
        if (!song.clockStart || !heard || !recording.Loud() || Milliseconds(*heard, now) < kHeardBeforeSkipMs)
            return;
        if (static_cast<int>(played.size()) > kTransitions) {
            loop.quit();
            return;
        }
        song.skipped = now;
        game->SkipSong();
    });
    QObject::connect(game, &CNLGame::GameOver, &loop, [&] {
        error = QStringLiteral("the game ended early");
        loop.quit();
    });
    QTimer::singleShot(kGiveUpMs, &loop, [&] {
        error = QStringLiteral("the songs were not heard in time");
        loop.quit();
    });

    std::optional<Clock::time_point> begun;
    if (!game->Setup(songs, {CNLTeam{QStringLiteral("Red"), 0}})) {
        error = QStringLiteral("the game could not be set up");
    } else {
        screen->show();
        begun = Clock::now();
        game->Start();
        screen->BeginAnimation();
        poll.start();
        loop.exec();
    }
    poll.stop();
    qApp->removeEventFilter(&watch);
    delete screen.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!gMessages.isEmpty())
        error = gMessages.join(QLatin1Char('|'));
    if (!error.isEmpty()) {
        if (begun)
            PrintTimeline(*begun, played, recording);
        return false;
    }

    const std::optional<Clock::time_point> firstHeard = recording.EdgeAfter(*begun, true);
    if (!firstHeard || !played.front().clockStart) {
        error = QStringLiteral("the first song was not heard");
        return false;
    }
    figures.firstSong = Milliseconds(*begun, *firstHeard);
    figures.firstClockMinusSound = Milliseconds(*firstHeard, *played.front().clockStart);
    for (std::size_t n = 1; n < played.size() && n <= watch.ticks.size(); ++n) {
        const Song& before = played[n - 1];
        const Song& after = played[n];
        const std::optional<Clock::time_point> quiet = recording.EdgeAfter(*before.skipped - kRecordingSlack, false);
        const std::optional<Clock::time_point> heard = quiet ? recording.EdgeAfter(*quiet, true) : std::nullopt;
        if (!heard || !after.clockStart) {
            error = QStringLiteral("change %1 of song was not heard").arg(n);
            PrintTimeline(*begun, played, recording);
            return false;
        }
        const Clock::time_point tick = watch.ticks[n - 1];
        figures.silence.push_back(Milliseconds(*quiet, *heard));
        figures.afterReveal.push_back(Milliseconds(tick, *heard));
        figures.clockMinusSound.push_back(Milliseconds(*heard, *after.clockStart));
        figures.reveal.push_back(Milliseconds(*before.skipped, tick));
    }
    return true;
}

// Manual time: the median silence between songs as recorded.
void BM_SilenceBetweenSongs(benchmark::State& state)
{
    QTemporaryDir media;
    QList<CNLSong> songs;
    for (int n = 0; n <= kTransitions + 1; ++n) {
        const QString path = media.filePath(QStringLiteral("Song %1.wav").arg(n));
        if (!BenchMedia::WriteWave(path, 330.0 + 40.0 * n, kSongSeconds)) {
            state.SkipWithError("the WAV files could not be written");
            return;
        }
        CNLSong song;
        song.SongName = QStringLiteral("Song %1").arg(n);
        song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(path));
        song.MediaFileName = QFileInfo(path).fileName();
        songs.append(song);
    }
    MonitorRecording recording;
    if (!recording.Start()) {
        state.SkipWithError("no recording from the sound server's monitor (parec, PULSE_SERVER)");
        return;
    }
    const double loadBefore = LoadAverage();
    for (auto _ : state) {
        gMessages.clear();
        Figures figures;
        QString error;
        if (!PlayGame(songs, recording, figures, error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.SetIterationTime(Median(figures.silence) / 1000.0);
        const auto [least, most] = std::minmax_element(figures.silence.begin(), figures.silence.end());
        state.counters["silence_min_ms"] = *least;
        state.counters["silence_max_ms"] = *most;
        state.counters["reveal_ms"] = Median(figures.reveal);
        state.counters["heard_after_reveal_ms"] = Median(figures.afterReveal);
        state.counters["heard_after_reveal_max_ms"] =
            *std::max_element(figures.afterReveal.begin(), figures.afterReveal.end());
        state.counters["clock_minus_sound_ms"] = Median(figures.clockMinusSound);
        const auto [early, late] = std::minmax_element(figures.clockMinusSound.begin(), figures.clockMinusSound.end());
        state.counters["clock_minus_sound_min_ms"] = *early;
        state.counters["clock_minus_sound_max_ms"] = *late;
        state.counters["first_song_heard_ms"] = figures.firstSong;
        state.counters["first_clock_minus_sound_ms"] = figures.firstClockMinusSound;
        state.counters["transitions"] = static_cast<double>(figures.silence.size());
    }
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = LoadAverage();
}
BENCHMARK(BM_SilenceBetweenSongs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BenchProgram::Run(argc, argv, gMessages);
}
