/*
 * Answers the window layer's questions about screens, frame margins, the menu bar and how the
 * compositor places windows. Each answer has an injected override, set through the matching Set
 * function; an empty optional brings back the live query. Screen changes from Qt are fanned out
 * through AnnounceScreensChanged to each watcher whose context object still lives. The connection
 * to Qt is made by the first OnScreensChanged.
 */
#include "ui/windows/WindowMetricsVLX.h"

#include "ui/windows/FrameExtentsVLX.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

std::optional<QList<WindowMetricsVLX::ScreenVLX>>& InjectedScreens()
{
    // nullopt means "ask Qt"; a value replaces Qt's answer until it is cleared.
    static std::optional<QList<WindowMetricsVLX::ScreenVLX>> screens;
    return screens;
}

std::optional<QMargins>& InjectedFrame()
{
    static std::optional<QMargins> frame;
    return frame;
}

std::optional<int>& InjectedMenuBarHeight()
{
    static std::optional<int> height;
    return height;
}

std::optional<bool>& InjectedCompositorPlacement()
{
    static std::optional<bool> places;
    return places;
}

std::optional<bool>& InjectedXWayland()
{
    static std::optional<bool> runs;
    return runs;
}

std::optional<QList<CompositorMonitorsVLX::MonitorVLX>>& InjectedCompositorMonitors()
{
    static std::optional<QList<CompositorMonitorsVLX::MonitorVLX>> monitors;
    return monitors;
}

struct ScreensWatcher
{
    // A QPointer, so a destroyed context reads as null and its watcher is skipped.
    QPointer<const QObject> Context;
    std::function<void()> Slot;
};

QList<ScreensWatcher>& Watchers()
{
    static QList<ScreensWatcher> watchers;
    return watchers;
}

void WatchGeometry(QScreen* screen)
{
    // The screen is the connection's context, so the connection goes with the screen.
    QObject::connect(screen, &QScreen::geometryChanged, screen, [] { WindowMetricsVLX::AnnounceScreensChanged(); });
}

// Qt's signals reach the watchers from the first watcher on.
void ConnectToQt()
{
    static bool connected = false;
    // Without a QGuiApplication nothing is connected and `connected` stays false, so a later
    // watcher tries again.
    if (connected || qGuiApp == nullptr)
        return;
    connected = true;
    for (QScreen* screen : QGuiApplication::screens())
        WatchGeometry(screen);
    // Screens added later get their own geometry watch before the change is announced.
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, [](QScreen* screen) {
        WatchGeometry(screen);
        WindowMetricsVLX::AnnounceScreensChanged();
    });
    QObject::connect(
        qGuiApp, &QGuiApplication::screenRemoved, qGuiApp, [] { WindowMetricsVLX::AnnounceScreensChanged(); });
    QObject::connect(
        qGuiApp, &QGuiApplication::primaryScreenChanged, qGuiApp, [] { WindowMetricsVLX::AnnounceScreensChanged(); });
}

} // namespace

namespace WindowMetricsVLX {

bool IsScreenPresent(const QScreen* screen)
{
    if (screen == nullptr)
        return false;
    const QList<ScreenVLX> screens = Screens();
    // A screen counts only when it is listed and has a non-empty geometry.
    return std::any_of(screens.cbegin(), screens.cend(),
        [screen](const ScreenVLX& s) { return s.Screen == screen && !s.Geometry.isEmpty(); });
}

void OnScreensChanged(const QObject* context, std::function<void()> slot)
{
    ConnectToQt();
    // Watchers are not deduplicated: one context registered twice is called twice.
    Watchers().append({context, std::move(slot)});
}

void AnnounceScreensChanged()
{
    // Watchers whose context is destroyed are dropped first.
    Watchers().removeIf([](const ScreensWatcher& watcher) { return !watcher.Context; });
    // A slot may add watchers, or close a window whose watcher goes.
    const QList<ScreensWatcher> watchers = Watchers();
    for (const ScreensWatcher& watcher : watchers) {
        // Checked again because an earlier slot may have destroyed this context.
        if (watcher.Context)
            watcher.Slot();
    }
}

QList<ScreenVLX> Screens()
{
    // An injected list is returned as set, in its own order.
    if (InjectedScreens())
        return *InjectedScreens();
    QList<ScreenVLX> result;
    QScreen* primary = QGuiApplication::primaryScreen();
    const auto describe = [](QScreen* screen) {
        return ScreenVLX{screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio(), screen};
    };
    // The primary screen comes first, then the rest in Qt's order; without a primary, Qt's list is
    // returned as is.
    if (primary != nullptr)
        result.append(describe(primary));
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen != primary)
            result.append(describe(screen));
    }
    return result;
}

QSize ScreenVLX::DeviceSize() const
{
    // Logical size times the ratio, rounded. For example, 1280×800 at 2.0 gives 2560×1600, and
    // 1366 at 1.25 gives 1707.5, which rounds to 1708.
    return {qRound(Geometry.width() * DevicePixelRatio), qRound(Geometry.height() * DevicePixelRatio)};
}

QSize MonitorPixels(const ScreenVLX& screen)
{
    const QSize device = screen.DeviceSize();
    // On plain X11 with no injected monitors, the device size is the answer.
    if (!InjectedCompositorMonitors() && !RunsOnXWayland() && !CompositorPlacesWindows())
        return device;
    const QList<CompositorMonitorsVLX::MonitorVLX> monitors =
        InjectedCompositorMonitors() ? *InjectedCompositorMonitors() : CompositorMonitorsVLX::Query();
    for (const CompositorMonitorsVLX::MonitorVLX& monitor : monitors) {
        // Monitors are matched by the screen's logical top-left corner; the first match wins, and
        // without one the device size is used.
        if (monitor.Position == screen.Geometry.topLeft())
            return monitor.Pixels;
    }
    return device;
}

void SetCompositorMonitors(std::optional<QList<CompositorMonitorsVLX::MonitorVLX>> monitors)
{
    InjectedCompositorMonitors() = std::move(monitors);
}

QScreen* QtScreenAt(int index)
{
    const QList<ScreenVLX> screens = Screens();
    if (screens.isEmpty())
        return nullptr;
    // An index out of range falls back to 0, which is the primary screen when there is one.
    if (index < 0 || index >= screens.size())
        index = 0;
    return screens.at(index).Screen.data();
}

bool CompositorPlacesWindows()
{
    if (InjectedCompositorPlacement())
        return *InjectedCompositorPlacement();
    // Any platform name beginning "wayland" counts, such as "wayland-egl".
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetCompositorPlacesWindows(std::optional<bool> places)
{
    InjectedCompositorPlacement() = places;
}

bool RunsOnXWayland()
{
    if (InjectedXWayland())
        return *InjectedXWayland();
    // The same test of a Wayland session as the platform choice at start.
    const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    // XWayland means the xcb platform running inside a Wayland session.
    return QGuiApplication::platformName() == QLatin1String("xcb") && waylandSession;
}

void SetRunsOnXWayland(std::optional<bool> runs)
{
    InjectedXWayland() = runs;
}

void SetScreens(std::optional<QList<ScreenVLX>> screens)
{
    InjectedScreens() = std::move(screens);
}

bool DrawsDecorations()
{
    // Test platforms draw no decoration, whatever margins they report.
    static const bool decorated = QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal");
    return decorated;
}

int FrameHeight(const QWidget* window)
{
    // Only the top of injected margins is used.
    if (InjectedFrame())
        return InjectedFrame()->top();
    if (window == nullptr || !DrawsDecorations())
        return 0;
    const QWidget* top = window->window();
    // The title bar's height is the gap between the client's y and the frame's y. For example, 130
    // and 100 give 30; a negative gap counts as 0.
    return qMax(0, top->geometry().y() - top->frameGeometry().y());
}

void SetFrameHeight(std::optional<int> height)
{
    // Setting a height replaces any injected margins with ones that have only a top; clearing it
    // clears injected margins too.
    InjectedFrame() = height ? std::optional<QMargins>(QMargins(0, *height, 0, 0)) : std::nullopt;
}

std::optional<QMargins> FrameMargins(const QWidget* window)
{
    if (InjectedFrame())
        return InjectedFrame();
    if (window == nullptr)
        return std::nullopt;
    const QWidget* top = window->window();
    // Frame extents reported for the window are used before Qt's own margins.
    if (std::optional<QMargins> reported = FrameExtentsVLX::Reported(top))
        return reported;
    if (!DrawsDecorations())
        return QMargins();
    // Qt learns the frame of a window from the window manager once it is
    // mapped; none yet is no frame known.
    const QWindow* handle = top->windowHandle();
    if (handle == nullptr || !top->testAttribute(Qt::WA_Mapped) || handle->frameMargins().isNull())
        return std::nullopt;
    return handle->frameMargins();
}

void SetFrameMargins(std::optional<QMargins> frame)
{
    InjectedFrame() = frame;
}

int MenuBarHeight()
{
    // There is no live query: the height is 0 unless one is set.
    return InjectedMenuBarHeight().value_or(0);
}

void SetMenuBarHeight(std::optional<int> height)
{
    InjectedMenuBarHeight() = height;
}

} // namespace WindowMetricsVLX
