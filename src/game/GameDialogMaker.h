#pragma once

#include "game/wndGame.h"

// Makes the in-game dialog that the game screen asks for, set up on its
// engine and with wParent set to the window the request came from; the game
// screen shows it. Installed with wndGame::SetDialogMaker.
namespace GameDialogMaker {

WindowVLX* MakeGameDialog(wndGame::DialogKind kind, CNLGame& game, WindowVLX* source);

} // namespace GameDialogMaker
