// Launch to the New Game window's first frame on the X server, beside a bare
// Qt dialog of the same size and title (benchmarks/floor_dialog.cpp); run
// under an X server with a window manager (QT_QPA_PLATFORM=xcb and DISPLAY).
// The start-up runs once per process, so each iteration starts the program
// afresh (benchmarks/probe_launch.cpp: the program's own start routine, which
// prints when the X server has received the New Game window's first frame,
// its times and its peak memory, and quits) and then the floor program.
// Manual time: the program's spawn to that frame (whole process: starting it,
// loading its libraries, the start routine, the first paint); the counters
// give the floor's time and memory beside the program's, and their ratios.
#include "BenchEnvironment.h"
#include "BenchFigures.h"
#include "BenchMain.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using BenchFigures::Clock;
using BenchFigures::Median;

constexpr const char* kRootVariable = "CANTRELO_BENCH_ROOT";

qint64 Nanoseconds(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

QString gRoot;

struct Launch
{
    double SpawnToFrameMs = 0;
    double MainToFrameMs = 0;
    double PeakMiB = 0;
};

// Starts the program and waits for its "frame" line; the error text otherwise.
std::optional<Launch> RunOnce(const QString& program, const QStringList& arguments, QByteArray& error)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRootVariable), gRoot);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const Clock::time_point spawned = Clock::now();
    child.start(program, arguments);
    if (!child.waitForFinished(60'000)) {
        child.kill();
        child.waitForFinished();
        error = QFileInfo(program).fileName().toUtf8() + " did not draw its window within a minute";
        return std::nullopt;
    }
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 4 || words.at(0) != "frame" || child.exitCode() != 0) {
        error = words.join(' ') + ' ' + child.readAllStandardError().left(400);
        return std::nullopt;
    }
    return Launch{double(words.at(2).toLongLong() - Nanoseconds(spawned)) / 1e6, double(words.at(1).toLongLong()) / 1e6,
        double(words.at(3).toLongLong()) / 1024.0};
}

void BM_LaunchToNewGameWindow(benchmark::State& state)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
        state.SkipWithError("run under an X server: QT_QPA_PLATFORM=xcb and DISPLAY");
        return;
    }
    const QString floor = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("floor_dialog"));
    std::vector<double> spawn, main, peak, floorSpawn, floorMain, floorPeak;
    for (auto _ : state) {
        QByteArray error;
        const std::optional<Launch> program =
            RunOnce(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("probe_launch")), {}, error);
        const std::optional<Launch> bare = program ? RunOnce(floor, {}, error) : std::nullopt;
        if (!program || !bare) {
            state.SkipWithError(error.constData());
            break;
        }
        state.SetIterationTime(program->SpawnToFrameMs / 1e3);
        spawn.push_back(program->SpawnToFrameMs);
        main.push_back(program->MainToFrameMs);
        peak.push_back(program->PeakMiB);
        floorSpawn.push_back(bare->SpawnToFrameMs);
        floorMain.push_back(bare->MainToFrameMs);
        floorPeak.push_back(bare->PeakMiB);
    }
    state.counters["main_to_frame_ms"] = Median(main);
    state.counters["peak_MiB"] = Median(peak);
    state.counters["floor_ms"] = Median(floorSpawn);
    state.counters["floor_main_to_frame_ms"] = Median(floorMain);
    state.counters["floor_peak_MiB"] = Median(floorPeak);
    if (Median(floorSpawn) > 0 && Median(floorPeak) > 0) {
        state.counters["time_ratio"] = Median(spawn) / Median(floorSpawn);
        state.counters["memory_ratio"] = Median(peak) / Median(floorPeak);
    }
    state.counters["load"] = BenchFigures::LoadAverage();
}
BENCHMARK(BM_LaunchToNewGameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

} // namespace

int main(int argc, char** argv)
{

    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/cantrelo-bench-XXXXXX"));
    if (!root.isValid())
        return 1;
    gRoot = root.path();
    BenchEnvironment::UsePrivateRoot(gRoot);
    QCoreApplication app(argc, argv);
    // A profile past its first-run setup, so every launch goes straight on.
    CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, true, false);
    return BenchMain::RunSpecified(argc, argv);
}
