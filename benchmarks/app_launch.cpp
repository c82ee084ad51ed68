// Launch to the New Game window, beside a bare Qt dialog of the same size and
// title (benchmarks/floor_dialog.cpp). The start-up runs once per process, so
// each iteration starts the program afresh (benchmarks/probe_launch.cpp: the
// program's own start routine, which prints when the New Game window receives
// its Show event, its times and its peak memory, and quits) and then the floor
// program. Manual time: the program's spawn to that Show event (whole process:
// starting it, loading its libraries, the start routine); the counters give
// the floor's time and memory beside the program's, and their ratios.
#include "BenchEnvironment.h"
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

using Clock = std::chrono::steady_clock;

constexpr const char* kRootVariable = "CANTRELO_BENCH_ROOT";

qint64 Nanoseconds(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

QString gRoot;

struct Launch
{
    double SpawnToShownMs = 0;
    double MainToShownMs = 0;
    double PeakMiB = 0;
};

// Starts the program and waits for its "shown" line; the error text otherwise.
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
        error = QFileInfo(program).fileName().toUtf8() + " did not show its window within a minute";
        return std::nullopt;
    }
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 4 || words.at(0) != "shown" || child.exitCode() != 0) {
        error = words.join(' ') + ' ' + child.readAllStandardError().left(400);
        return std::nullopt;
    }
    return Launch{double(words.at(2).toLongLong() - Nanoseconds(spawned)) / 1e6, double(words.at(1).toLongLong()) / 1e6,
        double(words.at(3).toLongLong()) / 1024.0};
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_LaunchToNewGameWindow(benchmark::State& state)
{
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
        state.SetIterationTime(program->SpawnToShownMs / 1e3);
        spawn.push_back(program->SpawnToShownMs);
        main.push_back(program->MainToShownMs);
        peak.push_back(program->PeakMiB);
        floorSpawn.push_back(bare->SpawnToShownMs);
        floorMain.push_back(bare->MainToShownMs);
        floorPeak.push_back(bare->PeakMiB);
    }
    state.counters["main_to_shown_ms"] = Median(main);
    state.counters["peak_MiB"] = Median(peak);
    state.counters["floor_ms"] = Median(floorSpawn);
    state.counters["floor_main_to_shown_ms"] = Median(floorMain);
    state.counters["floor_peak_MiB"] = Median(floorPeak);
    if (Median(floorSpawn) > 0 && Median(floorPeak) > 0) {
        state.counters["time_ratio"] = Median(spawn) / Median(floorSpawn);
        state.counters["memory_ratio"] = Median(peak) / Median(floorPeak);
    }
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
