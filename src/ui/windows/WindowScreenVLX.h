#pragma once

class QScreen;
class QWindow;

// The screen a window stands on as the window system has it. Qt's own idea
// (QWindow::screen) follows the last place it was told of; on X11 it takes
// a window manager's synthetic report as it comes, and some (weston's, for
// a full-screen window) report a place the window is not at. On X11 the
// answer is read from the X server; elsewhere it is Qt's.
namespace WindowScreenVLX {

// The screen that holds the centre of the window; Qt's screen for a window
// without a native one, or whose centre lies on no screen. Null for null.
QScreen* Showing(const QWindow* window);

// Tests: the answer for window from now on (null: the window system's again).
void SetShowingForTesting(const QWindow* window, QScreen* screen);

} // namespace WindowScreenVLX
