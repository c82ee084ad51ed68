// The cost of a file reference: making one from an existing file and storing
// it (GetXML), beside the floor of asking the file system about that file
// once (one stat through QFileInfo).
#include "BenchMain.h"
#include "core/SmartFolderItemVLX.h"
#include "platform/ProcessMemory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Every benchmark indexes with n % kFiles, which holds because Files() appends a path for each n
// even when its file cannot be written.
constexpr int kFiles = 1000;

const QStringList& Files()
{
    // The static folder and list are made on the first call and shared by all three benchmarks;
    // the folder is removed only when the process exits.
    static QTemporaryDir folder;
    static const QStringList files = [] {
        QStringList paths;
        const QDir media(folder.filePath(QStringLiteral("media")));
        QDir().mkpath(media.path());
        for (int n = 0; n < kFiles; ++n) {
            paths.append(media.filePath(QStringLiteral("Song %1.m4a").arg(n)));
            QFile file(paths.last());
            // Each file holds a 12-byte header; a failed open leaves a path to a missing file but
            // keeps the count.
            if (file.open(QIODevice::WriteOnly))
                file.write("....ftypM4A ");
        }
        return paths;
    }();
    return files;
}

void BM_StatFloor(benchmark::State& state)
{
    const QStringList& files = Files();
    qsizetype n = 0;
    for (auto _ : state) {
        // A new QFileInfo each iteration, so exists() asks the file system instead of a cached
        // answer.
        QFileInfo info(files.at(n++ % kFiles));
        benchmark::DoNotOptimize(info.exists());
    }
}
BENCHMARK(BM_StatFloor)->Unit(benchmark::kMicrosecond);

void BM_FileReferenceCreate(benchmark::State& state)
{
    const QStringList& files = Files();
    qsizetype n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SmartFolderItemVLX::Create(QFileInfo(files.at(n++ % kFiles))));
}
BENCHMARK(BM_FileReferenceCreate)->Unit(benchmark::kMicrosecond);

void BM_FileReferenceGetXML(benchmark::State& state)
{
    // All 1000 references are made before the loop, so only GetXML is timed.
    std::vector<std::shared_ptr<SmartFolderItemVLX>> references;
    for (const QString& file : Files())
        references.push_back(SmartFolderItemVLX::Create(QFileInfo(file)));
    qsizetype n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(references.at(n++ % kFiles)->GetXML());
}
BENCHMARK(BM_FileReferenceGetXML)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Set first, before the application object and any benchmark allocates.
    ProcessMemory::KeepFreedMemoryForReuse(); // as the program does
    QCoreApplication app(argc, argv);
    return BenchMain::RunSpecified(argc, argv);
}
