#include "ui/windows/WindowMetricsVLX.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace {

std::optional<QList<WindowMetricsVLX::ScreenVLX>>& InjectedScreens()
{
    static std::optional<QList<WindowMetricsVLX::ScreenVLX>> screens;
    return screens;
}

std::optional<int>& InjectedFrameHeight()
{
    static std::optional<int> height;
    return height;
}

std::optional<int>& InjectedMenuBarHeight()
{
    static std::optional<int> height;
    return height;
}

} // namespace

namespace WindowMetricsVLX {

QList<ScreenVLX> Screens()
{
    if (InjectedScreens())
        return *InjectedScreens();
    QList<ScreenVLX> result;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr)
        result.append(ScreenVLX{primary->geometry(), primary->availableGeometry()});
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        if (screen != primary)
            result.append(ScreenVLX{screen->geometry(), screen->availableGeometry()});
    }
    return result;
}

void SetScreensForTesting(std::optional<QList<ScreenVLX>> screens)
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
    if (InjectedFrameHeight())
        return *InjectedFrameHeight();
    if (window == nullptr || !DrawsDecorations())
        return 0;
    const QWidget* top = window->window();
    return qMax(0, top->geometry().y() - top->frameGeometry().y());
}

void SetFrameHeightForTesting(std::optional<int> height)
{
    InjectedFrameHeight() = height;
}

int MenuBarHeight()
{
    return InjectedMenuBarHeight().value_or(0);
}

void SetMenuBarHeightForTesting(std::optional<int> height)
{
    InjectedMenuBarHeight() = height;
}

} // namespace WindowMetricsVLX
