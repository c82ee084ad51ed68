// The game screen follows the monitors as they come and go.
#include "game/wndGame.h"

#include "game/wndGameHostPanel.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowScreenVLX.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

namespace {

Q_LOGGING_CATEGORY(lcGameScreens, "cantrelo.game.screens")

} // namespace

void wndGame::ShowOnItsScreen(bool fullScreen)
{
    // Full screen before it is shown, so the window is mapped and drawn
    // once, at its final size; under XWayland only a mapped window keeps
    // its own output when it goes full screen.
    const bool fullScreenFirst = fullScreen && !WindowMetricsVLX::RunsOnXWayland();
    if (fullScreenFirst)
        SetFullScreenVLX(true);
    Show(true);
    if (fullScreen && !fullScreenFirst)
        SetFullScreenVLX(true);
}

bool wndGame::IsAwayFromItsScreen() const
{
    return mAway;
}

void wndGame::FollowScreens()
{
    if (bClosedForSure)
        return;
    if (mAway) {
        if (QScreen* back = ScreenToReturnTo())
            ReturnTo(back);
        return;
    }
    // A finished game shows no answer: its results may go wherever the
    // window manager puts them, for the host to close.
    if (!isVisible() || mGame->GameIsOver() || WindowMetricsVLX::IsScreenPresent(mHomeScreen))
        return;
    LeaveGoneScreen();
}

// Paused as the host's Pause does, and out of sight: the window manager
// would move it, full screen, over the host's own screen.
void wndGame::LeaveGoneScreen()
{
    qCInfo(lcGameScreens) << "the game screen's monitor has gone: the game waits, paused, for a monitor";
    mAway = true;
    mScreensLeftBehind.clear();
    for (const WindowMetricsVLX::ScreenVLX& screen : WindowMetricsVLX::Screens()) {
        if (screen.Screen && !screen.Geometry.isEmpty())
            mScreensLeftBehind.append(screen.Screen);
    }
    if (!mGame->IsPaused())
        TogglePause();
    wndGameHostPanel* panel = FindGameHostPanel();
    // The panel stands apart from the screen first, so that it stays.
    if (panel != nullptr)
        panel->FollowScreens();
    hide();
    if (panel != nullptr)
        panel->WatchItsScreen();
}

// The monitor that went, back again, or one that was not there when it went
// (the TV on another input), but never the host's own.
QScreen* wndGame::ScreenToReturnTo() const
{
    if (WindowMetricsVLX::IsScreenPresent(mHomeScreen))
        return mHomeScreen;
    const wndGameHostPanel* panel = FindGameHostPanel();
    const QScreen* hostScreen = panel != nullptr && !panel->isHidden() && panel->windowHandle() != nullptr
        ? WindowScreenVLX::Showing(panel->windowHandle())
        : nullptr;
    for (const WindowMetricsVLX::ScreenVLX& screen : WindowMetricsVLX::Screens()) {
        if (screen.Screen && !screen.Geometry.isEmpty() && screen.Screen != hostScreen
            && !mScreensLeftBehind.contains(screen.Screen))
            return screen.Screen;
    }
    return nullptr;
}

void wndGame::ReturnTo(QScreen* screen)
{
    qCInfo(lcGameScreens) << "the game screen returns to" << screen->name() << "and waits for the host's Resume";
    mAway = false;
    mHomeScreen = screen;
    mScreensLeftBehind.clear();
    // Windowed while it moves, so the window manager takes the new place.
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    for (const WindowMetricsVLX::ScreenVLX& s : WindowMetricsVLX::Screens()) {
        if (s.Screen == screen)
            FitToScreen(s.Available.size());
    }
    MoveToScreenVLX(screen);
    ShowOnItsScreen(mFullScreenWanted);
    if (wndGameHostPanel* panel = FindGameHostPanel())
        panel->WatchItsScreen();
}
