// The program's resident memory where it stays, beside bare Qt programs doing
// the same (whole processes, VmRSS):
// - six seconds after start, with the New Game window up and the media
//   warm-up done (benchmarks/probe_memory.cpp), beside a bare Qt dialog of the
//   New Game window's size (benchmarks/floor_dialog.cpp) as long after main;
// - three seconds after one Save of a set of 20,000 and 100,000 songs opened
//   in the trivia editor, beside a bare Qt editor that reads the set into a
//   table and writes it back (benchmarks/floor_editor.cpp).
// The counters give both figures in MiB, their ratio and the load.
#include "BenchEnvironment.h"
#include "BenchFigures.h"
#include "BenchMain.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr const char* kRootVariable = "CANTRELO_BENCH_ROOT";
constexpr const char* kAfterVariable = "CANTRELO_BENCH_AFTER_MS";

QString gRoot;

struct Resident
{
    double MiB = 0;
    double BeforeSaveMiB = 0;
};

// Starts the program and reads its "resident <KiB> [<KiB>]" line; the error
// text otherwise.
std::optional<Resident> RunOnce(const QString& name, const QStringList& arguments, int afterMs, QByteArray& error)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRootVariable), gRoot);
    environment.insert(QString::fromLatin1(kAfterVariable), QString::number(afterMs));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QDir(QCoreApplication::applicationDirPath()).filePath(name), arguments);
    if (!child.waitForFinished(300'000)) {
        child.kill();
        child.waitForFinished();
        error = name.toUtf8() + " did not answer within five minutes";
        return std::nullopt;
    }
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() < 2 || words.at(0) != "resident" || child.exitCode() != 0) {
        error = name.toUtf8() + ": " + words.join(' ') + ' ' + child.readAllStandardError().right(400);
        return std::nullopt;
    }
    return Resident{words.at(1).toDouble() / 1024.0, words.value(2).toDouble() / 1024.0};
}

void Report(benchmark::State& state, const Resident& program, const Resident& floor)
{
    state.counters["program_MiB"] = program.MiB;
    state.counters["floor_MiB"] = floor.MiB;
    state.counters["ratio"] = floor.MiB > 0 ? program.MiB / floor.MiB : 0;
    state.counters["load"] = BenchFigures::LoadAverage();
}

void BM_SixSecondsAfterStart(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray error;
        const std::optional<Resident> program = RunOnce(QStringLiteral("probe_memory"), {}, 6000, error);
        const std::optional<Resident> floor =
            program ? RunOnce(QStringLiteral("floor_dialog"), {}, 6000, error) : std::nullopt;
        if (!program || !floor) {
            state.SkipWithError(error.constData());
            return;
        }
        Report(state, *program, *floor);
    }
}
BENCHMARK(BM_SixSecondsAfterStart)->Unit(benchmark::kMillisecond)->Iterations(1);

// A set of the given size in the private root, every song naming one file.
QString MakeSet(int songs)
{
    const QString set = QDir(gRoot).filePath(QStringLiteral("Set of %1").arg(songs));
    QDir().mkpath(set + QStringLiteral("/media"));
    QFile media(set + QStringLiteral("/media/Song.m4a"));
    if (!media.open(QIODevice::WriteOnly) || media.write("....ftypM4A ") != 12)
        return {};
    QFile setup(set + QStringLiteral("/setup.xml"));
    if (!setup.open(QIODevice::WriteOnly))
        return {};
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><songs>\n";
    const auto element = [&xml](const char* name, const QString& value) {
        xml += QByteArray("<") + name + ">" + QUrl::toPercentEncoding(value) + "</" + name + ">";
    };
    for (int n = 0; n < songs; ++n) {
        xml += "<song>";
        element("Hint1", QStringLiteral("First hint of song %1, a short phrase").arg(n));
        element("Hint2", QStringLiteral("Second hint of song %1, caf\u00e9 and more").arg(n));
        element("Hint3", QStringLiteral("Third hint of song %1: almost the answer").arg(n));
        element("FileName", QStringLiteral("Song.m4a"));
        element("Notes", QStringLiteral("Notes for the host on song %1").arg(n));
        element("SongName", QStringLiteral("Theme song number %1").arg(n));
        xml += "</song>\n";
    }
    xml += "</songs></root>\n";
    return setup.write(xml) == xml.size() ? set : QString();
}

void BM_EditorAfterSave(benchmark::State& state)
{
    const QString set = MakeSet(int(state.range(0)));
    if (set.isEmpty()) {
        state.SkipWithError("the set could not be written");
        return;
    }
    for (auto _ : state) {
        QByteArray error;
        const std::optional<Resident> program = RunOnce(QStringLiteral("probe_memory"), {set}, 3000, error);
        const std::optional<Resident> floor =
            program ? RunOnce(QStringLiteral("floor_editor"), {set}, 3000, error) : std::nullopt;
        if (!program || !floor) {
            state.SkipWithError(error.constData());
            return;
        }
        Report(state, *program, *floor);
        state.counters["program_before_save_MiB"] = program->BeforeSaveMiB;
        state.counters["floor_before_save_MiB"] = floor->BeforeSaveMiB;
    }
}
BENCHMARK(BM_EditorAfterSave)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/cantrelo-bench-XXXXXX"));
    if (!root.isValid())
        return 1;
    gRoot = root.path();
    BenchEnvironment::UsePrivateRoot(gRoot);
    QCoreApplication app(argc, argv);
    // A profile past its first-run setup, so every start goes straight on.
    CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, true, false);
    return BenchMain::RunSpecified(argc, argv);
}
