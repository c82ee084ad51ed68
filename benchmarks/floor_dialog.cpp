// The floor of the launch benchmark: a bare Qt dialog of the New Game window's
// size and title. Prints "shown <main to shown> <shown> <peak KiB>" (steady
// clock nanoseconds) when the dialog receives its Show event, then quits. For
// the memory benchmark (CANTRELO_BENCH_AFTER_MS set) it stays that long after
// main instead, prints "resident <KiB>" and quits.
#include "BenchEnvironment.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <algorithm>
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

long long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    gStart = Clock::now();
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("New Game"));
    dialog.setFixedSize(500, 377);
    if (qEnvironmentVariableIsSet("CANTRELO_BENCH_AFTER_MS")) {
        const auto left = std::chrono::milliseconds(qEnvironmentVariableIntValue("CANTRELO_BENCH_AFTER_MS"))
            - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - gStart);
        QTimer::singleShot(std::max(left, std::chrono::milliseconds(0)), [] {
            std::printf("resident %lld\n", ResidentKiB());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    } else {
        dialog.installEventFilter(new ShowWatcher(&dialog));
    }
    dialog.show();
    return QApplication::exec();
}
