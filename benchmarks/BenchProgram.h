#pragma once

#include "BenchEnvironment.h"
#include "BenchMain.h"

#include "app/ProgramEntry.h"
#include "core/CorePreferences.h"
#include "core/Questions.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

#include <functional>

// The main of a benchmark that runs program windows: a private root, an
// application object set up as the program sets up its own (names, style and
// window icon) with its preferences loaded, and every message kept in
// messages instead of shown. prepare runs before the benchmarks, inside the
// application object.
namespace BenchProgram {

// Runs the event loop until done() holds or the time is up; false then.
inline bool RunUntil(const std::function<bool()>& done, int milliseconds)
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

inline int Run(int argc, char** argv, QStringList& messages, const std::function<void()>& prepare = {})
{
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/cantrelo-bench-XXXXXX"));
    if (!root.isValid())
        return 1;
    // The private root's runtime folder hides the user's sound server unless
    // PULSE_SERVER names it.
    BenchEnvironment::UsePrivateRoot(root.path());
    QApplication app(argc, argv);
    ProgramEntry::SetUpApplication();
    // The program has its icon long before the host presses Begin.
    RunUntil([] { return !QApplication::windowIcon().isNull(); }, 30'000);
    CorePreferences::Load(); // the program's defaults: random order, full screen
    Questions::SetAsker([&messages](const Question& question) {
        messages.append(question.text);
        return question.cancelButton;
    });
    if (prepare)
        prepare();
    const int status = BenchMain::RunSpecified(argc, argv);
    Questions::SetAsker({});
    return status;
}

// Deletes every open window and what waits for deletion.
inline void CloseAllWindows()
{
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    QList<QPointer<WindowVLX>> open(windows.begin(), windows.end());
    for (const QPointer<WindowVLX>& window : open) {
        if (window)
            delete window.data();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace BenchProgram
