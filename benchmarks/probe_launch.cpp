// The program as the launch benchmark (benchmarks/app_launch.cpp) starts it:
// the program's own start routine (ProgramEntry::Main) over the build tree's
// bundle, with the private root that the benchmark names in
// CANTRELO_BENCH_ROOT. The New Game window's Show event prints
// "shown <main to shown> <shown> <peak KiB>" (steady-clock nanoseconds) and
// quits; any other window (a start-up failure's message) prints its class and
// title. A program of its own, so that what is measured carries nothing of the
// benchmark library.
#include "BenchEnvironment.h"

#include "app/Composition.h"
#include "app/ProgramEntry.h"
#include "game/wndGameSetup.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kRootVariable = "CANTRELO_BENCH_ROOT";

qint64 Nanoseconds(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

Clock::time_point gChildStart;

// The first window shown ends the run. The New Game window
// prints "shown <main to shown> <shown> <peak KiB>" (steady-clock
// nanoseconds); any other window (a start-up failure's message) prints its
// class and title.
class ShowWatcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        const Clock::time_point now = Clock::now();
        if (qobject_cast<wndGameSetup*>(watched) != nullptr) {
            std::printf("shown %lld %lld %lld\n", static_cast<long long>(Nanoseconds(now) - Nanoseconds(gChildStart)),
                static_cast<long long>(Nanoseconds(now)), static_cast<long long>(BenchEnvironment::PeakMemoryKiB()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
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

int main(int, char** argv)
{
    gChildStart = Clock::now();
    const QByteArray root = qgetenv(kRootVariable);
    if (root.isEmpty()) {
        std::fprintf(stderr, "%s runs only as the launch benchmark's child, with %s set\n", argv[0], kRootVariable);
        return 2;
    }
    BenchEnvironment::UsePrivateRoot(QString::fromLocal8Bit(root));
    qAddPreRoutine(&WatchWindows);
    int argc = 1;
    char* arguments[] = {argv[0], nullptr};
    return ProgramEntry::Main(argc, arguments, Composition::Compose());
}
