// The program as the launch benchmark (benchmarks/app_launch.cpp) starts it:
// the program's own start routine (ProgramEntry::Main) over the build tree's
// bundle, with the private root that the benchmark names in
// CANTRELO_BENCH_ROOT, under an X server. The first frame of the New Game
// window that the X server receives prints
// "frame <main to frame> <frame> <peak KiB>" (steady-clock nanoseconds) and
// quits; any other window (a start-up failure's message) prints its class and
// title. A program of its own, so that what is measured carries nothing of the
// benchmark library.
#include "BenchEnvironment.h"
#include "BenchFrames.h"

#include "app/Composition.h"
#include "app/ProgramEntry.h"
#include "game/wndGameSetup.h"
#include "platform/AudioCheckProcess.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kRootVariable = "CANTRELO_BENCH_ROOT";

qint64 Nanoseconds(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

Clock::time_point gChildStart;
std::unique_ptr<BenchFrames::XFrameWatch> gFrames;
std::atomic<bool> gFramed{false};

// Reported on the frame watch's thread: the first frame ends the run.
void FrameReceived(const BenchFrames::Frame& frame)
{
    if (gFramed.exchange(true))
        return;
    std::printf("frame %lld %lld %lld\n", static_cast<long long>(Nanoseconds(frame.at) - Nanoseconds(gChildStart)),
        static_cast<long long>(Nanoseconds(frame.at)), static_cast<long long>(BenchEnvironment::PeakMemoryKiB()));
    std::fflush(stdout);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// The New Game window is watched from its Show event on; any other window
// (a start-up failure's message) prints its class and title and ends the run.
class ShowWatcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        if (qobject_cast<wndGameSetup*>(watched) != nullptr) {
            gFrames->Watch(static_cast<QWidget*>(watched));
        } else {
            std::printf("window %s \"%s\"\n", watched->metaObject()->className(),
                qPrintable(static_cast<QWidget*>(watched)->windowTitle()));
            std::fflush(stdout);
            QCoreApplication::exit(3);
        }
        return false;
    }
};

void WatchWindows()
{
    QCoreApplication::instance()->installEventFilter(new ShowWatcher(QCoreApplication::instance()));
}

} // namespace

int main(int argc, char** argv)
{
    if (AudioCheckProcess::IsChild(argc, argv))
        return ProgramEntry::Main(argc, argv, Composition::Compose());
    gChildStart = Clock::now();
    const QByteArray root = qgetenv(kRootVariable);
    if (root.isEmpty()) {
        std::fprintf(stderr, "%s runs only as the launch benchmark's child, with %s set\n", argv[0], kRootVariable);
        return 2;
    }
    BenchEnvironment::UsePrivateRoot(QString::fromLocal8Bit(root));
    QString reason;
    gFrames = BenchFrames::XFrameWatch::Open(reason);
    if (!gFrames) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        return 2;
    }
    gFrames->SetListener(&FrameReceived);
    qAddPreRoutine(&WatchWindows);
    int count = 1;
    char* arguments[] = {argv[0], nullptr};
    const int status = ProgramEntry::Main(count, arguments, Composition::Compose());
    gFrames.reset();
    return status;
}
