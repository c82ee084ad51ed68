#include "app/ShellWiring.h"

#include "app/ShellServices.h"
#include "core/AppHooks.h"
#include "game/GameDialogMaker.h"
#include "game/wndGame.h"
#include "game/wndGameSetup.h"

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
    wndGame::SetDialogMaker(&GameDialogMaker::MakeGameDialog);
    wndGame::SetShowNewGameWindowHook([] { AppHooks::ShowNewGameWindow(); });
}

} // namespace ShellWiring
