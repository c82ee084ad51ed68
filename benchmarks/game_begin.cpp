// "Begin" in the New Game window with a set of 1,000 songs, each with its own
// (tiny) media file: the time from the press to the game screen's first
// SongChanged handler (the set's reading alone: game_setread). The songs go to a player
// that plays nothing, so no audio device is needed; the screen's handler ends
// by asking the player to play, which is where the clock stops.
#include "BenchFigures.h"
#include "BenchMain.h"
#include "BenchProgram.h"

#include "core/Questions.h"
#include "core/SidebarListboxModel.h"
#include "files/FolderItemPaths.h"
#include "game/wndGameSetup.h"
#include "platform/MoviePlayerVLX.h"
#include "platform/ProcessMemory.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

using BenchFigures::Clock;
using BenchFigures::Median;
using BenchFigures::Milliseconds;

constexpr int kSongs = 1000;

std::optional<Clock::time_point> gFirstPlay;
QStringList gMessages;

class SilentMoviePlayer final : public MoviePlayerVLX
{
public:
    bool OpenMovie(const QString& path) override
    {
        mHasMovie = QFileInfo(path).isFile();
        return mHasMovie;
    }
    bool HasMovie() const override { return mHasMovie; }
    void Play() override
    {
        if (!gFirstPlay)
            gFirstPlay = Clock::now();
    }
    void Stop() override { }
    void CloseMovie() override { mHasMovie = false; }
    void SetLooping(bool) override { }

private:
    bool mHasMovie = false;
};

QByteArray Element(const char* name, const QString& value)
{
    return QByteArray("<") + name + ">" + QUrl::toPercentEncoding(value) + "</" + name + ">";
}

// "Benchmark Set" in the user's sets folder: media/Song NNNN.m4a and setup.xml.
QString MakeSet()
{
    const QString sets = QDir(FolderItemExtension::GetLocalSupportFile(true)).filePath(QStringLiteral("Trivia Sets"));
    const QString set = QDir(sets).filePath(QStringLiteral("Benchmark Set"));
    const QDir media(QDir(set).filePath(QStringLiteral("media")));
    QDir().mkpath(media.path());
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><songs>\n";
    for (int n = 0; n < kSongs; ++n) {
        const QString fileName = QStringLiteral("Song %1.m4a").arg(n, 4, 10, QLatin1Char('0'));
        QFile file(media.filePath(fileName));
        if (file.open(QIODevice::WriteOnly))
            file.write("....ftypM4A ");
        xml += "<song>" + Element("Hint1", QStringLiteral("First hint of song %1, a short phrase").arg(n))
            + Element("Hint2", QStringLiteral("Second hint of song %1, a little longer than the first").arg(n))
            + Element("Hint3", QStringLiteral("Third hint of song %1: almost the answer").arg(n))
            + Element("FileName", fileName) + Element("Notes", QStringLiteral("Notes for the host on song %1").arg(n))
            + Element("SongName", QStringLiteral("Theme song number %1").arg(n)) + "</song>\n";
    }
    xml += "</songs></root>\n";
    QFile file(QDir(set).filePath(QStringLiteral("setup.xml")));
    if (file.open(QIODevice::WriteOnly))
        file.write(xml);
    return set;
}

const QString& Set()
{
    static const QString set = MakeSet();
    return set;
}

// A wizard on its trivia-set page with two teams and the benchmark set chosen.
wndGameSetup* WizardReadyToBegin()
{
    auto* wizard = new wndGameSetup();
    wizard->ConfigureControls();
    for (const QString& name : {QStringLiteral("Red"), QStringLiteral("Blue")}) {
        wizard->btnAddTeam()->Push();
        wizard->lstTeams()->Model().SetText(wizard->lstTeams()->ListCount() - 1, 0, name);
    }
    wizard->Show(true);
    wizard->btnNext()->click();
    SidebarListbox* list = wizard->lstTriviaSet();
    for (qint32 row = 0; row < list->ListCount(); ++row) {
        if (QFileInfo(list->Model().RowTag(row).toString()) == QFileInfo(Set()))
            list->SetListIndex(row);
    }
    return wizard;
}

// Manual time: the press of Begin to the first song's play request. The
// counter begin_total_ms is the whole press, with the screen shown and the
// wizard closed.
void BM_BeginToFirstSongChanged(benchmark::State& state)
{
    Set();
    std::vector<double> totals;
    for (auto _ : state) {
        QPointer<wndGameSetup> wizard = WizardReadyToBegin();
        gFirstPlay.reset();
        gMessages.clear();
        const Clock::time_point begin = Clock::now();
        wizard->btnNext()->click();
        const Clock::time_point end = Clock::now();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!gFirstPlay || wizard) {
            state.SkipWithError(
                gMessages.isEmpty() ? "the game did not start" : qPrintable(gMessages.join(QLatin1Char('|'))));
            BenchProgram::CloseAllWindows();
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*gFirstPlay - begin).count());
        totals.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        BenchProgram::CloseAllWindows();
    }
    state.counters["begin_total_ms"] = Median(totals);
}
BENCHMARK(BM_BeginToFirstSongChanged)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11);

} // namespace

int main(int argc, char** argv)
{
    ProcessMemory::KeepFreedMemoryForReuse(); // as the program does
    const int status = BenchProgram::Run(argc, argv, gMessages, [] {
        MoviePlayerVLX::SetFactory([] { return std::make_unique<SilentMoviePlayer>(); });
        // Every message and alert is recorded; a question is answered No.
        Questions::SetAsker([](const Question& question) {
            gMessages.append(question.text);
            return question.buttons.size() > 1 ? 1 : question.cancelButton;
        });
    });
    MoviePlayerVLX::SetFactory({});
    return status;
}
