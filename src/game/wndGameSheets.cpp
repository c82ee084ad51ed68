// The game screen's dialogs and messages stand inside it, as sheets: a
// window system never stacks them below the full-screen game, and the game
// never leaves full screen for them.
#include "game/wndGame.h"

#include "ui/windows/SheetHostVLX.h"

void wndGame::InstallSheets()
{
    SheetHostVLX* host = SheetHostVLX::Install(*this);
    connect(host, &SheetHostVLX::SheetsChanged, this, [this] { UpdateAdminPanel(); });
}

bool wndGame::ShowsSheet() const
{
    const SheetHostVLX* host = SheetHostVLX::Of(this);
    return host != nullptr && host->HasSheet();
}
