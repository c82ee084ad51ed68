/*
 * Finds the screen a window actually stands on. A test list of window-to-screen pairs is checked
 * first. Otherwise, when there is an X11 connection and the window has a native window, its centre
 * is read from the X server through xcb and matched against the screens' device-pixel rectangles.
 * Every other case falls back to QWindow::screen.
 */
#include "ui/windows/WindowScreenVLX.h"

#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/X11ConnectionVLX.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// Both pointers are QPointers, so they become null when the window or the screen is destroyed.
struct InjectedScreen
{
    QPointer<const QWindow> Window;
    QPointer<QScreen> Screen;
};

// A function-local static, so a single list is built on first use and shared by Showing and
// SetShowingForTesting.
QList<InjectedScreen>& Injected()
{
    static QList<InjectedScreen> screens;
    return screens;
}

// xcb replies are malloc'ed, so they must be released with std::free; holding them this way frees
// them on every return path.
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The window's centre in the root window's device pixels, as the X server
// has it now.
std::optional<QPoint> CentreOnTheXServer(xcb_connection_t* connection, xcb_window_t window)
{
    // Only the first root screen listed in the connection setup is used as the reference.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return std::nullopt;
    // Both requests are sent before either reply is awaited, so the two answers cost one round
    // trip; translating (0, 0) gives the window's origin on the root.
    const xcb_translate_coordinates_cookie_t place = xcb_translate_coordinates(connection, window, screen->root, 0, 0);
    const xcb_get_geometry_cookie_t size = xcb_get_geometry(connection, window);
    ReplyPointer<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(connection, place, nullptr), &std::free);
    ReplyPointer<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, size, nullptr), &std::free);
    if (origin == nullptr || geometry == nullptr)
        return std::nullopt;
    // Example: origin (100, 50) and size 800x600 give the centre (500, 350).
    return QPoint(origin->dst_x + geometry->width / 2, origin->dst_y + geometry->height / 2);
}

} // namespace

namespace WindowScreenVLX {

QScreen* Showing(const QWindow* window)
{
    if (window == nullptr)
        return nullptr;
    // Entries whose window is gone are dropped first, so the list does not grow with destroyed
    // windows.
    Injected().removeIf([](const InjectedScreen& injected) { return !injected.Window; });
    for (const InjectedScreen& injected : Injected()) {
        if (injected.Window == window)
            return injected.Screen;
    }
    xcb_connection_t* connection = X11ConnectionVLX::Connection();
    // With no X connection or no native window yet, Qt's own answer is used.
    if (connection == nullptr || window->handle() == nullptr)
        return window->screen();
    const std::optional<QPoint> centre = CentreOnTheXServer(connection, static_cast<xcb_window_t>(window->winId()));
    if (!centre)
        return window->screen();
    // Qt keeps a screen's place in device pixels and scales only its size.
    for (const WindowMetricsVLX::ScreenVLX& screen : WindowMetricsVLX::Screens()) {
        // The first screen whose rectangle holds the centre wins; entries whose QScreen is gone
        // are skipped.
        if (screen.Screen && QRect(screen.Geometry.topLeft(), screen.DeviceSize()).contains(*centre))
            return screen.Screen;
    }
    return window->screen();
}

void SetShowingForTesting(const QWindow* window, QScreen* screen)
{
    // Any earlier entry for the window is replaced; a null screen only removes it, giving back the
    // window system's answer.
    Injected().removeIf([window](const InjectedScreen& injected) { return injected.Window == window; });
    if (screen != nullptr)
        Injected().append({window, screen});
}

} // namespace WindowScreenVLX
