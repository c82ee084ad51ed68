#include "ui/windows/WindowModalityVLX.h"

#include "ui/windows/SheetHostVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowPlacementVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QEventLoop>
#include <QtCore/QPointer>

namespace {

WindowModalityVLX::ModalAnswer& InstalledModalAnswer()
{
    static WindowModalityVLX::ModalAnswer answer;
    return answer;
}

// The sheet host that a modal window of owner stands in. A window that is
// not shown takes no sheet: its sheet would not show, and the modal wait,
// which lasts while the window is up, would return unseen. Its modal
// windows are windows of their own then.
SheetHostVLX* ShownSheetHost(const QWidget* owner)
{
    SheetHostVLX* host = SheetHostVLX::Of(owner);
    return host != nullptr && host->window()->isVisible() ? host : nullptr;
}

} // namespace

WindowModalityVLX::WindowModalityVLX(WindowVLX& window, WindowPlacementVLX& placement)
    : mWindow(window)
    , mPlacement(placement)
{
}

void WindowModalityVLX::Show(bool bringToFront)
{
    if (mModalLoop == nullptr && !mInModalHook)
        mWindow.setAttribute(Qt::WA_DeleteOnClose, true);
    ShowAndBringForward(bringToFront);
}

void WindowModalityVLX::ShowAndBringForward(bool bringToFront)
{
    mWindow.show();
    WindowListVLX::BringToFront(&mWindow);
    if (bringToFront) {
        mWindow.raise();
        mWindow.activateWindow();
    }
}

void WindowModalityVLX::HideFloaters()
{
    // A Wayland compositor puts a window shown again wherever it likes, and
    // XWayland's window managers place it anew (weston on the output under
    // the pointer, mutter a little higher each time), so a host panel hidden
    // there might come back over the game screen.
    if (WindowMetricsVLX::CompositorPlacesWindows() || WindowMetricsVLX::RunsOnXWayland())
        return;
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        WindowVLX* window = windows.at(i);
        if (window == &mWindow)
            continue;
        if (window->FrameType() == WindowVLX::FrameTypeVLX::Floating
            || window->FrameType() == WindowVLX::FrameTypeVLX::GlobalFloating) {
            mHiddenWindowHandles.append(window->Handle());
            window->hide();
        }
    }
    mWindow.HasHiddenFloaters = true;
}

void WindowModalityVLX::ShowHiddenFloaters()
{
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (WindowVLX* window : windows) {
        if (!window->isVisible() && mHiddenWindowHandles.contains(window->Handle()))
            window->show();
    }
}

QList<int> WindowModalityVLX::HiddenWindowHandles() const
{
    return mHiddenWindowHandles;
}

void WindowModalityVLX::AttachTo(QWidget* parent)
{
    QWidget* top = parent != nullptr ? parent->window() : nullptr;
    if (top == nullptr || top == &mWindow)
        return;
    if (mWindow.parentWidget() != top) {
        const Qt::WindowFlags hints = mWindow.windowFlags() & ~Qt::WindowType_Mask;
        mWindow.setParent(top, Qt::Dialog | hints);
    }
    mWindow.setWindowModality(mWindow.ApplicationModalWhenShowWithin ? Qt::ApplicationModal : Qt::WindowModal);
    mWindow.CentreOverVLX(top);
}

void WindowModalityVLX::ShowWithin(QWidget* parent)
{
    if (mWindow.HideFloatersWhenShowWithin)
        HideFloaters();
    if (SheetHostVLX* host = SheetHostVLX::Of(parent)) {
        host->Present(mWindow);
        mWindow.Show(true);
        return;
    }
    AttachTo(parent);
    mPlacement.LeaveOwnersFullScreen();
    mWindow.Show(true);
}

void WindowModalityVLX::ShowModalWithin(QWidget* parent)
{
    HideFloaters();
    if (SheetHostVLX* host = ShownSheetHost(parent)) {
        host->Present(mWindow);
        RunModalLoopOverOwner();
        return;
    }
    AttachTo(parent);
    RunModalLoop();
}

// A window owned by one that takes sheets is shown as a sheet of it while
// that one is shown.
void WindowModalityVLX::ShowModal()
{
    if (SheetHostVLX* host = ShownSheetHost(mWindow.parentWidget())) {
        host->Present(mWindow);
        RunModalLoopOverOwner();
        return;
    }
    mWindow.setWindowModality(Qt::ApplicationModal);
    RunModalLoop();
}

void WindowModalityVLX::RunModalLoop()
{
    mPlacement.LeaveOwnersFullScreen();
    RunModalLoopOverOwner();
    mPlacement.RestoreOwnersFullScreen();
}

void WindowModalityVLX::RunModalLoopOverOwner()
{
    mWindow.setAttribute(Qt::WA_DeleteOnClose, false);
    // The window, and this object with it, may be gone when the answer or
    // the loop returns.
    QPointer<WindowVLX> self(&mWindow);
    if (const ModalAnswer answer = InstalledModalAnswer()) {
        mInModalHook = true;
        ShowAndBringForward(true);
        answer(mWindow);
        if (!self)
            return;
        mInModalHook = false;
        if (!mWindow.bClosedForSure && mWindow.isVisible())
            mWindow.close();
        return;
    }
    QEventLoop loop;
    mModalLoop = &loop;
    ShowAndBringForward(true);
    if (mWindow.isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (self)
        mModalLoop = nullptr;
}

void WindowModalityVLX::EndModalLoop()
{
    if (mModalLoop != nullptr)
        mModalLoop->quit();
}

void WindowModalityVLX::SetModalAnswer(ModalAnswer answer)
{
    InstalledModalAnswer() = std::move(answer);
}
