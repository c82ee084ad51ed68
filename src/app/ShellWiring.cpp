/*
 * Fills ShellServices' hooks with the program's real windows and services. Each Create hook makes
 * a window and runs its setup calls before returning it unshown. The Is hooks recognise a window
 * by its class; for Preferences and the trivia editor they also skip windows closed for sure. The
 * update hooks share OpenSoftwareUpdatePanes. Install also registers the game dialog maker, the
 * New Game and Check Now hooks, and the large-XML question on the classes that call them. A hook
 * read before Install runs has its empty behaviour.
 */
#include "app/ShellWiring.h"

#include "app/ShellServices.h"
#include "app/UpdateTriggers.h"
#include "app/WindowDisplayServices.h"
#include "bugreport/BugReporter.h"
#include "bugreport/BugReporterCrash.h"
#include "bugreport/CrashLogCheck.h"
#include "core/AppHooks.h"
#include "game/GameDialogMaker.h"
#include "game/wndGame.h"
#include "game/wndGameSetup.h"
#include "online/SparkleVLX.h"
#include "online/VelmoraUpdates.h"
#include "online/VelmoraWebNotices.h"
#include "online/ccSoftwareUpdate.h"
#include "prefs/ccDebugSettings.h"
#include "prefs/wndPreferences.h"
#include "sets/wndNewTriviaSet.h"
#include "sets/wndTriviaEditor.h"
#include "setup/wndInitialSetup.h"
#include "setup/wndSuggestUpgrade.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/wndWarnXMLSize.h"

#include <memory>

namespace ShellWiring {

namespace {

// Collects the update pane of each Preferences window not closed for sure, in WindowListVLX's
// order. The Preferences hook, the update checker and the updater loader all receive this same
// function.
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

void InstallUpdateChecks(ShellServices::Hooks& hooks)
{
    hooks.Preferences.SoftwareUpdatePanes = &OpenSoftwareUpdatePanes;
    hooks.Online.CreateUpdateChecker = [] {
        // The conversion to the interface's unique_ptr makes the lambda's return type match the
        // hook's function type.
        return std::unique_ptr<UpdateCheckerVLX>(std::make_unique<VelmoraUpdates>(&OpenSoftwareUpdatePanes));
    };
    // No update framework exists on Linux: no loader, so the own feed serves.
    hooks.Online.LoadSparkle = [](QString& failure) -> std::unique_ptr<SparkleCheckerVLX> {
        // The callback runs PerformAlmostQuit. Any loading error text is written into failure for
        // the hook's caller.
        return SparkleVLX::Load(
            {}, &OpenSoftwareUpdatePanes, [] { AppHooks::PerformAlmostQuit(); }, failure);
    };
    // Check Now in a pane goes through GlobalMethods::ShowCheckForUpdates, passing on whether the
    // user asked.
    ccSoftwareUpdate::SetCheckNowHook([](bool userAsked) { GlobalMethods::ShowCheckForUpdates(userAsked); });
}

} // namespace

void Install()
{
    ShellServices::Hooks& hooks = ShellServices::Get();
    hooks.GameSetup.Create = [] {
        auto* wizard = new wndGameSetup();
        wizard->ConfigureControls();
        // The cast makes the lambda return WindowVLX*, which is the type the hook's function
        // holds.
        return static_cast<WindowVLX*>(wizard);
    };
    hooks.GameSetup.Is = [](const WindowVLX* window) { return qobject_cast<const wndGameSetup*>(window) != nullptr; };
    hooks.GameSetup.ReloadTriviaSetList = [](WindowVLX* window) {
        if (auto* wizard = qobject_cast<wndGameSetup*>(window))
            wizard->ReloadTriviaSetList();
    };
    hooks.Preferences.Create = [] {
        // The toolbar is built first, then both panes load their settings, then the controls are
        // configured; the window is returned unshown.
        auto* window = new wndPreferences();
        window->ToolbarInitialize();
        window->ccDebugSettings1()->LoadSettings();
        window->ccSoftwareUpdate1()->LoadSettings();
        window->ConfigureControls();
        return static_cast<WindowVLX*>(window);
    };
    hooks.Preferences.Is = [](const WindowVLX* window) {
        // A window closed for sure does not count, so it is not found and reused while it goes
        // away.
        return qobject_cast<const wndPreferences*>(window) != nullptr && !window->bClosedForSure;
    };
    hooks.Preferences.ShownPanes = [](WindowVLX* window) {
        auto* preferences = qobject_cast<wndPreferences*>(window);
        return preferences != nullptr ? preferences->ShownPanes() : QList<int>();
    };
    hooks.Preferences.ChangeTitle = [](WindowVLX* window, int pane) {
        if (auto* preferences = qobject_cast<wndPreferences*>(window))
            preferences->ChangeTitle(pane, false);
    };
    hooks.Setup.RunInitialSetup = [] {
        // The unique_ptr deletes the assistant once ShowModal returns, so it exists only while
        // shown; the same holds for the warning below.
        auto setup = std::make_unique<wndInitialSetup>();
        setup->ConfigureControls();
        setup->ShowModal();
    };
    hooks.Setup.ShowUnsupportedWarning = [] {
        auto warning = std::make_unique<wndSuggestUpgrade>();
        warning->ShowModal();
    };
    hooks.TriviaSets.CreateEditor = [](const QString& folder) {
        auto* editor = new wndTriviaEditor();
        // The folder is set before the toolbar and controls are built.
        editor->SetWindowFileVLX(folder);
        editor->ToolbarInitialize();
        editor->ConfigureControls();
        return static_cast<WindowVLX*>(editor);
    };
    hooks.TriviaSets.IsEditor = [](const WindowVLX* window) {
        return qobject_cast<const wndTriviaEditor*>(window) != nullptr && !window->bClosedForSure;
    };
    // Unlike the other Create hooks, this one runs no setup calls on the window.
    hooks.TriviaSets.CreateNewTriviaSetWindow = [] { return static_cast<WindowVLX*>(new wndNewTriviaSet()); };
    wndGame::SetDialogMaker(&GameDialogMaker::MakeGameDialog);
    wndGame::SetShowNewGameWindowHook([] { AppHooks::ShowNewGameWindow(); });
    wndWarnXMLSize::InstallAsLargeXMLQuestion();
    hooks.BugReporter.Initialize = &BugReporter::Initialize;
    hooks.BugReporter.CrashLogCheck = &BugReporter::CrashLogCheck;
    hooks.BugReporter.HandleCrash = [](const BugReporter::CrashException& exception) {
        // Every crash that reaches this hook is reported under the name "RuntimeException", with
        // the two trailing texts empty.
        BugReporter::HandleCrash(QStringLiteral("RuntimeException"), &exception, QString(), QString());
    };
    hooks.BugReporter.ShowInteractiveBugReporter = &BugReporter::ShowInteractiveBugReporter;
    hooks.Online.CreateWebNoticeChecker = [] { return std::make_unique<VelmoraWebNotices>(); };
    // Installed last; it also fills the Preferences pane-list hook.
    InstallUpdateChecks(hooks);
}

} // namespace ShellWiring
