#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>

#include <functional>
#include <optional>

class QWidget;

// What the window system tells about screens and window decorations, with
// overrides for tests. Frame heights come from the window manager once a window
// is shown (the offscreen platform reports 0); a Linux desktop has no global
// menu bar, so its height is 0 unless a test injects another value.
namespace WindowMetricsVLX {

struct ScreenVLX
{
    QRect Geometry;  // the whole screen, in global coordinates
    QRect Available; // the part left for windows
};

// The screens, the primary screen first (index 0 is always the primary screen).
QList<ScreenVLX> Screens();
void SetScreensForTesting(std::optional<QList<ScreenVLX>> screens);

// True where the window system draws title bars (not on the offscreen and
// minimal platforms of tests).
bool DrawsDecorations();

// Height of the title bar above a window's content area.
int FrameHeight(const QWidget* window);
void SetFrameHeightForTesting(std::optional<int> height);

// Height of the application's menu bar at the top of the main screen.
int MenuBarHeight();
void SetMenuBarHeightForTesting(std::optional<int> height);

} // namespace WindowMetricsVLX
