#pragma once

class CrossToolbarVLX;
class QMenu;

// The context menu of a window's toolbar, where the user chooses how its
// items show (icon and text, icon only, text only) and whether its icons are
// small. The choice is kept in the toolbar, whose window stores it with its
// placement.
namespace ToolbarDisplayMenuVLX {

// Gives the toolbar's native toolbar this context menu; nothing while the
// toolbar has none.
void Install(CrossToolbarVLX& toolbar);

// Fills the menu with the choices, the current ones checked; choosing one
// changes the toolbar.
void Fill(QMenu& menu, CrossToolbarVLX& toolbar);

} // namespace ToolbarDisplayMenuVLX
