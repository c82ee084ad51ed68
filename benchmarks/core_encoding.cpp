// The file reference's hand-written URL encoders beside Qt's own, on a
// set's media paths: percent-encoding against QUrl::toPercentEncoding and
// the file URL against QUrl::fromLocalFile(...).toEncoded().
#include "BenchMain.h"
#include "core/SmartFolderItemTexts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>

#include <benchmark/benchmark.h>

namespace {

// The three paths mix spaces, accented letters, an apostrophe, brackets and an ampersand, so each
// encoder has to escape more than plain ASCII; they are built once and shared by every benchmark.
const QStringList& Paths()
{
    static const QStringList paths = {
        QStringLiteral("/home/ann/Trivia Sets/Party 2024/media/Song 12.m4a"),
        QStringLiteral("/home/ann/Trivia Sets/F\u00EAte d'\u00E9t\u00E9/media/Caf\u00E9 (Live).mp3"),
        QStringLiteral("/home/ann/Music/Band & Friends/01 - Intro [Remastered].flac"),
    };
    return paths;
}

// Runs encode and reference on every path before timing; on the first mismatch the benchmark is
// skipped with an error, so it never times an encoder whose output differs from the other.
template <typename Encode, typename Reference> void Measure(benchmark::State& state, Encode encode, Reference reference)
{
    const QStringList& paths = Paths();
    for (const QString& path : paths) {
        if (encode(path) != reference(path)) {
            state.SkipWithError("the encoders differ");
            return;
        }
    }
    // The loop cycles through the paths, n % 3, so the fourth iteration encodes the first path
    // again; DoNotOptimize keeps the unused result from being dropped.
    qsizetype n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(encode(paths.at(n++ % paths.size())));
}

QByteArray QtPercent(const QString& path)
{
    return QUrl::toPercentEncoding(path);
}

QByteArray HandWrittenPercent(const QString& path)
{
    return SmartFolderItemTexts::PercentEncoded(path);
}

QString QtFileURL(const QString& path)
{
    // QUrl gives encoded bytes, so they are turned into a QString to compare with FileURL's
    // result.
    return QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
}

QString HandWrittenFileURL(const QString& path)
{
    return SmartFolderItemTexts::FileURL(path);
}

void BM_PercentHandWritten(benchmark::State& state)
{
    Measure(state, HandWrittenPercent, QtPercent);
}
BENCHMARK(BM_PercentHandWritten);

void BM_PercentQt(benchmark::State& state)
{
    // Each pair swaps the roles of the two encoders, so both timings run the same agreement check
    // first.
    Measure(state, QtPercent, HandWrittenPercent);
}
BENCHMARK(BM_PercentQt);

void BM_FileURLHandWritten(benchmark::State& state)
{
    Measure(state, HandWrittenFileURL, QtFileURL);
}
BENCHMARK(BM_FileURLHandWritten);

void BM_FileURLQt(benchmark::State& state)
{
    Measure(state, QtFileURL, HandWrittenFileURL);
}
BENCHMARK(BM_FileURLQt);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain::RunInCoreApplication(argc, argv);
}
