#pragma once

#include <QtCore/QString>

class CNLGame;
class WindowVLX;

// What the in-game dialogs share: their window settings, captions safe for
// buttons, and the pause that holds the question clock while they are open.
namespace GameDialogSupport {

// A movable modal dialog of a fixed content size, without close box,
// minimise or zoom button.
void ApplyDialogSettings(WindowVLX& window, const QString& title, int width, int height);

// Outside text as a button caption: "&" is doubled so it shows as typed.
QString ButtonCaption(const QString& text);

// Pauses a running game; true when this call paused it (the caller must
// resume it later), false when the game was already paused or is absent.
bool PauseUnlessPaused(CNLGame* game);

} // namespace GameDialogSupport
