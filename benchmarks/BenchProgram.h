#pragma once

#include "BenchEnvironment.h"
#include "BenchMain.h"

#include "core/CorePreferences.h"
#include "core/Questions.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <functional>

// The main of a benchmark that runs program windows: a private root, an
// application object named as the program's with its preferences loaded, and
// every message kept in messages instead of shown. prepare runs before the
// benchmarks, inside the application object.
namespace BenchProgram {

inline int Run(int argc, char** argv, QStringList& messages, const std::function<void()>& prepare = {})
{
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/cantrelo-bench-XXXXXX"));
    if (!root.isValid())
        return 1;
    // The private root's runtime folder hides the user's sound server unless
    // PULSE_SERVER names it.
    BenchEnvironment::UsePrivateRoot(root.path());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cantrelo"));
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
