// Leaks 4 KiB inside a timer's callback, so that a leak reached through the
// event loop's system libraries is seen to be reported; with "--clean" it
// leaks nothing, so that the system libraries' own leaks are seen to be
// suppressed. Built with the sanitizers only.
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>

#include <cstdlib>
#include <cstring>

namespace {

// Out of line, so that its name stands in the leak's stack.
[[gnu::noinline]] void PlantedTimerLeak()
{
    void* volatile block = std::malloc(4096);
    std::memset(block, 0x5a, 4096);
    block = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool clean = app.arguments().contains(QStringLiteral("--clean"));
    QTimer::singleShot(0, &app, [clean] {
        if (!clean)
            PlantedTimerLeak();
        QCoreApplication::quit();
    });
    return app.exec();
}
