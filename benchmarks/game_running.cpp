// A running game as the room sees it: the game screen full screen on a real X
// display (run under Xvfb at 1920x1080 with a window manager:
// QT_QPA_PLATFORM=xcb and DISPLAY), its song playing on the real player, for
// 30 s of the question's clock; then, for as long, the floor program
// (benchmarks/floor_scroller.cpp: a bare QWidget full screen scrolling one line
// of text one pixel every 31 ms). Each reports the process's CPU time (all
// threads, in % of one CPU) and its context switches per second (all threads;
// main_switches_per_s the main thread's alone). The argument is the number of
// teams. Manual time: the game's CPU time over the 30 s.
#include "BenchEnvironment.h"
#include "BenchFigures.h"
#include "BenchMedia.h"
#include "BenchProgram.h"

#include "core/CorePreferences.h"
#include "core/GlobalMethods.h"
#include "core/SmartFolderItemVLX.h"
#include "game/wndGame.h"
#include "platform/MoviePlayerVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <optional>

namespace {

constexpr int kSettleMs = 2000;
constexpr int kMeasureMs = 30000;
constexpr int kSongSeconds = 60;

QStringList gMessages;

// A process's CPU time in seconds and its threads' context switches.
struct Usage
{
    double cpuSeconds = 0;
    qint64 switches = 0;
    qint64 mainSwitches = 0;
};

qint64 SwitchesOf(const QString& statusFile)
{
    QFile file(statusFile);
    qint64 switches = 0;
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return switches;
}

std::optional<Usage> UsageOf(qint64 pid)
{
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    QFile stat(proc + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = stat.readAll();
    // The fields after the command's closing parenthesis: state is field 3,
    // utime field 14, stime field 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    Usage usage;
    usage.cpuSeconds = (fields.at(11).toLongLong() + fields.at(12).toLongLong()) / ticks;
    const QDir tasks(proc + QStringLiteral("/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        usage.switches += SwitchesOf(tasks.filePath(task) + QStringLiteral("/status"));
    usage.mainSwitches = SwitchesOf(tasks.filePath(QString::number(pid)) + QStringLiteral("/status"));
    return usage;
}

void Wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The usage of pid over kMeasureMs, after kSettleMs, with the event loop running.
std::optional<Usage> Measure(qint64 pid)
{
    Wait(kSettleMs);
    const std::optional<Usage> before = UsageOf(pid);
    QElapsedTimer elapsed;
    elapsed.start();
    Wait(kMeasureMs);
    const std::optional<Usage> after = UsageOf(pid);
    if (!before || !after)
        return std::nullopt;
    const double seconds = elapsed.nsecsElapsed() / 1e9;
    return Usage{(after->cpuSeconds - before->cpuSeconds) / seconds,
        static_cast<qint64>((after->switches - before->switches) / seconds),
        static_cast<qint64>((after->mainSwitches - before->mainSwitches) / seconds)};
}

void BM_RunningGameBesideFloor(benchmark::State& state)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
        state.SkipWithError("run under an X server: QT_QPA_PLATFORM=xcb and DISPLAY");
        return;
    }
    QTemporaryDir media;
    const QString path = media.filePath(QStringLiteral("Song.wav"));
    if (!BenchMedia::WriteWave(path, 440.0, kSongSeconds)) {
        state.SkipWithError("the WAV file could not be written");
        return;
    }
    CNLSong song;
    song.SongName = QStringLiteral("Song");
    song.Hint1 = QStringLiteral("A first hint, as long as a hint is");
    song.Hint2 = QStringLiteral("A second hint");
    song.Hint3 = QStringLiteral("A third hint");
    song.MediaFile = SmartFolderItemVLX::Create(QFileInfo(path));
    song.MediaFileName = QFileInfo(path).fileName();
    QList<CNLTeam> teams;
    for (int n = 0; n < state.range(0); ++n)
        teams.append(CNLTeam{QStringLiteral("Team %1").arg(n), n});

    for (auto _ : state) {
        gMessages.clear();
        QPointer<wndGame> screen = new wndGame();
        if (!BenchMedia::IsRealPlayer(screen->movGameSong()) || !screen->Game()->Setup({song}, teams)) {
            state.SkipWithError("the media module did not load, or the game could not be set up");
            delete screen.data();
            return;
        }
        screen->Game()->Start();
        screen->BeginAnimation();
        screen->Show(true);
        screen->SetFullScreenVLX(true);
        const std::optional<Usage> game = Measure(QCoreApplication::applicationPid());
        const bool played = BenchMedia::SomePlayerPlays(screen->movGameSong());
        delete screen.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QProcess floor;
        floor.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("floor_scroller")), {});
        if (!floor.waitForStarted()) {
            state.SkipWithError("the floor program did not start");
            return;
        }
        const std::optional<Usage> bare = Measure(floor.processId());
        floor.kill();
        floor.waitForFinished();
        if (!game || !bare || !played || !gMessages.isEmpty()) {
            state.SkipWithError(!gMessages.isEmpty() ? qPrintable(gMessages.join(QLatin1Char('|')))
                    : !played                        ? "the song was not playing"
                                                     : "the processes' usage could not be read");
            return;
        }
        state.SetIterationTime(game->cpuSeconds * kMeasureMs / 1000.0);
        state.counters["cpu_pct"] = 100 * game->cpuSeconds;
        state.counters["switches_per_s"] = static_cast<double>(game->switches);
        state.counters["main_switches_per_s"] = static_cast<double>(game->mainSwitches);
        state.counters["floor_cpu_pct"] = 100 * bare->cpuSeconds;
        state.counters["floor_switches_per_s"] = static_cast<double>(bare->switches);
        state.counters["switches_ratio"] =
            bare->switches > 0 ? static_cast<double>(game->switches) / static_cast<double>(bare->switches) : 0;
        state.counters["load"] = BenchFigures::LoadAverage();
    }
}
BENCHMARK(BM_RunningGameBesideFloor)->Arg(2)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BenchProgram::Run(argc, argv, gMessages);
}
