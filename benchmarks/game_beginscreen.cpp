// "Begin" in the New Game window as the host presses it, on a real X display
// (run under Xvfb with a window manager: QT_QPA_PLATFORM=xcb and DISPLAY) with
// the real song player and a private PulseAudio if there is one: the time from
// the press to the game screen's first frame at its full-screen size, and to
// the first song playing (its Qt player playing with the media buffered). The
// media module loads in the background at the start, as the program's
// start-up does, and its backend warms up from the moment the New Game window
// is made, as the program's does; the first game of the process is the first
// game of a run (counters first_*), the others are warm. The argument is the
// number of teams.
#include "BenchEnvironment.h"
#include "BenchFigures.h"
#include "BenchMedia.h"
#include "BenchProgram.h"

#include "core/CorePreferences.h"
#include "core/Questions.h"
#include "core/SidebarListboxModel.h"
#include "files/FolderItemPaths.h"
#include "game/wndGame.h"
#include "game/wndGameSetup.h"
#include "platform/MediaModule.h"
#include "platform/MediaWarmUpVLX.h"
#include "platform/MoviePlayerVLX.h"
#include "platform/QtModuleVLX.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace {

using BenchFigures::Clock;
using BenchFigures::Median;
using BenchFigures::Milliseconds;

constexpr int kSongs = 20;
constexpr int kSongSeconds = 20;
constexpr int kGiveUpMs = 20000;

QStringList gMessages;
bool gFirstGameDone = false;

QByteArray Element(const char* name, const QString& value)
{
    return QByteArray("<") + name + ">" + QUrl::toPercentEncoding(value) + "</" + name + ">";
}

// "Benchmark Set" in the user's sets folder, with a WAV tone per song.
QString MakeSet()
{
    const QString sets = QDir(FolderItemExtension::GetLocalSupportFile(true)).filePath(QStringLiteral("Trivia Sets"));
    const QString set = QDir(sets).filePath(QStringLiteral("Benchmark Set"));
    const QDir media(QDir(set).filePath(QStringLiteral("media")));
    QDir().mkpath(media.path());
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><songs>\n";
    for (int n = 0; n < kSongs; ++n) {
        const QString fileName = QStringLiteral("Song %1.wav").arg(n, 2, 10, QLatin1Char('0'));
        if (!BenchMedia::WriteWave(media.filePath(fileName), 330.0 + 20.0 * n, kSongSeconds))
            return QString();
        xml += "<song>" + Element("Hint1", QStringLiteral("First hint of song %1").arg(n))
            + Element("Hint2", QStringLiteral("Second hint of song %1").arg(n))
            + Element("Hint3", QStringLiteral("Third hint of song %1").arg(n)) + Element("FileName", fileName)
            + Element("Notes", QString()) + Element("SongName", QStringLiteral("Theme song %1").arg(n)) + "</song>\n";
    }
    xml += "</songs></root>\n";
    QFile file(QDir(set).filePath(QStringLiteral("setup.xml")));
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        return QString();
    return set;
}

const QString& Set()
{
    static const QString set = MakeSet();
    return set;
}

// Runs the event loop until done() holds or the time is up; false then.
bool RunUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// A wizard on its trivia-set page with the teams and the benchmark set chosen,
// shown and drawn.
wndGameSetup* WizardReadyToBegin(int teams)
{
    auto* wizard = new wndGameSetup();
    wizard->ConfigureControls();
    MediaWarmUpVLX::Start();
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
    RunUntil([wizard] { return wizard->windowHandle() != nullptr && wizard->windowHandle()->isExposed(); }, 5000);
    return wizard;
}

// Notes the first paint of a game screen that covers the whole screen.
class FirstFrameWatch final : public QObject
{
public:
    std::optional<Clock::time_point> frame;
    QPointer<wndGame> screen;
    // Paints of the game screen's window itself, at any size.
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<wndGame*>(watched) != nullptr)
            ++paints;
        if (event->type() == QEvent::Paint && !frame) {
            auto* game = qobject_cast<wndGame*>(watched);
            if (game != nullptr && game->screen() != nullptr && game->size() == game->screen()->geometry().size()) {
                screen = game;
                frame = Clock::now();
            }
        }
        return false;
    }
};

struct Begin
{
    double handler = 0;
    double frame = 0;
    double playing = 0;
    int paints = 0;
    // The backend was still warming up when Begin was pressed.
    bool warming = false;
};

// With hostWaits, Begin is pressed once the backend's warm-up has ended, as
// when the host takes a while to choose; else as soon as the window shows.
std::optional<Begin> BeginOnce(int teams, bool hostWaits, QString& error)
{
    QPointer<wndGameSetup> wizard = WizardReadyToBegin(teams);
    if (hostWaits)
        RunUntil([] { return !MediaWarmUpVLX::IsRunning(); }, kGiveUpMs);
    FirstFrameWatch watch;
    qApp->installEventFilter(&watch);
    gMessages.clear();
    const bool warming = MediaWarmUpVLX::IsRunning();
    const Clock::time_point pressed = Clock::now();
    wizard->btnNext()->click();
    const Clock::time_point returned = Clock::now();
    std::optional<Clock::time_point> playing;
    const bool done = RunUntil(
        [&] {
            if (!playing && watch.screen && BenchMedia::SomePlayerPlays(watch.screen->movGameSong()))
                playing = Clock::now();
            return watch.frame && playing;
        },
        kGiveUpMs);
    qApp->removeEventFilter(&watch);
    if (!done || !gMessages.isEmpty()) {
        error = !gMessages.isEmpty() ? gMessages.join(QLatin1Char('|'))
            : !watch.frame           ? QStringLiteral("no full-screen frame of the game screen")
            : !BenchMedia::IsRealPlayer(watch.screen ? watch.screen->movGameSong() : nullptr)
            ? QStringLiteral("the media module did not load")
            : QStringLiteral("no song played");
        BenchProgram::CloseAllWindows();
        return std::nullopt;
    }
    BenchProgram::CloseAllWindows();
    return Begin{Milliseconds(pressed, returned), Milliseconds(pressed, *watch.frame), Milliseconds(pressed, *playing),
        watch.paints, warming};
}

// Manual time: the median press to first frame of the warm games.
void BeginToFirstFrameAndSong(benchmark::State& state, bool hostWaits)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
        state.SkipWithError("run under an X server: QT_QPA_PLATFORM=xcb and DISPLAY");
        return;
    }
    if (Set().isEmpty()) {
        state.SkipWithError("the set could not be written");
        return;
    }
    const int teams = static_cast<int>(state.range(0));
    std::vector<double> handler, frame, playing, paints;
    for (auto _ : state) {
        QString error;
        const std::optional<Begin> begin = BeginOnce(teams, hostWaits, error);
        if (!begin) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        if (!gFirstGameDone) {
            gFirstGameDone = true;
            state.counters["first_handler_ms"] = begin->handler;
            state.counters["first_frame_ms"] = begin->frame;
            state.counters["first_playing_ms"] = begin->playing;
            state.counters["first_found_warming"] = begin->warming ? 1 : 0;
            state.SetIterationTime(begin->frame / 1000.0);
            continue;
        }
        handler.push_back(begin->handler);
        frame.push_back(begin->frame);
        playing.push_back(begin->playing);
        paints.push_back(begin->paints);
        state.SetIterationTime(begin->frame / 1000.0);
    }
    state.counters["handler_ms"] = Median(handler);
    state.counters["frame_ms"] = Median(frame);
    state.counters["frame_max_ms"] = frame.empty() ? 0 : *std::max_element(frame.begin(), frame.end());
    state.counters["playing_ms"] = Median(playing);
    // Until the song plays.
    state.counters["window_paints"] = Median(paints);
}
void BM_BeginToFirstFrameAndSong(benchmark::State& state)
{
    BeginToFirstFrameAndSong(state, false);
}
BENCHMARK(BM_BeginToFirstFrameAndSong)->Arg(2)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// The same once the New Game window has waited for the warm-up to end; the
// first_* counters are a first game's only when this runs alone in its
// process (--benchmark_filter).
void BM_BeginAfterTheWindowWaited(benchmark::State& state)
{
    BeginToFirstFrameAndSong(state, true);
}
BENCHMARK(BM_BeginAfterTheWindowWaited)->Arg(2)->Arg(50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char** argv)
{
    const int status = BenchProgram::Run(argc, argv, gMessages, [] {
        // A question is answered No.
        Questions::SetAsker([](const Question& question) {
            gMessages.append(question.text);
            return question.buttons.size() > 1 ? 1 : question.cancelButton;
        });
        // As the start-up does: the module loads on a worker, then the check for
        // an audio back-end runs on the main thread.
        QObject loading;
        bool checked = false;
        QtModuleVLX::LoadInBackground(MediaModule::Name(), &loading, [&checked](bool loaded) {
            if (loaded) {
                if (const auto available = reinterpret_cast<MediaModule::AudioPlaybackAvailableEntry>(
                        QtModuleVLX::Entry(MediaModule::Name(), MediaModule::kAudioPlaybackAvailable)))
                    available();
            }
            checked = true;
        });
        RunUntil([&checked] { return checked; }, kGiveUpMs);
    });
    return status;
}
