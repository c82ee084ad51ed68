/*
 * Creates the dialog for the requested kind, sets it up on the game, and returns it unshown.
 */
#include "game/GameDialogMaker.h"

#include "game/wndGameAddTeam.h"
#include "game/wndGameAwardTeam.h"
#include "game/wndGameEnterSongName.h"

namespace GameDialogMaker {

WindowVLX* MakeGameDialog(wndGame::DialogKind kind, CNLGame& game, WindowVLX* source)
{
    switch (kind) {
    case wndGame::DialogKind::EnterSongName: {
        auto* dialog = new wndGameEnterSongName();
        dialog->wParent = source;
        dialog->Setup(&game);
        return dialog;
    }
    case wndGame::DialogKind::AwardTeam: {
        auto* dialog = new wndGameAwardTeam();
        dialog->wParent = source;
        dialog->Setup(&game);
        return dialog;
    }
    // Unlike the other two kinds, the AddTeam dialog gets no wParent.
    case wndGame::DialogKind::AddTeam: {
        auto* dialog = new wndGameAddTeam();
        dialog->Setup(&game);
        return dialog;
    }
    }
    // Reached only by a value outside the enumerators, which gives nullptr.
    return nullptr;
}

} // namespace GameDialogMaker
