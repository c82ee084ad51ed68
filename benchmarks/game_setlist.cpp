// The New Game window's list of trivia sets with 300 sets in the user's sets
// folder, each with a song list of 500 songs: ReloadTriviaSetList beside the
// floor of listing the folder and checking that each entry holds "setup.xml"
// and "media". Reading any song list would show as a cost far above it.
#include "BenchMain.h"
#include "BenchProgram.h"

#include "files/FolderItemPaths.h"
#include "game/wndGameSetup.h"
#include "platform/ProcessMemory.h"
#include "ui/controls/drawn/SidebarListbox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The benchmark stops with an error unless both the listed sets and FloorList reach this count.
constexpr int kSets = 300;
constexpr int kSongs = 500;

// MakeSets writes into this folder and FloorList reads from it, so both work on the same sets.
QString SetsFolder()
{
    return QDir(FolderItemExtension::GetLocalSupportFile(true)).filePath(QStringLiteral("Trivia Sets"));
}

// Builds one setup.xml text with kSongs songs, with spaces percent-encoded as %20, and writes that
// same text into every set along with an empty media folder. If a set's file fails to open, that
// set has no setup.xml, so FloorList skips it and the run ends with an error.
void MakeSets()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><songs>\n";
    for (int n = 0; n < kSongs; ++n)
        xml += "<song><Hint1>First%20hint</Hint1><Hint2>Second%20hint</Hint2><Hint3>Third%20hint</Hint3>"
               "<FileName>Song%20"
            + QByteArray::number(n)
            + ".m4a</FileName><Notes></Notes>"
              "<SongName>Song%20"
            + QByteArray::number(n) + "</SongName></song>\n";
    xml += "</songs></root>\n";
    for (int n = 0; n < kSets; ++n) {
        // Pads the number to three digits, so n = 7 gives "Set 007" and the names sort in number
        // order.
        const QDir set(QDir(SetsFolder()).filePath(QStringLiteral("Set %1").arg(n, 3, 10, QLatin1Char('0'))));
        // mkpath also creates the set folder itself, so setup.xml can be written into it next.
        QDir().mkpath(set.filePath(QStringLiteral("media")));
        QFile file(set.filePath(QStringLiteral("setup.xml")));
        if (file.open(QIODevice::WriteOnly))
            file.write(xml);
    }
}

// Counts the subfolders that hold both setup.xml and media without opening any song list; this is
// the floor that ReloadTriviaSetList is measured against.
qsizetype FloorList()
{
    qsizetype sets = 0;
    const QDir folder(SetsFolder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir set(entry.absoluteFilePath());
        if (QFileInfo::exists(set.filePath(QStringLiteral("setup.xml")))
            && QFileInfo::exists(set.filePath(QStringLiteral("media"))))
            ++sets;
    }
    return sets;
}

// Takes the values by copy, so sorting leaves the caller's vector alone. An even count gives the
// upper middle value ({1,2,3,4} gives 3), and an empty vector gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_SetListAgainstFloor(benchmark::State& state)
{
    MakeSets();
    wndGameSetup wizard;
    wizard.ConfigureControls();
    std::vector<double> lists, floors;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        wizard.ReloadTriviaSetList();
        const Clock::time_point listed = Clock::now();
        const qsizetype floorSets = FloorList();
        const Clock::time_point end = Clock::now();
        // The list must have at least kSets entries, while the floor must match kSets exactly.
        if (wizard.lstTriviaSet()->ListCount() < kSets || floorSets != kSets) {
            state.SkipWithError("not every set was listed");
            break;
        }
        // The manual time covers only the reload, in seconds; the floor is kept only for the
        // counters.
        state.SetIterationTime(std::chrono::duration<double>(listed - start).count());
        lists.push_back(std::chrono::duration<double, std::milli>(listed - start).count());
        floors.push_back(std::chrono::duration<double, std::milli>(end - listed).count());
    }
    // If the first iteration stopped with an error, both medians are 0, so no ratio is reported.
    state.counters["floor_ms"] = Median(floors);
    if (Median(floors) > 0)
        state.counters["ratio"] = Median(lists) / Median(floors);
}
BENCHMARK(BM_SetListAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    ProcessMemory::KeepFreedMemoryForReuse(); // as the program does
    QStringList messages;
    return BenchProgram::Run(argc, argv, messages);
}
