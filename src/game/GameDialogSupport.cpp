/*
 * Helpers the in-game dialogs share: one applies the fixed window settings, one escapes ampersands
 * for button captions, and one pauses the game timer only if it is running.
 */
#include "game/GameDialogSupport.h"

#include "engine/CNLGame.h"
#include "ui/windows/WindowVLX.h"

namespace GameDialogSupport {

void ApplyDialogSettings(WindowVLX& window, const QString& title, int width, int height)
{
    window.setWindowTitle(title);
    window.SetFrameType(WindowVLX::FrameTypeVLX::MovableModal);
    window.SetHasCloseBoxVLX(false);
    window.SetHasMinimizeBoxVLX(false);
    window.SetHasMaximizeBoxVLX(false);
    window.SetResizeableVLX(false);
    window.IncludeInWindowMenu = false;
    window.setFixedSize(width, height);
}

QString ButtonCaption(const QString& text)
{
    QString caption = text;
    // Qt reads a single "&" as a mnemonic marker, so "Tom & Jerry" becomes "Tom && Jerry" to show
    // as typed.
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool PauseUnlessPaused(CNLGame* game)
{
    // False tells the caller not to resume, so a pause made elsewhere is not undone.
    if (game == nullptr || game->IsPaused())
        return false;
    game->PauseTimer();
    return true;
}

} // namespace GameDialogSupport
