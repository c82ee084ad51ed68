// "Begin" in the New Game window as the host presses it, on a real X display
// (run under Xvfb with a window manager: QT_QPA_PLATFORM=xcb and DISPLAY) with
// the real song player and a private PulseAudio if there is one: the time from
// the press to the first frame of the game screen at its full-screen size that
// the X server received, and to the first song playing (its Qt player playing
// with the media buffered). As at the program's start-up, the program's audio
// check runs in a child process first (which readies the backend's caches),
// and the backend warms up in this process from the moment the New Game
// window turns to its page of trivia sets; the first game of the process is
// the first game of a run (counters first_*), the others are warm. The
// argument is the number of teams.
#include "BenchEnvironment.h"
#include "BenchFigures.h"
#include "BenchFrames.h"
#include "BenchMedia.h"
#include "BenchProgram.h"

#include "core/CorePreferences.h"
#include "core/Questions.h"
#include "core/SidebarListboxModel.h"
#include "files/FolderItemPaths.h"
#include "game/wndGame.h"
#include "game/wndGameSetup.h"
#include "platform/AudioCheckProcess.h"
#include "platform/MediaWarmUpVLX.h"
#include "platform/MoviePlayerVLX.h"
#include "ui/controls/drawn/SidebarListbox.h"
#include "ui/controls/drawn/UtilityButtonBar.h"
#include "ui/windows/WindowListVLX.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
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

// A wizard on its trivia-set page with the teams and the benchmark set chosen,
// shown and drawn.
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
    MediaWarmUpVLX::Start();
    SidebarListbox* list = wizard->lstTriviaSet();
    for (qint32 row = 0; row < list->ListCount(); ++row) {
        if (QFileInfo(list->Model().RowTag(row).toString()) == QFileInfo(Set()))
            list->SetListIndex(row);
    }
    BenchProgram::RunUntil(
        [wizard] { return wizard->windowHandle() != nullptr && wizard->windowHandle()->isExposed(); }, 5000);
    return wizard;
}

// Notes the game screen and counts the paints of its window itself, at any
// size.
class PaintCount final : public QObject
{
public:
    QPointer<wndGame> screen;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto* game = qobject_cast<wndGame*>(watched)) {
                screen = game;
                ++paints;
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
std::optional<Begin> BeginOnce(BenchFrames::XFrameWatch& frames, int teams, bool hostWaits, QString& error)
{
    QPointer<wndGameSetup> wizard = WizardReadyToBegin(teams);
    if (hostWaits)
        BenchProgram::RunUntil([] { return !MediaWarmUpVLX::IsRunning(); }, kGiveUpMs);
    PaintCount watch;
    qApp->installEventFilter(&watch);
    gMessages.clear();
    const bool warming = MediaWarmUpVLX::IsRunning();
    const Clock::time_point pressed = Clock::now();
    wizard->btnNext()->click();
    const Clock::time_point returned = Clock::now();
    std::optional<Clock::time_point> frame;
    std::optional<Clock::time_point> playing;
    const bool done = BenchProgram::RunUntil(
        [&] {
            if (!frame && watch.screen && watch.screen->screen() != nullptr) {
                const QSize full = watch.screen->screen()->geometry().size() * watch.screen->devicePixelRatio();
                frame = frames.FirstFrame(static_cast<xcb_window_t>(watch.screen->winId()), full, pressed);
            }
            if (!playing && watch.screen && BenchMedia::SomePlayerPlays(watch.screen->movGameSong()))
                playing = Clock::now();
            return frame && playing;
        },
        kGiveUpMs);
    qApp->removeEventFilter(&watch);
    if (!done || !gMessages.isEmpty()) {
        error = !gMessages.isEmpty() ? gMessages.join(QLatin1Char('|'))
            : !frame                 ? QStringLiteral("no full-screen frame of the game screen")
            : !BenchMedia::IsRealPlayer(watch.screen ? watch.screen->movGameSong() : nullptr)
            ? QStringLiteral("the media module did not load")
            : QStringLiteral("no song played");
        BenchProgram::CloseAllWindows();
        return std::nullopt;
    }
    BenchProgram::CloseAllWindows();
    return Begin{Milliseconds(pressed, returned), Milliseconds(pressed, *frame), Milliseconds(pressed, *playing),
        watch.paints, warming};
}

// Manual time: the median press to first frame of the warm games.
void BeginToFirstFrameAndSong(benchmark::State& state, bool hostWaits)
{
    QString reason;
    const std::unique_ptr<BenchFrames::XFrameWatch> frames = BenchFrames::XFrameWatch::Open(reason);
    if (!frames) {
        state.SkipWithError(qPrintable(reason));
        return;
    }
    BenchFrames::WatchOnShow watch(
        *frames, [](const QWidget& window) { return qobject_cast<const wndGame*>(&window) != nullptr; });
    qApp->installEventFilter(&watch);
    if (Set().isEmpty()) {
        state.SkipWithError("the set could not be written");
        return;
    }
    const int teams = static_cast<int>(state.range(0));
    std::vector<double> handler, frame, playing, paints;
    for (auto _ : state) {
        QString error;
        const std::optional<Begin> begin = BeginOnce(*frames, teams, hostWaits, error);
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
    state.counters["load"] = BenchFigures::LoadAverage();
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
        // As the start-up does: the program's audio check in a child process.
        QProcess::execute(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../cantrelo")),
            {QString::fromLatin1(AudioCheckProcess::kArgument)});
    });
    return status;
}
