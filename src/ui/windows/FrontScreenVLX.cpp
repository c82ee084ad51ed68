#include "ui/windows/FrontScreenVLX.h"

#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace {

const QWidget* FrontWindow(const QWidget& window)
{
    if (const QWidget* owner = window.parentWidget())
        return owner->window();
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (const WindowVLX* other : windows) {
        if (other != &window && other->isVisible())
            return other;
    }
    return nullptr;
}

} // namespace

std::optional<WindowMetricsVLX::ScreenVLX> FrontScreenVLX(const QWidget& window)
{
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    if (screens.isEmpty())
        return std::nullopt;
    if (const QWidget* front = FrontWindow(window)) {
        // Qt's screen first: a Wayland compositor tells which output shows a
        // window, never where on it the window stands.
        const QScreen* own = front->windowHandle() != nullptr ? front->windowHandle()->screen() : nullptr;
        for (const WindowMetricsVLX::ScreenVLX& screen : screens) {
            if (own != nullptr && screen.Screen == own && !screen.Geometry.isEmpty())
                return screen;
        }
        const QPoint middle = front->geometry().center();
        for (const WindowMetricsVLX::ScreenVLX& screen : screens) {
            if (screen.Geometry.contains(middle))
                return screen;
        }
    }
    return screens.first();
}

void CentreOnFrontScreenVLX(QWidget& window, const QSize& size)
{
    const std::optional<WindowMetricsVLX::ScreenVLX> screen = FrontScreenVLX(window);
    if (!screen)
        return;
    window.move(screen->Available.center() - QPoint(size.width() / 2, size.height() / 2));
    QScreen* qtScreen = screen->Screen.data();
    if (qtScreen == nullptr)
        return;
    // A window of ours is put on its screen as it is shown; any other gets its
    // native window now (winId), for its screen to hold.
    if (auto* own = qobject_cast<WindowVLX*>(&window)) {
        own->SetScreenVLX(qtScreen);
        return;
    }
    window.winId();
    if (QWindow* handle = window.windowHandle(); handle != nullptr && handle->screen() != qtScreen)
        handle->setScreen(qtScreen);
}
