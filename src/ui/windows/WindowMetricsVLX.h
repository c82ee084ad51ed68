#pragma once

#include "ui/windows/CompositorMonitorsVLX.h"

#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtGui/QScreen>

#include <functional>
#include <optional>

class QWidget;

// What the window system tells about screens and window decorations. Each
// Set… replaces one of its answers (nullopt: the system's again); the
// program's composition installs them. Frame heights come from the window
// manager once a window is shown (the offscreen platform reports 0); a Linux
// desktop has no global menu bar, so its height is 0 unless one is set.
namespace WindowMetricsVLX {

struct ScreenVLX
{
    ScreenVLX() = default;
    ScreenVLX(const QRect& geometry, const QRect& available, qreal devicePixelRatio = 1.0, QScreen* screen = nullptr)
        : Geometry(geometry)
        , Available(available)
        , DevicePixelRatio(devicePixelRatio)
        , Screen(screen)
    {
    }

    QRect Geometry; // the whole screen, in global coordinates
    QRect Available; // the part left for windows
    qreal DevicePixelRatio = 1.0;
    QPointer<QScreen> Screen; // Qt's screen; null for screens that were set

    // The screen's size in device pixels, whatever the display scaling.
    QSize DeviceSize() const;
};

// The pixels of the monitor that shows the screen: its device pixels, or
// where a Wayland compositor scales the screen (XWayland, whose X screen it
// scales as a whole, and Qt's Wayland platform, which knows only whole
// scales), the pixels of the compositor's monitor at the screen's place.
QSize MonitorPixels(const ScreenVLX& screen);
void SetCompositorMonitors(std::optional<QList<CompositorMonitorsVLX::MonitorVLX>> monitors);

// The screens, the primary screen first (index 0 is always the primary screen).
QList<ScreenVLX> Screens();
void SetScreens(std::optional<QList<ScreenVLX>> screens);

// True while the screen is one of Screens() with an area: a monitor taken
// away (unplugged, switched off, its RandR monitor deleted) leaves either no
// screen or one of no size. False for null.
bool IsScreenPresent(const QScreen* screen);

// Runs slot, while context lives, whenever a screen comes or goes, its
// geometry changes or another becomes the primary one. It runs at once: for
// a screen that goes, before Qt moves that screen's windows to the primary one.
void OnScreensChanged(const QObject* context, std::function<void()> slot);
// Runs those slots; SetScreens does not, so whoever changes the screens set
// calls it.
void AnnounceScreensChanged();

// The screen at index as the program counts screens; an index that names no
// screen counts as 0. Null without any real screen.
QScreen* QtScreenAt(int index);

// True where the compositor, not the program, decides where a normal window
// goes (Wayland): positions are ignored, and a window shown again may land on
// another screen than before.
bool CompositorPlacesWindows();
void SetCompositorPlacesWindows(std::optional<bool> places);

// The program is an X11 client of a Wayland compositor (XWayland). Such a
// window manager may give a window that asks for full screen before it is
// mapped the output under the pointer, not the one it stands on.
bool RunsOnXWayland();
void SetRunsOnXWayland(std::optional<bool> runs);

// True where the window system draws title bars (not on the offscreen and
// minimal platforms of tests).
bool DrawsDecorations();

// Height of the title bar above a window's content area.
int FrameHeight(const QWidget* window);
void SetFrameHeight(std::optional<int> height);

// The whole frame around a window's content area, once it is known: as the
// window manager reported it, else as Qt measures the mapped window; none
// where the window system draws no decorations; nullopt while unknown.
std::optional<QMargins> FrameMargins(const QWidget* window);
// Sets the frame of every window (a frame height set above is the top of
// such a frame).
void SetFrameMargins(std::optional<QMargins> frame);

// Height of the application's menu bar at the top of the main screen.
int MenuBarHeight();
void SetMenuBarHeight(std::optional<int> height);

} // namespace WindowMetricsVLX
