// Importing a 100 MB media file as a new song, from the request to the song's
// row, playability test included, beside copying the same file with cp into
// the same folder.
#include "BenchEnvironment.h"
#include "BenchMain.h"

#include "core/Questions.h"
#include "engine/CNLSong.h"
#include "sets/SongMediaImporter.h"
#include "sets/SongMediaSongs.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>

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

// A WAV file of 16-bit mono PCM at 44.1 kHz, kBytes long, with a quiet tone.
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
    return file.flush();
}

void ClearMedia()
{
    QDir(gSet + QStringLiteral("/media")).removeRecursively();
    QDir().mkpath(gSet + QStringLiteral("/media"));
}

void BM_ImportSong100MB(benchmark::State& state)
{
    for (auto _ : state) {
        ClearMedia();
        auto owned = std::make_unique<CountedSongs>();
        CountedSongs* songs = owned.get();
        SongMediaImporter importer(
            std::move(owned), [] { return gSet; }, nullptr);
        QEventLoop loop;
        QObject::connect(&importer, &SongMediaImporter::Idle, &loop, &QEventLoop::quit);
        const Clock::time_point begin = Clock::now();
        importer.AddSong(gSource);
        loop.exec();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        if (songs->Count() != 1 || !gMessages.isEmpty()) {
            state.SkipWithError("the song was not added");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_ImportSong100MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_CpSameFile(benchmark::State& state)
{
    for (auto _ : state) {
        ClearMedia();
        const Clock::time_point begin = Clock::now();
        const int status =
            QProcess::execute(QStringLiteral("/bin/cp"), {gSource, gSet + QStringLiteral("/media/Song.wav")});
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        if (status != 0) {
            state.SkipWithError("cp failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_CpSameFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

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
    const int status = BenchMain::RunSpecified(argc, argv);
    Questions::SetAsker({});
    return status;
}
