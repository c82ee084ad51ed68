// The floor of the launch benchmark: a bare Qt dialog of the New Game window's
// size and title. Prints "shown <main to shown> <shown> <peak KiB>" (steady
// clock nanoseconds) when the dialog receives its Show event, then quits.
#include "BenchEnvironment.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point gStart;

long long Nanoseconds(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

class ShowWatcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            const Clock::time_point now = Clock::now();
            std::printf("shown %lld %lld %lld\n", Nanoseconds(now) - Nanoseconds(gStart), Nanoseconds(now),
                static_cast<long long>(BenchEnvironment::PeakMemoryKiB()));
            std::fflush(stdout);
            // Shown from main, before the event loop runs: quit from it.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    gStart = Clock::now();
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("New Game"));
    dialog.setFixedSize(500, 377);
    dialog.installEventFilter(new ShowWatcher(&dialog));
    dialog.show();
    return QApplication::exec();
}
