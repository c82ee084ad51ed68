// Importing a 100 MB media file as a new song, from the request to the song's
// row, playability test included, beside copying the same file with cp into
// the same folder and making the copy durable (fsync of the file and of the
// folder), as the import does. The process starts the media warm-up first, as
// the program's start does, and waits for it, as a person opening the editor
// and choosing a file does: the first import is the first of the run, timed
// on its own (first_import_ms) beside the median cp (its ratio).
#include "BenchEnvironment.h"
#include "BenchFigures.h"
#include "BenchMain.h"

#include "core/Questions.h"
#include "engine/CNLSong.h"
#include "platform/MediaWarmUpVLX.h"
#include "sets/SongMediaImporter.h"
#include "sets/SongMediaSongs.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 kBytes = 100 * 1000 * 1000;

QString gSource;
QString gSet;
QStringList gMessages;

class CountedSongs final : public SongMediaSongs
{
public:
    qint32 Count() const override { return static_cast<qint32>(songs.size()); }
    CNLSong Song(qint32 row) const override { return songs.at(row); }
    const void* RowIdentity(qint32 row) const override { return &songs.at(row); }
    void AppendSong(const CNLSong& song) override { songs.append(song); }
    void SetSongMedia(qint32, std::shared_ptr<SmartFolderItemVLX>, const QString&) override { }
    void MarkChanged() override { }

    QList<CNLSong> songs;
};

// A WAV file of 16-bit mono PCM at 44.1 kHz, kBytes long, with a quiet tone,
// on disk as a person's file is: unsynced, its blocks would be written by the
// first fsync that follows (ext4 commits them with the next transaction), and
// the first import would pay for writing the source.
bool WriteSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint32 dataSize = static_cast<quint32>(kBytes - 44);
    QByteArray header("RIFF");
    const auto u32 = [&header](quint32 v) {
        for (int i = 0; i < 4; ++i)
            header.append(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&header](quint16 v) {
        header.append(static_cast<char>(v & 0xff));
        header.append(static_cast<char>(v >> 8));
    };
    u32(36 + dataSize);
    header.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    header.append("data");
    u32(dataSize);
    file.write(header);
    QByteArray block(1 << 20, '\0');
    for (int i = 0; i < block.size(); i += 2)
        block[i] = static_cast<char>((i / 64) % 2 ? 16 : -16);
    for (qint64 left = dataSize; left > 0; left -= block.size())
        file.write(block.constData(), std::min<qint64>(left, block.size()));
    return file.flush() && ::fsync(file.handle()) == 0;
}

void ClearMedia()
{
    QDir(gSet + QStringLiteral("/media")).removeRecursively();
    QDir().mkpath(gSet + QStringLiteral("/media"));
}

// What other programs left unwritten on the disk goes first, so that an
// import and a cp each start from a disk with nothing else pending: an fsync
// on ext4 also waits for the data the other programs wrote meanwhile.
void SettleDisk()
{
    const int fd = ::open(QFile::encodeName(gSet).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

// Seconds from the request to the song's row, or a negative figure.
double ImportOnce()
{
    ClearMedia();
    SettleDisk();
    auto owned = std::make_unique<CountedSongs>();
    CountedSongs* songs = owned.get();
    SongMediaImporter importer(
        std::move(owned), [] { return gSet; }, nullptr);
    QEventLoop loop;
    QObject::connect(&importer, &SongMediaImporter::Idle, &loop, &QEventLoop::quit);
    const Clock::time_point begin = Clock::now();
    importer.AddSong(gSource);
    loop.exec();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return songs->Count() == 1 && gMessages.isEmpty() ? seconds : -1;
}

bool Fsync(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Seconds of cp and the fsyncs that make its copy durable, or a negative figure.
double CpOnce()
{
    ClearMedia();
    const QString copy = gSet + QStringLiteral("/media/Song.wav");
    SettleDisk();
    const Clock::time_point begin = Clock::now();
    const int status = QProcess::execute(QStringLiteral("/bin/cp"), {gSource, copy});
    const bool durable = status == 0 && Fsync(copy) && Fsync(gSet + QStringLiteral("/media"));
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return durable ? seconds : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Registered first: the first import of the run, then cp with fsync five times.
void BM_FirstImportOfRun(benchmark::State& state)
{
    static bool imported = false;
    for (auto _ : state) {
        if (imported) {
            state.SkipWithError("the first import of the run is measured once");
            return;
        }
        imported = true;
        const double first = ImportOnce();
        if (first < 0) {
            state.SkipWithError("the song was not added");
            return;
        }
        std::vector<double> copies;
        for (int n = 0; n < 5; ++n)
            copies.push_back(CpOnce());
        if (*std::min_element(copies.begin(), copies.end()) < 0) {
            state.SkipWithError("cp or fsync failed");
            return;
        }
        state.SetIterationTime(first);
        state.counters["first_import_ms"] = first * 1e3;
        state.counters["cp_fsync_ms"] = Median(copies) * 1e3;
        state.counters["ratio"] = first / Median(copies);
        state.counters["load"] = BenchFigures::LoadAverage();
    }
}
BENCHMARK(BM_FirstImportOfRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The first import, or the first cp with fsync, of a run alone, each in a
// process of its own: run in turn (one process with the filter
// BM_FirstOfRun/import, the next with BM_FirstOfRun/cp), the pairs compare
// the two on the same disk at the same moment, the source's pages cached for
// both as they were just written.
void BM_FirstOfRun(benchmark::State& state, bool import)
{
    static bool done = false;
    for (auto _ : state) {
        if (done) {
            state.SkipWithError("the first of the run is measured once");
            return;
        }
        done = true;
        const double seconds = import ? ImportOnce() : CpOnce();
        if (seconds < 0) {
            state.SkipWithError(import ? "the song was not added" : "cp or fsync failed");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters[import ? "first_import_ms" : "first_cp_fsync_ms"] = seconds * 1e3;
        state.counters["load"] = BenchFigures::LoadAverage();
    }
}
BENCHMARK_CAPTURE(BM_FirstOfRun, import, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstOfRun, cp, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportSong100MB(benchmark::State& state)
{
    for (auto _ : state) {
        const double seconds = ImportOnce();
        if (seconds < 0) {
            state.SkipWithError("the song was not added");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_ImportSong100MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_CpFsyncSameFile(benchmark::State& state)
{
    for (auto _ : state) {
        const double seconds = CpOnce();
        if (seconds < 0) {
            state.SkipWithError("cp or fsync failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_CpFsyncSameFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/cantrelo-bench-XXXXXX"));
    if (!root.isValid())
        return 1;
    BenchEnvironment::UsePrivateRoot(root.path());
    QApplication app(argc, argv);
    gSource = root.filePath(QStringLiteral("in/Song.wav"));
    gSet = root.filePath(QStringLiteral("Party"));
    QDir().mkpath(root.filePath(QStringLiteral("in")));
    if (!WriteSource(gSource))
        return 1;
    Questions::SetAsker([](const Question& question) {
        gMessages.append(question.text);
        return question.cancelButton;
    });
    // The program's start begins the media warm-up with the New Game window.
    QEventLoop warmUp;
    QObject::connect(&MediaWarmUpVLX::Instance(), &MediaWarmUpVLX::Finished, &warmUp, &QEventLoop::quit);
    MediaWarmUpVLX::Start();
    if (MediaWarmUpVLX::IsRunning())
        warmUp.exec();
    const int status = BenchMain::RunSpecified(argc, argv);
    Questions::SetAsker({});
    return status;
}
