#include "app/ShellWiring.h"

#include "app/ShellServices.h"
#include "bugreport/BugReporter.h"
#include "app/WindowDisplayServices.h"
#include "core/AppHooks.h"
#include "game/GameDialogMaker.h"
#include "game/wndGame.h"
#include "game/wndGameSetup.h"
#include "online/VelmoraWebNotices.h"
#include "prefs/ccDebugSettings.h"
#include "prefs/wndPreferences.h"
#include "sets/wndNewTriviaSet.h"
#include "setup/wndInitialSetup.h"
#include "setup/wndSuggestUpgrade.h"
#include "ui/windows/wndWarnXMLSize.h"

#include <memory>

namespace ShellWiring {

void Install()
{
    ShellServices::Hooks& hooks = ShellServices::Get();
    hooks.GameSetup.Create = [] {
        auto* wizard = new wndGameSetup();
        wizard->ConfigureControls();
        return static_cast<WindowVLX*>(wizard);
    };
    hooks.GameSetup.Is = [](const WindowVLX* window) { return qobject_cast<const wndGameSetup*>(window) != nullptr; };
    hooks.GameSetup.ReloadTriviaSetList = [](WindowVLX* window) {
        if (auto* wizard = qobject_cast<wndGameSetup*>(window))
            wizard->ReloadTriviaSetList();
    };
    hooks.Preferences.Create = [] {
        auto* window = new wndPreferences();
        window->ToolbarInitialize();
        window->ccDebugSettings1()->LoadSettings();
        window->ConfigureControls();
        return static_cast<WindowVLX*>(window);
    };
    hooks.Preferences.Is = [](const WindowVLX* window) {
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
        auto setup = std::make_unique<wndInitialSetup>();
        setup->ConfigureControls();
        setup->ShowModal();
    };
    hooks.Setup.ShowUnsupportedWarning = [] {
        auto warning = std::make_unique<wndSuggestUpgrade>();
        warning->ShowModal();
    };
    wndInitialSetup::SetOpenURLHook(&GlobalMethods::OpenURLInBrowser);
    hooks.TriviaSets.CreateNewTriviaSetWindow = [] { return static_cast<WindowVLX*>(new wndNewTriviaSet()); };
    wndGame::SetDialogMaker(&GameDialogMaker::MakeGameDialog);
    wndGame::SetShowNewGameWindowHook([] { AppHooks::ShowNewGameWindow(); });
    wndWarnXMLSize::InstallAsLargeXMLQuestion();
    hooks.BugReporter.ShowInteractiveBugReporter = &BugReporter::ShowInteractiveBugReporter;
    hooks.Online.CreateWebNoticeChecker = [] { return std::make_unique<VelmoraWebNotices>(); };
}

} // namespace ShellWiring
