// Reading a trivia set for a game (GameSetReader::Read) at 1,000, 5,000 and
// 20,000 songs, each song with its own media file, beside the floor: the
// cheapest sound reading of the same set (one DOM parse, the six values
// percent-decoded, one listing of media, matching through a hash of
// case-folded names). A game takes at most GameSetReader::kMaxSongs songs,
// so both read that many of the 20,000-song set. Each iteration runs both,
// taking turns at going first; manual time is the reader's, the counters give
// the floor's median and the ratio of the medians.
#include "BenchEnvironment.h"
#include "BenchMain.h"

#include "game/GameSetReader.h"
#include "platform/ProcessMemory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QString gRoot;

QByteArray Element(const char* name, const QString& value)
{
    return QByteArray("<") + name + ">" + QUrl::toPercentEncoding(value) + "</" + name + ">";
}

// A set of the given size in the private root: media/Song NNNNN.m4a and
// setup.xml naming them in another letter case.
QString MakeSet(int songs)
{
    const QString set = QDir(gRoot).filePath(QStringLiteral("Set of %1").arg(songs));
    const QDir media(QDir(set).filePath(QStringLiteral("media")));
    QDir().mkpath(media.path());
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><songs>\n";
    for (int n = 0; n < songs; ++n) {
        const QString fileName = QStringLiteral("Song %1.m4a").arg(n, 5, 10, QLatin1Char('0'));
        QFile file(media.filePath(fileName));
        if (file.open(QIODevice::WriteOnly))
            file.write("....ftypM4A ");
        xml += "<song>" + Element("Hint1", QStringLiteral("First hint of song %1, a short phrase").arg(n))
            + Element("Hint2", QStringLiteral("Second hint of song %1, caf\u00e9 and more").arg(n))
            + Element("Hint3", QStringLiteral("Third hint of song %1: almost the answer").arg(n))
            + Element("FileName", fileName.toLower())
            + Element("Notes", QStringLiteral("Notes for the host on song %1").arg(n))
            + Element("SongName", QStringLiteral("Theme song number %1").arg(n)) + "</song>\n";
    }
    xml += "</songs></root>\n";
    QFile file(QDir(set).filePath(QStringLiteral("setup.xml")));
    if (file.open(QIODevice::WriteOnly))
        file.write(xml);
    return set;
}

const QString& Set(int songs)
{
    static std::map<int, QString> sets;
    auto found = sets.find(songs);
    if (found == sets.end())
        found = sets.emplace(songs, MakeSet(songs)).first;
    return found->second;
}

struct FloorSong
{
    QString Values[6];
    QString MediaPath;
};

// The floor: what any sound reading of the set has to do.
qsizetype FloorRead(const QString& set)
{
    const QDir media(QDir(set).filePath(QStringLiteral("media")));
    QHash<QString, QString> byName;
    for (const QString& name : media.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folded = name.toCaseFolded();
        if (!byName.contains(folded))
            byName.insert(folded, media.filePath(name));
    }

    QFile file(QDir(set).filePath(QStringLiteral("setup.xml")));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QDomDocument document;
    if (!document.setContent(&file))
        return 0;
    static const QString kFields[6] = {QStringLiteral("Hint1"), QStringLiteral("Hint2"), QStringLiteral("Hint3"),
        QStringLiteral("FileName"), QStringLiteral("Notes"), QStringLiteral("SongName")};
    std::vector<FloorSong> songs;
    const QDomElement list = document.documentElement().firstChildElement(QStringLiteral("songs"));
    for (QDomElement song = list.firstChildElement(QStringLiteral("song")); !song.isNull();
         song = song.nextSiblingElement(QStringLiteral("song"))) {
        FloorSong entry;
        for (int f = 0; f < 6; ++f)
            entry.Values[f] = QUrl::fromPercentEncoding(song.firstChildElement(kFields[f]).text().toUtf8());
        const auto match = byName.constFind(entry.Values[3].toCaseFolded());
        if (match == byName.cend())
            continue;
        entry.MediaPath = match.value();
        songs.push_back(std::move(entry));
        if (qsizetype(songs.size()) == GameSetReader::kMaxSongs)
            break;
    }
    return qsizetype(songs.size());
}

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ReadSetAgainstFloor(benchmark::State& state)
{
    const int songs = int(state.range(0));
    const QString set = Set(songs);
    std::vector<double> reads, floors;
    bool readFirst = true;
    for (auto _ : state) {
        // The two take turns at going first: whichever runs right after the
        // previous iteration's memory was freed pays for sorting it.
        GameSetReader::Result result;
        qsizetype floorSongs = 0;
        Clock::duration readTime{};
        Clock::duration floorTime{};
        for (int turn = 0; turn < 2; ++turn) {
            const Clock::time_point start = Clock::now();
            if ((turn == 0) == readFirst) {
                result = GameSetReader::Read(set);
                readTime = Clock::now() - start;
            } else {
                floorSongs = FloorRead(set);
                floorTime = Clock::now() - start;
            }
        }
        readFirst = !readFirst;
        const qsizetype expected = std::min<qsizetype>(songs, GameSetReader::kMaxSongs);
        if (result.Songs.size() != expected || floorSongs != expected) {
            state.SkipWithError("the set did not read completely");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(readTime).count());
        reads.push_back(Milliseconds(readTime));
        floors.push_back(Milliseconds(floorTime));
    }
    state.counters["floor_ms"] = Median(floors);
    if (Median(floors) > 0)
        state.counters["ratio"] = Median(reads) / Median(floors);
}
BENCHMARK(BM_ReadSetAgainstFloor)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    ProcessMemory::KeepFreedMemoryForReuse(); // as the program does
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/cantrelo-bench-XXXXXX"));
    if (!root.isValid())
        return 1;
    gRoot = root.path();
    BenchEnvironment::UsePrivateRoot(gRoot);
    QCoreApplication app(argc, argv);
    return BenchMain::RunSpecified(argc, argv);
}
