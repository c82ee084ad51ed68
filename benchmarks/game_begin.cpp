// "Begin" in the New Game window with a set of 1,000 songs, each with its own
// (tiny) media file, on a real X display (run under Xvfb with a window
// manager: QT_QPA_PLATFORM=xcb and DISPLAY): the time from the press to the
// first frame of the full-screen game screen that the X server received (the
// set's reading alone: game_setread). The songs go to a player that plays
// nothing, so no audio device is needed; the counter play_ms is the press to
// the first song's play request. The first game of the process is the first
// of a run (counter first_frame_ms). The argument is the number of teams.
#include "BenchFigures.h"
#include "BenchFrames.h"
#include "BenchMain.h"
#include "BenchProgram.h"

#include "core/Questions.h"
#include "core/SidebarListboxModel.h"
#include "files/FolderItemPaths.h"
#include "game/wndGame.h"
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
#include <QtGui/QScreen>
#include <QtGui/QWindow>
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
bool gFirstGameDone = false;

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

// A wizard on its trivia-set page with the teams and the benchmark set chosen,
// shown.
wndGameSetup* WizardReadyToBegin(int teams)
{
    auto* wizard = new wndGameSetup();
    wizard->ConfigureControls();
    for (int n = 0; n < teams; ++n) {
        wizard->btnAddTeam()->Push();
        wizard->lstTeams()->Model().SetText(wizard->lstTeams()->ListCount() - 1, 0, QStringLiteral("Team %1").arg(n));
    }
    wizard->Show(true);
    wizard->btnNext()->click();
    SidebarListbox* list = wizard->lstTriviaSet();
    for (qint32 row = 0; row < list->ListCount(); ++row) {
        if (QFileInfo(list->Model().RowTag(row).toString()) == QFileInfo(Set()))
            list->SetListIndex(row);
    }
    BenchProgram::RunUntil(
        [wizard] { return wizard->windowHandle() != nullptr && wizard->windowHandle()->isExposed(); }, 5000);
    return wizard;
}

// The game screen's window, once it is shown.
QPointer<wndGame> GameScreen()
{
    for (WindowVLX* window : WindowListVLX::Windows()) {
        if (auto* screen = qobject_cast<wndGame*>(window))
            return screen;
    }
    return nullptr;
}

// Manual time: the press of Begin to the game screen's first full-screen
// frame on the X server; the counters other than first_frame_ms are medians of
// the warm games. The counter begin_total_ms is the press's handler, with the
// screen shown and the wizard closed.
void BM_BeginToFirstFrame(benchmark::State& state)
{
    QString reason;
    const std::unique_ptr<BenchFrames::XFrameWatch> frames = BenchFrames::XFrameWatch::Open(reason);
    if (!frames) {
        state.SkipWithError(qPrintable(reason));
        return;
    }
    Set();
    BenchFrames::WatchOnShow watch(
        *frames, [](const QWidget& window) { return qobject_cast<const wndGame*>(&window) != nullptr; });
    qApp->installEventFilter(&watch);
    const int teams = static_cast<int>(state.range(0));
    std::vector<double> frame, anySize, play, totals;
    for (auto _ : state) {
        QPointer<wndGameSetup> wizard = WizardReadyToBegin(teams);
        gFirstPlay.reset();
        gMessages.clear();
        const Clock::time_point begin = Clock::now();
        wizard->btnNext()->click();
        const Clock::time_point end = Clock::now();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QPointer<wndGame> screen = GameScreen();
        std::optional<Clock::time_point> shown;
        BenchProgram::RunUntil(
            [&] {
                if (screen && !shown && screen->screen() != nullptr) {
                    const QSize full = screen->screen()->geometry().size() * screen->devicePixelRatio();
                    shown = frames->FirstFrame(static_cast<xcb_window_t>(screen->winId()), full, begin);
                }
                return (shown && gFirstPlay) || !gMessages.isEmpty();
            },
            20'000);
        if (!shown || !gFirstPlay || wizard) {
            state.SkipWithError(!gMessages.isEmpty() ? qPrintable(gMessages.join(QLatin1Char('|')))
                    : !screen                        ? "the game did not start"
                    : !shown                         ? "no full-screen frame of the game screen"
                                                     : "no song was asked to play");
            BenchProgram::CloseAllWindows();
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*shown - begin).count());
        const auto screenWindow = static_cast<xcb_window_t>(screen->winId());
        BenchProgram::CloseAllWindows();
        if (!gFirstGameDone) {
            gFirstGameDone = true;
            state.counters["first_frame_ms"] = Milliseconds(begin, *shown);
            continue;
        }
        frame.push_back(Milliseconds(begin, *shown));
        anySize.push_back(Milliseconds(begin, *frames->FirstFrame(screenWindow, QSize(), begin)));
        play.push_back(Milliseconds(begin, *gFirstPlay));
        totals.push_back(Milliseconds(begin, end));
    }
    qApp->removeEventFilter(&watch);
    state.counters["frame_ms"] = Median(frame);
    // The first frame of the game screen at any size.
    state.counters["any_size_frame_ms"] = Median(anySize);
    state.counters["play_ms"] = Median(play);
    state.counters["begin_total_ms"] = Median(totals);
    state.counters["load"] = BenchFigures::LoadAverage();
}
BENCHMARK(BM_BeginToFirstFrame)->Arg(2)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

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
