#include "game/wndGame.h"

#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace {

constexpr int kPollMilliseconds = 50;
// Mapped for this many polls: the window manager has put it on its output.
constexpr int kMappedPolls = 4;
// Never mapped within this many polls (3 s): full screen all the same.
constexpr int kGiveUpPolls = 60;

} // namespace

void wndGame::SetFullScreenVLX(bool fullScreen)
{
    // The menu bar comes as the window is polished: a screen made full
    // screen before it is first shown gets it now, to hide it.
    ensurePolished();
    if (QWidget* bar = menuWidget())
        bar->setVisible(!fullScreen);
    mFullScreenWanted = fullScreen;
    if (!fullScreen) {
        if (mFullScreenWait != nullptr)
            mFullScreenWait->stop();
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        return;
    }
    // A Wayland compositor gives the full-screen window the output of the
    // window's screen, which the window system may have changed since.
    PutOnTargetScreen();
    if (WindowMetricsVLX::RunsOnXWayland() && isVisible() && !isFullScreen()) {
        GoFullScreenOnceMapped();
        return;
    }
    setWindowState(windowState() | Qt::WindowFullScreen);
}

// XWayland's window managers (weston's among them) keep the position of a
// window mapped at it, but give the output under the pointer to a window
// that asks for full screen before it is mapped.
void wndGame::GoFullScreenOnceMapped()
{
    if (mFullScreenWait == nullptr) {
        mFullScreenWait = new QTimer(this);
        mFullScreenWait->setInterval(kPollMilliseconds);
        connect(mFullScreenWait, &QTimer::timeout, this, [this] {
            const bool mapped = windowHandle() != nullptr && windowHandle()->isExposed();
            mMappedPolls = mapped ? mMappedPolls + 1 : 0;
            if (!mFullScreenWanted || bClosedForSure) {
                mFullScreenWait->stop();
                return;
            }
            if (mMappedPolls >= kMappedPolls || ++mWaitPolls >= kGiveUpPolls) {
                mFullScreenWait->stop();
                setWindowState(windowState() | Qt::WindowFullScreen);
            }
        });
    }
    mMappedPolls = 0;
    mWaitPolls = 0;
    mFullScreenWait->start();
}
