// Launch to the New Game window. The start-up runs once per process, so each
// iteration starts this program afresh with --launch-once: the child runs the
// program's own start routine (ProgramEntry::_Main) over the build tree's
// bundle, notes when the New Game window receives its Show event, prints the
// times and quits. Manual time: the child's main to that Show event; the
// counter spawn_to_shown_ms adds starting the process and loading its
// libraries.
#include "BenchEnvironment.h"

#include "app/ProgramEntry.h"
#include "game/wndGameSetup.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLaunchOnce = "--launch-once";
constexpr const char* kRootVariable = "CANTRELO_BENCH_ROOT";

Clock::time_point gChildStart;

qint64 Nanoseconds(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

// In the child: the first window shown ends the run. The New Game window
// prints "shown <main to shown> <shown>" (steady-clock nanoseconds); any
// other window (a start-up failure's message) prints its class and title.
class ShowWatcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        const Clock::time_point now = Clock::now();
        if (qobject_cast<wndGameSetup*>(watched) != nullptr) {
            std::printf("shown %lld %lld\n", static_cast<long long>(Nanoseconds(now) - Nanoseconds(gChildStart)),
                static_cast<long long>(Nanoseconds(now)));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        } else {
            std::printf("window %s \"%s\"\n", watched->metaObject()->className(),
                qPrintable(static_cast<QWidget*>(watched)->windowTitle()));
            std::fflush(stdout);
            QCoreApplication::exit(3);
        }
        return false;
    }
};

void WatchWindows()
{
    QCoreApplication::instance()->installEventFilter(new ShowWatcher(QCoreApplication::instance()));
}

int LaunchOnce(char* program)
{
    gChildStart = Clock::now();
    const QByteArray root = qgetenv(kRootVariable);
    if (root.isEmpty()) {
        std::fprintf(stderr, "%s runs only as the benchmark's child, with %s set\n", kLaunchOnce, kRootVariable);
        return 2;
    }
    BenchEnvironment::UsePrivateRoot(QString::fromLocal8Bit(root));
    qAddPreRoutine(&WatchWindows);
    int argc = 1;
    char* argv[] = {program, nullptr};
    return ProgramEntry::_Main(argc, argv);
}

QString gRoot;

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_LaunchToNewGameWindow(benchmark::State& state)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRootVariable), gRoot);
    std::vector<double> spawns;
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        const Clock::time_point spawned = Clock::now();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kLaunchOnce)});
        if (!child.waitForFinished(60'000)) {
            child.kill();
            child.waitForFinished();
            state.SkipWithError("the program did not reach the New Game window within a minute");
            break;
        }
        const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
        if (words.size() != 3 || words.at(0) != "shown" || child.exitCode() != 0) {
            const QByteArray output = words.join(' ') + ' ' + child.readAllStandardError().left(400);
            state.SkipWithError(output.constData());
            break;
        }
        state.SetIterationTime(double(words.at(1).toLongLong()) / 1e9);
        spawns.push_back(double(words.at(2).toLongLong() - Nanoseconds(spawned)) / 1e6);
    }
    state.counters["spawn_to_shown_ms"] = Median(spawns);
}
BENCHMARK(BM_LaunchToNewGameWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], kLaunchOnce) == 0)
        return LaunchOnce(argv[0]);

    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/cantrelo-bench-XXXXXX"));
    if (!root.isValid())
        return 1;
    gRoot = root.path();
    BenchEnvironment::UsePrivateRoot(gRoot);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
