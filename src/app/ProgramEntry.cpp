#include "app/ProgramEntry.h"

#include "app/App.h"
#include "app/ApplicationVLX.h"
#include "app/Composition.h"
#include "app/DeferredToolbarIconsStyle.h"
#include "app/MenuCommandRouter.h"
#include "app/PlatformChoice.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/UpdateTriggers.h"
#include "app/WindowIcon.h"
#include "app/WindowIconEngine.h"
#include "app/WindowMenu.h"
#include "app/menuMain.h"
#include "app/myFileTypes.h"
#include "platform/ApplicationInfo.h"
#include "platform/AudioCheckProcess.h"
#include "platform/BackgroundTaskVLX.h"
#include "platform/DebugLog.h"
#include "platform/FontConfigWarmUp.h"
#include "platform/ProcessMemory.h"
#include "ui/images/ProjectImageLoader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtDBus/QDBusConnection>
#include <QtGui/QIcon>
#include <QtWidgets/QStyleFactory>

#include <memory>

namespace ProgramEntry {

namespace {

std::unique_ptr<App> gApp;
std::unique_ptr<menuMain> gMenuBar;
std::unique_ptr<MenuCommandRouter> gRouter;

struct HandlerRow
{
    MenuCommandVLX command;
    bool (App::*handler)();
};

using enum MenuCommandVLX;

// The application-wide items and their handlers, in binding order.
constexpr HandlerRow kHandlers[] = {
    {EditPreferences, &App::EditPreferences_Action},
    {EditSpecialCharactersCarbon, &App::EditSpecialCharactersCarbon_Action},
    {HelpAbout, &App::HelpAbout_Action},
    {HelpCheckforUpdates, &App::HelpCheckforUpdates_Action},
    {HelpHelp, &App::HelpHelp_Action},
    {HelpReportaBug, &App::HelpReportaBug_Action},
    {WindowArray, nullptr}, // takes the element's index
    {WindowBringAlltoFront, &App::WindowBringAlltoFront_Action},
    {FileNewGame, &App::FileNewGame_Action},
    {HelpReleaseNotes, &App::HelpReleaseNotes_Action},
    {GameNewTriviaSet, &App::GameNewTriviaSet_Action},
    {GameOpenTriviaSet, &App::GameOpenTriviaSet_Action},
    {GameRevealSetsonDisk, &App::GameRevealSetsonDisk_Action},
    {FileQuit, &App::FileQuit_Action},
};

} // namespace

QList<MenuCommandVLX> ApplicationMenuCommands()
{
    QList<MenuCommandVLX> commands;
    for (const HandlerRow& row : kHandlers)
        commands.append(row.command);
    return commands;
}

void InitLogging()
{
    DebugLog::InstallMessageHandler();
}

void SetApplicationIcon()
{
    const QString folder = ProjectImages::ResourcesFolder();
    if (folder.isEmpty())
        return;
    auto engine = std::make_shared<std::unique_ptr<WindowIconEngine>>();
    BackgroundTaskVLX::Run(
        QCoreApplication::instance(),
        [folder, engine] {
            const QList<QImage> images = WindowIcon::Images(folder);
            if (!images.isEmpty())
                *engine = std::make_unique<WindowIconEngine>(images);
        },
        [engine] {
            if (*engine)
                ApplicationVLX::setWindowIcon(QIcon(engine->release()));
        });
}

void SetUpApplication()
{
    ApplicationVLX::setApplicationName(QStringLiteral("Cantrelo"));
    ApplicationVLX::setApplicationVersion(ApplicationInfo::ShortVersion());
    ApplicationVLX::setOrganizationName(QStringLiteral("Velmora Software"));
    ApplicationVLX::setDesktopFileName(ApplicationInfo::BundleIdentifier());
    ApplicationVLX::setStyle(new DeferredToolbarIconsStyle(QStyleFactory::create(ApplicationVLX::style()->name())));
    // The icon is for the window manager only: the first window does not
    // wait for it, and takes it up when it comes.
    QTimer::singleShot(0, QCoreApplication::instance(), &SetApplicationIcon);
}

void InitFileTypes()
{
    myFileTypes::Initialize();
}

void NewAppInstance()
{
    gMenuBar = std::make_unique<menuMain>();
    gApp = std::make_unique<App>();
    gRouter = std::make_unique<MenuCommandRouter>(*gMenuBar, *gApp);
}

void ApplicationAddMenuHandlers()
{
    App* app = App::Instance();
    for (const HandlerRow& row : kHandlers) {
        if (row.handler == nullptr)
            app->AddMenuHandler(row.command, [app](int index) { return app->WindowArray_Action(index); });
        else
            app->AddMenuHandler(row.command, [app, handler = row.handler](int) { return (app->*handler)(); });
    }
}

void Finalize()
{
    AppMethods::ReleaseOnlineObjects();
    AppMethods::ClearWindowMenuEntries();
    gRouter.reset();
    gApp.reset();
    gMenuBar.reset();
    myFileTypes::Release();
}

MenuCommandRouter* Router()
{
    return gRouter.get();
}

int Main(int argc, char** argv, const Composition::Services& services)
{
    if (AudioCheckProcess::IsChild(argc, argv)) {
        Composition::Install(services);
        InitLogging();
        const int status = AudioCheckProcess::RunChild(argc, argv);
        Composition::Uninstall();
        return status;
    }
    // Before any thread starts, so that every thread takes the one heap.
    ProcessMemory::KeepFreedMemoryForReuse();
    // Then the record: it names the log file and the preferences files, and
    // entries are logged from here on (Qt's warnings while the application
    // object is made, the single-instance check's).
    Composition::Install(services);
    FontConfigWarmUp::Start();
    InitLogging();
    PlatformChoice::ChooseForApplication();
    ApplicationVLX application(argc, argv);
    PlatformChoice::ForgetChoice();
    // Folders handed over on the command line (by the desktop's file manager)
    // are documents; a program already running for this user takes them.
    const QStringList arguments = ApplicationVLX::arguments();
    const QStringList documents = arguments.mid(1);
    const SingleInstance::Outcome instance = SingleInstance::Start(QDBusConnection::sessionBus(), documents);
    if (instance.handedOver) {
        Composition::Uninstall();
        FontConfigWarmUp::Wait();
        return 0;
    }

    SetUpApplication();
    InitFileTypes();
    NewAppInstance();
    ApplicationAddMenuHandlers();

    App* app = App::Instance();
    // They wait until start-up is handled; one that cannot be opened is
    // reported then.
    for (const QString& document : documents) {
        if (!document.isEmpty())
            app->Event_OpenDocument(document);
    }
    QTimer::singleShot(0, app, [app] { app->Event_Open(); });
    const int status = ApplicationVLX::exec();

    BackgroundTaskVLX::WaitForAll();
    Composition::Uninstall();
    Finalize();
    FontConfigWarmUp::Wait();
    return status;
}

} // namespace ProgramEntry
