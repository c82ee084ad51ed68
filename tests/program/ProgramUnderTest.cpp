// The program as its start routine runs it, for tests that need a real
// process: it starts through ProgramEntry::Main with the program's own
// services on the offscreen platform and, once start-up has been handled,
// does what its one argument asks:
//   segv   writes to an inaccessible page (its address is printed first)
//   abort  calls abort()
//   throw  throws std::runtime_error("the table is gone") from a timer event
//   quit   quits the ordinary way
//   shown  prints "shown <class> after <n> ms" for each window on screen,
//          timed from the start of main, then quits
//   icon   prints "icon <w>x<h> <w>x<h> ..." for the pictures of the window
//          icon once the application has one, then quits
//   audio  keeps the system's audio check and prints "audio <0|1> module
//          <0|1>" when it answers: whether there is a back-end, whether the
//          media module is loaded into the program; then turns the New Game
//          window to its trivia sets, prints "set page module <0|1>" once the
//          media warm-up has ended, and quits
//   serve  runs on with the further arguments as its command line's
//          documents: prints "serving <pid>" once start-up has been handled and
//          "editor <set folder>" for each trivia-set editor it shows
// Modal windows are not run: each is reported on stdout as
// "modal <class>: <title>" (the crash window adds its heading, its Done
// button's caption and its log) and closed at once. With "show" as a second
// argument they are run as in the program, to be looked at on a display.
#include "app/App.h"
#include "app/Composition.h"
#include "app/ProgramEntry.h"
#include "app/Startup.h"
#include "app/SystemChecks.h"
#include "bugreport/ccBugReporter.h"
#include "bugreport/wndBugReporter.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "game/wndGameSetup.h"
#include "platform/AudioCheckProcess.h"
#include "platform/MediaModule.h"
#include "platform/MediaWarmUpVLX.h"
#include "platform/QtModuleVLX.h"
#include "sets/wndTriviaEditor.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" CANTRELO_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

namespace {

std::string gAction;
QElapsedTimer gSinceMain;
bool gShowModals = false;

void Print(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void ReportModal(WindowVLX& window)
{
    Print(QStringLiteral("modal %1: %2").arg(QLatin1String(window.metaObject()->className()), window.windowTitle()));
    if (auto* crash = qobject_cast<wndBugReporter*>(&window)) {
        ccBugReporter* form = crash->myBugReporter();
        Print(QStringLiteral("heading: ") + form->lblBigBoldInfo()->text());
        Print(QStringLiteral("done: ") + form->btnCloseDone()->text());
        Print(QStringLiteral("log:\n") + form->TheCrashLog + QStringLiteral("\nend of log"));
    }
}

[[noreturn]] void WriteToInaccessiblePage()
{
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        std::_Exit(3);
    Print(QStringLiteral("page: 0x") + QString::number(reinterpret_cast<quintptr>(page), 16));
    *static_cast<volatile char*>(page) = 1;
    std::_Exit(4);
}

void PrintIconOnceSet()
{
    const QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) {
        QTimer::singleShot(10, qApp, &PrintIconOnceSet);
        return;
    }
    QString line = QStringLiteral("icon");
    for (const QSize& size : icon.availableSizes())
        line += QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
    Print(line);
    App::Instance()->Quit(0);
}

// Reports each trivia-set editor as it is shown.
class EditorReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* editor = qobject_cast<wndTriviaEditor*>(watched))
                Print(QStringLiteral("editor ") + editor->SetFolder());
        }
        return QObject::eventFilter(watched, event);
    }
};

int MediaModuleLoaded()
{
    return QtModuleVLX::IsLoaded(MediaModule::Name()) ? 1 : 0;
}

void PrintOnceWarmedUp()
{
    if (MediaWarmUpVLX::IsRunning()) {
        QTimer::singleShot(10, qApp, &PrintOnceWarmedUp);
        return;
    }
    Print(QStringLiteral("set page module %1").arg(MediaModuleLoaded()));
    App::Instance()->Quit(0);
}

void AudioChecked(bool available)
{
    Print(QStringLiteral("audio %1 module %2").arg(available ? 1 : 0).arg(MediaModuleLoaded()));
    if (!available)
        return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* wizard = qobject_cast<wndGameSetup*>(widget)) {
            wizard->btnNext()->click();
            PrintOnceWarmedUp();
            return;
        }
    }
    Print(QStringLiteral("no New Game window"));
}

void Act()
{
    if (gAction == "serve") {
        qApp->installEventFilter(new EditorReporter(qApp));
        Print(QStringLiteral("serving ") + QString::number(QCoreApplication::applicationPid()));
        return;
    }
    if (gAction == "segv") {
        WriteToInaccessiblePage();
    } else if (gAction == "abort") {
        std::abort();
    } else if (gAction == "throw") {
        QTimer::singleShot(0, qApp, [] { throw std::runtime_error("the table is gone"); });
    } else if (App* app = App::Instance()) {
        if (gAction == "shown") {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<WindowVLX*>(widget) != nullptr && widget->isVisible())
                    Print(QStringLiteral("shown %1 after %2 ms")
                              .arg(QLatin1String(widget->metaObject()->className()))
                              .arg(gSinceMain.elapsed()));
            }
        }
        if (gAction == "icon") {
            PrintIconOnceSet();
            return;
        }
        if (gAction == "audio")
            return;
        app->Quit(0);
    }
}

// Start-up runs in one event (with modal windows reported, not run); the
// action waits until it has been handled.
void ActOnceStarted()
{
    if (Startup::ApplicationStartupHandled())
        Act();
    else
        QTimer::singleShot(10, qApp, &ActOnceStarted);
}

void PrepareStart()
{
    if (gAction.empty()) // the audio check's child
        return;
    CorePreferences::SetPrefsValue(PreferenceKeys::CompletedInitialSetup, true, false);
    CorePreferences::SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, false, false);
    CorePreferences::SetPrefsValue(PreferenceKeys::WebNoticesCheckEnabled, false, false);
    QTimer::singleShot(0, qApp, &ActOnceStarted);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(PrepareStart)

int main(int argc, char** argv)
{
    gSinceMain.start();
    if (AudioCheckProcess::IsChild(argc, argv))
        return ProgramEntry::Main(argc, argv, Composition::Compose());
    if (argc < 2)
        return 2;
    gAction = argv[1];
    std::vector<char*> arguments{argv[0]};
    if (gAction == "serve") {
        arguments.insert(arguments.end(), argv + 2, argv + argc);
    } else if (argc > 3 || (argc == 3 && std::string(argv[2]) != "show")) {
        return 2;
    }
    gShowModals = gAction != "serve" && argc == 3;
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // The machine's own answers would make the run depend on its network,
    // its disk and its audio back-end.
    Composition::Services services = Composition::Compose();
    if (!gShowModals)
        services.Questions.AnswerModal = &ReportModal;
    services.System.Checks.FreeBytes = [](const QString&) { return qint64(1) << 40; };
    services.System.Checks.VolumeDisplayName = [](const QString&) { return QStringLiteral("Home"); };
    if (gAction == "audio") {
        services.System.Checks.AudioPlaybackAvailable = [](QObject* context, SystemChecks::AudioAnswer answer) {
            SystemChecks::SystemFacts().AudioPlaybackAvailable(context, [answer](bool available) {
                AudioChecked(available);
                answer(available);
            });
        };
    } else {
        services.System.Checks.AudioPlaybackAvailable = [](QObject*, const SystemChecks::AudioAnswer& answer) {
            answer(true);
        };
    }
    services.System.CrashLog.HasNetwork = [] { return true; };
    return ProgramEntry::Main(count, arguments.data(), services);
}
