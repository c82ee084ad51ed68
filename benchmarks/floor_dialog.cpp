// The floor of the launch benchmark: a bare Qt dialog of the New Game window's
// size and title, under an X server. Prints
// "frame <main to frame> <frame> <peak KiB>" (steady clock nanoseconds) when
// the X server has received the dialog's first frame, then quits. For the
// memory benchmark (CANTRELO_BENCH_AFTER_MS set) it stays that long after main
// instead, prints "resident <KiB>" and quits.
#include "BenchEnvironment.h"
#include "BenchFrames.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point gStart;
std::atomic<bool> gFramed{false};

long long Nanoseconds(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

void FrameReceived(const BenchFrames::Frame& frame)
{
    if (gFramed.exchange(true))
        return;
    std::printf("frame %lld %lld %lld\n", Nanoseconds(frame.at) - Nanoseconds(gStart), Nanoseconds(frame.at),
        static_cast<long long>(BenchEnvironment::PeakMemoryKiB()));
    std::fflush(stdout);
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

class ShowWatcher : public QObject
{
public:
    ShowWatcher(BenchFrames::XFrameWatch& frames, QWidget& window)
        : QObject(&window)
        , mFrames(frames)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            mFrames.Watch(static_cast<QWidget*>(watched));
        return false;
    }

private:
    BenchFrames::XFrameWatch& mFrames;
};

int RunForMemory(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("New Game"));
    dialog.setFixedSize(500, 377);
    const auto left = std::chrono::milliseconds(qEnvironmentVariableIntValue("CANTRELO_BENCH_AFTER_MS"))
        - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - gStart);
    QTimer::singleShot(std::max(left, std::chrono::milliseconds(0)), [] {
        std::printf("resident %lld\n", BenchEnvironment::ResidentMemoryKiB());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    dialog.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    gStart = Clock::now();
    if (qEnvironmentVariableIsSet("CANTRELO_BENCH_AFTER_MS"))
        return RunForMemory(argc, argv);
    QString reason;
    const std::unique_ptr<BenchFrames::XFrameWatch> frames = BenchFrames::XFrameWatch::Open(reason);
    if (!frames) {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        return 2;
    }
    frames->SetListener(&FrameReceived);
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("New Game"));
    dialog.setFixedSize(500, 377);
    dialog.installEventFilter(new ShowWatcher(*frames, dialog));
    dialog.show();
    return QApplication::exec();
}
