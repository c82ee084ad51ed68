/*
 * Wires the program's concrete windows, dialogs and platform services into one Services record and
 * hands each member to the library that uses it. Compose fills the record: the Compose helpers
 * fill each ShellServices hook group with lambdas that create, recognise or drive one window type,
 * and several members are left empty so the calling library falls back to its default. The lambdas
 * that reach the application look up App::Instance when called, so the record can be built before
 * that object exists. Install passes every member to its setter, and Uninstall installs a
 * default-constructed record, which empties every hook again.
 */
#include "app/Composition.h"

#include "app/App.h"
#include "app/QuestionBox.h"
#include "app/UpdateTriggers.h"
#include "app/menuMain.h"
#include "bugreport/BugReporter.h"
#include "bugreport/BugReporterCrash.h"
#include "bugreport/CrashReportsFolder.h"
#include "core/GlobalMethodsSystem.h"
#include "files/FolderItemListing.h"
#include "game/GameDialogMaker.h"
#include "game/wndGameSetup.h"
#include "online/SparkleVLX.h"
#include "online/VelmoraUpdates.h"
#include "online/VelmoraWebNotices.h"
#include "online/ccSoftwareUpdate.h"
#include "platform/ApplicationInfo.h"
#include "platform/DebugLog.h"
#include "platform/MediaWarmUpVLX.h"
#include "platform/PreferencesDomain.h"
#include "prefs/ccDebugSettings.h"
#include "prefs/wndPreferences.h"
#include "sets/wndNewTriviaSet.h"
#include "sets/wndTriviaEditor.h"
#include "setup/wndInitialSetup.h"
#include "setup/wndSuggestUpgrade.h"
#include "ui/windows/FilePanels.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/wndWarnXMLSize.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>

#include <memory>

namespace Composition {

namespace {

// The New Game window's page of the trivia sets.
constexpr int kTriviaSetPage = 1;

// The update checker and the Sparkle loader receive this function rather than a list, so each call
// sees the Preferences windows open at that moment. Windows marked bClosedForSure are left out.
QList<SoftwareUpdatePaneVLX*> OpenSoftwareUpdatePanes()
{
    QList<SoftwareUpdatePaneVLX*> panes;
    for (WindowVLX* window : WindowListVLX::Windows()) {
        auto* preferences = qobject_cast<wndPreferences*>(window);
        if (preferences != nullptr && !preferences->bClosedForSure)
            panes.append(preferences->ccSoftwareUpdate1());
    }
    return panes;
}

void ComposeGameSetup(ShellServices::GameSetupHooks& hooks)
{
    hooks.Create = [] {
        auto* wizard = new wndGameSetup();
        wizard->ConfigureControls();
        // The backend loads into the program when a game is near: once the
        // host has named the teams. The first game's player is made at once
        // if the backend is ready by the time the host has chosen the set.
        QObject::connect(wizard->panGame(), &QStackedWidget::currentChanged, wizard, [](int page) {
            // Media warm-up starts only when the wizard turns to page 1, the trivia set page, not
            // when the wizard is made.
            if (page == kTriviaSetPage)
                MediaWarmUpVLX::Start();
        });
        return static_cast<WindowVLX*>(wizard);
    };
    hooks.Is = [](const WindowVLX* window) { return qobject_cast<const wndGameSetup*>(window) != nullptr; };
    hooks.ReloadTriviaSetList = [](WindowVLX* window) {
        if (auto* wizard = qobject_cast<wndGameSetup*>(window))
            wizard->ReloadTriviaSetList();
    };
}

void ComposePreferences(ShellServices::PreferencesHooks& hooks)
{
    hooks.Create = [] {
        auto* window = new wndPreferences();
        window->ToolbarInitialize();
        window->ccDebugSettings1()->LoadSettings();
        window->ccSoftwareUpdate1()->LoadSettings();
        window->ConfigureControls();
        return static_cast<WindowVLX*>(window);
    };
    // Unlike the game setup check, a Preferences window marked bClosedForSure is not reported, so
    // a closing window is not taken for the open one.
    hooks.Is = [](const WindowVLX* window) {
        return qobject_cast<const wndPreferences*>(window) != nullptr && !window->bClosedForSure;
    };
    hooks.ShownPanes = [](WindowVLX* window) {
        auto* preferences = qobject_cast<wndPreferences*>(window);
        // A window of another type yields an empty list rather than failing.
        return preferences != nullptr ? preferences->ShownPanes() : QList<int>();
    };
    hooks.ChangeTitle = [](WindowVLX* window, int pane) {
        if (auto* preferences = qobject_cast<wndPreferences*>(window))
            preferences->ChangeTitle(pane, false);
    };
    hooks.SoftwareUpdatePanes = &OpenSoftwareUpdatePanes;
}

void ComposeSetup(ShellServices::SetupHooks& hooks)
{
    hooks.RunInitialSetup = [] {
        // The setup windows are owned by a unique_ptr and deleted when ShowModal returns, so each
        // exists only for its modal run.
        auto setup = std::make_unique<wndInitialSetup>();
        setup->ConfigureControls();
        setup->ShowModal();
    };
    hooks.ShowUnsupportedWarning = [] {
        auto warning = std::make_unique<wndSuggestUpgrade>();
        warning->ShowModal();
    };
}

void ComposeTriviaSets(ShellServices::TriviaSetHooks& hooks)
{
    hooks.CreateEditor = [](const QString& folder) {
        auto* editor = new wndTriviaEditor();
        // The editor is given its folder before the toolbar and controls are set up.
        editor->SetWindowFileVLX(folder);
        editor->ToolbarInitialize();
        editor->ConfigureControls();
        return static_cast<WindowVLX*>(editor);
    };
    hooks.IsEditor = [](const WindowVLX* window) {
        return qobject_cast<const wndTriviaEditor*>(window) != nullptr && !window->bClosedForSure;
    };
    hooks.CreateNewTriviaSetWindow = [] { return static_cast<WindowVLX*>(new wndNewTriviaSet()); };
}

void ComposeOnline(ShellServices::OnlineHooks& hooks)
{
    hooks.CreateUpdateChecker = [] {
        // The checker gets OpenSoftwareUpdatePanes, the same pane source the Sparkle loader below
        // uses.
        return std::unique_ptr<UpdateCheckerVLX>(std::make_unique<VelmoraUpdates>(&OpenSoftwareUpdatePanes));
    };
    hooks.CreateWebNoticeChecker = [] { return std::make_unique<VelmoraWebNotices>(); };
    // No update framework exists on Linux: no loader, so the own feed serves.
    hooks.LoadSparkle = [](QString& failure) -> std::unique_ptr<SparkleCheckerVLX> {
        // The quit callback goes through AppHooks, so it reaches whatever Application hooks are
        // installed at the time it runs; failure is passed by reference to the loader.
        return SparkleVLX::Load(
            {}, &OpenSoftwareUpdatePanes, [] { AppHooks::PerformAlmostQuit(); }, failure);
    };
}

void ComposeBugReporter(ShellServices::BugReporterHooks& hooks)
{
    hooks.Initialize = &BugReporter::Initialize;
    hooks.CrashLogCheck = &BugReporter::CrashLogCheck;
    hooks.HandleCrash = [](const BugReporter::CrashException& exception) {
        // Every crash reaching this hook is passed on under the fixed name "RuntimeException",
        // with two empty strings.
        BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &exception, QString(), QString());
    };
    hooks.ShowInteractiveBugReporter = &BugReporter::ShowInteractiveBugReporter;
}

// Each call reaches the application object of the moment; none: nothing.
AppHooks::Hooks ApplicationHooks()
{
    // The four lambdas fill AppHooks::Hooks in declaration order; the third answers false when no
    // application object exists.
    return {
        [] {
            if (App* app = App::Instance())
                app->ShowNewGameWindow();
        },
        [] {
            if (App* app = App::Instance())
                app->ReloadTriviaLists();
        },
        [] {
            App* app = App::Instance();
            return app != nullptr && app->PerformAlmostQuit();
        },
        [](const QString& path) {
            if (App* app = App::Instance())
                app->Event_OpenDocument(path);
        },
    };
}

void InstallFileLocations(const FileLocations& files)
{
    // Each path is passed on unchanged, empty ones included.
    DebugLog::SetLogFilePath(files.LogFile);
    PreferencesDomain::SetFilePath(PreferencesDomain::Scope::CurrentUser, files.UserPreferences);
    PreferencesDomain::SetFilePath(PreferencesDomain::Scope::AllUsers, files.AllUsersPreferences);
    ApplicationInfo::SetBundleFolder(files.BundleFolder);
    CrashReportsFolder::SetLogsFolder(files.LogsFolder);
}

void InstallWindowFacts(const WindowFacts& window)
{
    // Each optional is passed on as is; an unset one is installed unset too.
    WindowMetricsVLX::SetScreens(window.Screens);
    WindowMetricsVLX::SetCompositorMonitors(window.CompositorMonitors);
    WindowMetricsVLX::SetCompositorPlacesWindows(window.CompositorPlacesWindows);
    WindowMetricsVLX::SetRunsOnXWayland(window.RunsOnXWayland);
    WindowMetricsVLX::SetFrameMargins(window.Frame);
    WindowMetricsVLX::SetMenuBarHeight(window.MenuBarHeight);
}

} // namespace

Services Compose()
{
    Services services;
    services.Questions.Ask = &QuestionBox::Ask;
    // AnswerModal, OpenURL and Clock stay empty, so the libraries use their own defaults for
    // these.
    services.Questions.AnswerModal = {};
    services.OpenURL = {};
    services.Clock = {};
    services.Beep = [] { QApplication::beep(); };
    ComposeGameSetup(services.Shell.GameSetup);
    ComposePreferences(services.Shell.Preferences);
    ComposeSetup(services.Shell.Setup);
    ComposeTriviaSets(services.Shell.TriviaSets);
    services.GameDialogs = &GameDialogMaker::MakeGameDialog;
    // Goes through AppHooks rather than App, so it reaches the Application hooks set in the same
    // record further down.
    services.ShowNewGameWindow = [] { AppHooks::ShowNewGameWindow(); };
    services.LargeXMLQuestion = &wndWarnXMLSize::Ask;
    ComposeOnline(services.Shell.Online);
    services.CheckForUpdatesNow = [](bool userAsked) { AppMethods::ShowCheckForUpdates(userAsked); };
    ComposeBugReporter(services.Shell.BugReporter);
    services.Application = ApplicationHooks();
    services.MenuItem = [](MenuCommandVLX command) -> QAction* {
        // Before the menu bar exists, the lookup answers nullptr, so callers must handle a missing
        // item.
        menuMain* bar = menuMain::Get();
        return bar != nullptr ? bar->Item(command) : nullptr;
    };
    services.MoviePlayers = &MoviePlayerVLX::CreateFromModule;
    services.PlayabilityTests = &MediaPlayabilityVLX::CreateFromModule;
    services.MediaWarmUp = &MediaWarmUpVLX::ModuleWork;
    services.FilePanels = &FolderItemExtension::RunPanelModally;
    services.RevealInFileManager = &WorkspaceReveal::ShowInFileManager;
    services.MenuPopups = &MenuPopupVLX::RunModally;
    // The record only points at the system speech object; it does not own it.
    services.Speech = &SpeechVLX::System();
    services.System.Checks = SystemChecks::SystemFacts();
    services.System.CrashLog = BugReporter::SystemCrashLogCheckFacts();
    services.System.CharacterMapLauncher = CharacterMap::SystemLauncher();
    services.System.SystemVersion = &GlobalMethods::RunningSystemVersion;
    // Files, ShortVersion and Window stay empty, so the system's places, the built-in version and
    // the window system's own answers apply.
    services.System.Files = {};
    services.System.ShortVersion = QString();
    services.System.Window = {};
    return services;
}

void Install(const Services& services)
{
    // Every member is installed as given, empty ones included; that is how Uninstall resets each
    // library.
    Questions::SetAsker(services.Questions.Ask);
    WindowVLX::SetModalAnswer(services.Questions.AnswerModal);
    URLOpener::SetOpener(services.OpenURL);
    MicrosecondClock::SetSource(services.Clock);
    FolderItemExtension::SetBeepHook(services.Beep);
    // The whole shell hook group is assigned at once through the reference Get returns, replacing
    // all earlier shell hooks together.
    ShellServices::Get() = services.Shell;
    wndGame::SetDialogMaker(services.GameDialogs);
    wndGame::SetShowNewGameWindowHook(services.ShowNewGameWindow);
    LargeXMLQuestion::SetHook(services.LargeXMLQuestion);
    ccSoftwareUpdate::SetCheckNowHook(services.CheckForUpdatesNow);
    AppHooks::Install(services.Application);
    WindowVLX::SetMenuItemLookup(services.MenuItem);
    MoviePlayerVLX::SetFactory(services.MoviePlayers);
    MediaPlayabilityVLX::SetFactory(services.PlayabilityTests);
    MediaWarmUpVLX::SetWork(services.MediaWarmUp);
    FolderItemExtension::SetPanelRunner(services.FilePanels);
    WorkspaceReveal::SetHandler(services.RevealInFileManager);
    MenuPopupVLX::SetRunner(services.MenuPopups);
    SpeechVLX::Install(services.Speech);
    SystemChecks::SetFacts(services.System.Checks);
    BugReporter::SetCrashLogCheckFacts(services.System.CrashLog);
    // Installing the character-map launcher also forgets any program it started earlier.
    CharacterMap::SetLauncher(services.System.CharacterMapLauncher);
    GlobalMethods::SetSystemVersionSource(services.System.SystemVersion);
    InstallFileLocations(services.System.Files);
    ApplicationInfo::SetShortVersion(services.System.ShortVersion);
    InstallWindowFacts(services.System.Window);
}

void Uninstall()
{
    // A value-initialised Services has every function empty, Speech null and every optional unset,
    // so each setter receives its empty value.
    Install({});
}

} // namespace Composition
