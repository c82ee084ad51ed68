/*
 * Implements the base window. The constructor gives the window its id, its two resize timers, its
 * window flags, its place in the window list and its Minimize, Zoom and Close bindings. Qt's
 * events (event, setVisible, showEvent, hideEvent, closeEvent, changeEvent, moveEvent,
 * resizeEvent, paintEvent) are turned into Event_ handlers, each of which keeps the window's state
 * and then emits the matching signal. Placement and modality work is passed to mPlacement and
 * mModality; the hide, close and destroy paths tell them to end a modal loop and hand back an
 * owner's full screen. Flags are rebuilt whenever the frame type or a box setting changes.
 */
#include "ui/windows/WindowVLX.h"

#include "ui/windows/ControlWalkVLX.h"
#include "ui/windows/FrameExtentsVLX.h"
#include "ui/windows/NonVisualControlVLX.h"
#include "ui/windows/TimerWindowResizeRefresh.h"
#include "ui/windows/TimerWindowResizeWait.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowManagerHintsVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QChildEvent>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

namespace {

// Ids run from 1 to INT_MAX; once INT_MAX has been given out, the counter restarts at 1, so 0 is
// never returned.
int NextHandle()
{
    static int lastHandle = 0;
    if (lastHandle == std::numeric_limits<int>::max())
        lastHandle = 0;
    return ++lastHandle;
}

// The dynamic_cast keeps the descendants that are NonVisualControlVLX, in findChildren's order.
QList<NonVisualControlVLX*> NonVisualControls(const QObject* window)
{
    QList<NonVisualControlVLX*> result;
    const QList<QObject*> children = window->findChildren<QObject*>();
    for (QObject* child : children) {
        if (auto* control = dynamic_cast<NonVisualControlVLX*>(child))
            result.append(control);
    }
    return result;
}

} // namespace

// mHandle is set in the initializer list, before any other work. The qualified AddMenuHandlers
// call binds only this class's three handlers; a subclass's override is not run from here.
WindowVLX::WindowVLX(QWidget* parent)
    : QMainWindow(parent)
    , mHandle(NextHandle())
{
    InitializeWindow();
    ApplyWindowFlags();
    WindowListVLX::Add(this);
    WindowVLX::AddMenuHandlers();
}

// The timers' back-pointers are cleared so that nothing fired on them reaches this half-destroyed
// window. Then any modal loop is ended and the owner's full screen is handed back, as a hide would
// do.
WindowVLX::~WindowVLX()
{
    WindowListVLX::Remove(this);
    if (tmrWindowResizeWait != nullptr)
        tmrWindowResizeWait->wParent.clear();
    if (tmrWindowResizeRefresh != nullptr)
        tmrWindowResizeRefresh->wParent.clear();
    mModality.EndModalLoop();
    mPlacement.RestoreOwnersFullScreen();
}

int WindowVLX::Handle() const
{
    return mHandle;
}

WindowVLX::FrameTypeVLX WindowVLX::FrameType() const
{
    return mFrameType;
}

void WindowVLX::SetFrameType(FrameTypeVLX type)
{
    mFrameType = type;
    ApplyWindowFlags();
}

QList<QWidget*> WindowVLX::Controls() const
{
    return findChildren<QWidget*>();
}

bool WindowVLX::IsRestoring() const
{
    return isRestoring;
}

QList<int> WindowVLX::HiddenWindowHandles() const
{
    return mModality.HiddenWindowHandles();
}

// Guarded by HasInitialized, so it works only once. The later calls in Event_Close, Event_Resized
// and Event_Resizing make sure the timer pointers are set before they are used.
void WindowVLX::InitializeWindow()
{
    if (HasInitialized)
        return;
    HasInitialized = true;
    tmrWindowResizeWait = new TimerWindowResizeWait(this);
    tmrWindowResizeWait->wParent = this;
    tmrWindowResizeRefresh = new TimerWindowResizeRefresh(this);
    tmrWindowResizeRefresh->wParent = this;
    // A 1 ms interval. Because the resize handlers restart this single-shot timer, resizes that
    // come in quick succession end in one timeout.
    tmrWindowResizeRefresh->setInterval(1);
}

TimerWindowResizeWait* WindowVLX::ResizeWaitTimer() const
{
    return tmrWindowResizeWait;
}

TimerWindowResizeRefresh* WindowVLX::ResizeRefreshTimer() const
{
    return tmrWindowResizeRefresh;
}

// Window flags --------------------------------------------------------------

void WindowVLX::ApplyWindowFlags()
{
    // The flags are rebuilt from scratch each time. Example: ModalDialog with a close box, a
    // maximize box and mResizeable false gives Dialog | CustomizeWindowHint | WindowTitleHint |
    // WindowCloseButtonHint, with no maximize button.
    Qt::WindowFlags flags;
    switch (mFrameType) {
    case FrameTypeVLX::MovableModal:
    case FrameTypeVLX::ModalDialog:
    case FrameTypeVLX::Sheet:
        flags = Qt::Dialog;
        break;
    // Weston's XWayland window manager keeps a utility window out of its
    // shell and crashes when a dialog is made transient for one (the host
    // panel's Award Team): under XWayland a floating window is a normal one.
    case FrameTypeVLX::Floating:
        flags = WindowMetricsVLX::RunsOnXWayland() ? Qt::Window : Qt::Tool;
        break;
    case FrameTypeVLX::GlobalFloating:
        flags = (WindowMetricsVLX::RunsOnXWayland() ? Qt::Window : Qt::Tool) | Qt::WindowStaysOnTopHint;
        break;
    case FrameTypeVLX::PlainBox:
    case FrameTypeVLX::ShadowedBox:
    case FrameTypeVLX::Rounded:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    default:
        flags = Qt::Window;
        break;
    }
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (mCloseBox)
        flags |= Qt::WindowCloseButtonHint;
    if (mMinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    // As in the window-manager hints: only a window that can be resized zooms.
    if (mMaximizeBox && mResizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    // setWindowFlags hides a visible widget, so unchanged flags return early. Otherwise the
    // earlier visibility is saved and the window is shown again.
    if (flags == windowFlags())
        return;
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

bool WindowVLX::WantsFullScreenVLX() const
{
    return isFullScreen();
}

bool WindowVLX::ResizeableVLX() const
{
    return mResizeable;
}

// The flags come first because the maximize button depends on mResizeable. True lifts the size
// limits to the full range, dropping any earlier minimum or maximum; false pins the current size.
void WindowVLX::SetResizeableVLX(bool value)
{
    mResizeable = value;
    ApplyWindowFlags();
    if (value) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

bool WindowVLX::HasCloseBoxVLX() const
{
    return mCloseBox;
}

void WindowVLX::SetHasCloseBoxVLX(bool value)
{
    mCloseBox = value;
    ApplyWindowFlags();
}

bool WindowVLX::HasMinimizeBoxVLX() const
{
    return mMinimizeBox;
}

void WindowVLX::SetHasMinimizeBoxVLX(bool value)
{
    mMinimizeBox = value;
    ApplyWindowFlags();
}

bool WindowVLX::HasMaximizeBoxVLX() const
{
    return mMaximizeBox;
}

void WindowVLX::SetHasMaximizeBoxVLX(bool value)
{
    mMaximizeBox = value;
    ApplyWindowFlags();
}

// Showing ---------------------------------------------------------------------

void WindowVLX::Show(bool bringToFront)
{
    mModality.Show(bringToFront);
}

void WindowVLX::ShowWithin(QWidget* parent, int)
{
    mModality.ShowWithin(parent);
}

void WindowVLX::ShowModalWithin(QWidget* parent)
{
    mModality.ShowModalWithin(parent);
}

void WindowVLX::ShowModal()
{
    mModality.ShowModal();
}

void WindowVLX::SetModalAnswer(ModalAnswer answer)
{
    WindowModalityVLX::SetModalAnswer(std::move(answer));
}

// Only one default button is kept: the previous one loses its default flag. The QPointer skips a
// button that has since been deleted.
void WindowVLX::SetDefaultButtonVLX(QPushButton* button)
{
    if (mDefaultButton)
        mDefaultButton->setDefault(false);
    mDefaultButton = button;
    if (button != nullptr)
        button->setDefault(true);
}

void WindowVLX::SetCancelButtonVLX(QPushButton* button)
{
    mCancelButton = button;
}

// Keypad-only modifiers count as plain, so the keypad Enter key works. Shift+Return, for example,
// goes to QMainWindow. A Return with no usable default button falls through to QMainWindow, while
// Escape is consumed even when there is no cancel button.
void WindowVLX::keyPressEvent(QKeyEvent* event)
{
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (mDefaultButton && mDefaultButton->isVisible() && mDefaultButton->isEnabled()) {
            mDefaultButton->click();
            return;
        }
    } else if (plain && event->key() == Qt::Key_Escape) {
        if (mCancelButton && mCancelButton->isVisible() && mCancelButton->isEnabled())
            mCancelButton->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Menu commands ---------------------------------------------------------------

void WindowVLX::AddMenuHandlers()
{
    BindMenuHandler(MenuCommandVLX::WindowMinimize, [this] { return WindowMinimize_Action(); });
    BindMenuHandler(MenuCommandVLX::WindowZoom, [this] { return WindowZoom_Action(); });
    BindMenuHandler(MenuCommandVLX::FileClose, [this] { return FileClose_Action(); });
}

void WindowVLX::BindMenuHandler(MenuCommandVLX command, std::function<bool()> handler)
{
    mMenuBinding.BindMenuHandler(command, std::move(handler));
}

bool WindowVLX::HandleMenuCommandVLX(MenuCommandVLX command)
{
    return mMenuBinding.HandleMenuCommandVLX(command);
}

void WindowVLX::SetMenuItemLookup(std::function<QAction*(MenuCommandVLX)> lookup)
{
    WindowMenuBindingVLX::SetMenuItemLookup(std::move(lookup));
}

QAction* WindowVLX::MenuItemVLX(MenuCommandVLX command)
{
    return WindowMenuBindingVLX::MenuItemVLX(command);
}

bool WindowVLX::WindowMinimize_Action()
{
    MinimizeVLX();
    return true;
}

bool WindowVLX::WindowZoom_Action()
{
    // Reads this class's IsMaximizedVLX flag, not Qt's state. After showNormal, the flag is
    // cleared by Event_Restore once the state change arrives.
    if (IsMaximizedVLX)
        showNormal();
    else
        MaximizeVLX();
    return true;
}

bool WindowVLX::FileClose_Action()
{
    close();
    return true;
}

// This only enables items; none are disabled here.
void WindowVLX::Event_EnableMenuItems()
{
    if (mMinimizeBox)
        WindowMenuBindingVLX::EnableMenuItem(MenuCommandVLX::WindowMinimize);
    if (mMaximizeBox)
        WindowMenuBindingVLX::EnableMenuItem(MenuCommandVLX::WindowZoom);
    if (mCloseBox)
        WindowMenuBindingVLX::EnableMenuItem(MenuCommandVLX::FileClose);
    Q_EMIT EnableMenuItems();
}

void WindowVLX::MinimizeVLX()
{
    showMinimized();
}

void WindowVLX::MaximizeVLX()
{
    showMaximized();
    // The flag is set at once, before the window system confirms the maximize.
    IsMaximizedVLX = true;
}

bool WindowVLX::IsMinimizedVLX() const
{
    return isMinimized();
}

void WindowVLX::Win32BringSelfForemostVLX()
{
}

// File, undo, tool bar --------------------------------------------------------

QString WindowVLX::GetWindowFileVLX() const
{
    return mFile.File();
}

void WindowVLX::SetWindowFileVLX(const QString& path)
{
    // Qt gets the path for the title bar, and mFile keeps it for GetWindowFileVLX.
    setWindowFilePath(path);
    mFile.SetFile(path);
}

void WindowVLX::ResetUndo()
{
    ControlWalkVLX::ResetUndo(Controls());
}

QToolBar* WindowVLX::GetToolbarVLX() const
{
    const QList<QWidget*> controls = Controls();
    for (QWidget* control : controls) {
        if (auto* toolbar = qobject_cast<QToolBar*>(control))
            return toolbar;
    }
    return nullptr;
}

void WindowVLX::ActivateDeactivate()
{
    ControlWalkVLX::Redraw(Controls());
}

// Decorations that ignore the window's flags (Qt's own on Wayland) offer
// Minimize on windows without a minimize button; such a window comes back at
// once, so that a modal dialog never hides while its game waits for it. A
// Wayland client cannot take a minimize back, but it can map the window anew.
void WindowVLX::RefuseMinimize()
{
    // Runs from the zero-delay timer queued in changeEvent. It does nothing if the window is no
    // longer minimized or has closed for good.
    if (!isMinimized() || bClosedForSure)
        return;
    // Only the minimized bit is removed. Example: Minimized | Maximized comes back as Maximized.
    if (!WindowMetricsVLX::CompositorPlacesWindows())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    else
        mPlacement.MapAnewInState(windowState() & ~Qt::WindowMinimized);
}

// Event handling --------------------------------------------------------------

bool WindowVLX::CancelClose()
{
    return false;
}

bool WindowVLX::CancelQuit()
{
    return false;
}

void WindowVLX::QuitCancelled()
{
}

bool WindowVLX::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        Event_Activate();
        break;
    case QEvent::WindowDeactivate:
        Event_Deactivate();
        break;
    case QEvent::ChildPolished:
        // The menu widget is recognised once it is polished. The filter makes its later shows and
        // hides reach eventFilter, and the fixed size is fitted to it at once.
        if (QWidget* bar = menuWidget(); bar != nullptr && static_cast<QChildEvent*>(event)->child() == bar) {
            bar->installEventFilter(this);
            mPlacement.FitFixedSizeToMenuBar();
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

bool WindowVLX::eventFilter(QObject* watched, QEvent* event)
{
    // Shows and hides of the bar itself refit the size; the event is never consumed.
    if (watched == menuWidget() && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        mPlacement.FitFixedSizeToMenuBar();
    return QMainWindow::eventFilter(watched, event);
}

// Framed windows ask for exactly their boxes; frameless ones keep Qt's hints.
void WindowVLX::ApplyWindowManagerHints()
{
    if (windowFlags() & Qt::FramelessWindowHint)
        return;
    // The hints come from the four box settings, so a fixed-size window asks for no resizing or
    // zoom.
    WindowManagerHintsVLX::Apply(
        windowHandle(), WindowManagerHintsVLX::ForWindow(mCloseBox, mMinimizeBox, mMaximizeBox, mResizeable));
}

void WindowVLX::setVisible(bool visible)
{
    // Open comes before the first show and before the move and resize events
    // that Qt delivers on showing.
    if (visible && !mOpened)
        Event_Open();
    // Event_Open sets mOpened, so it runs once. PrepareToShow runs only on a change from hidden to
    // shown, before Qt maps the window.
    if (visible && !isVisible())
        mPlacement.PrepareToShow();
    QMainWindow::setVisible(visible);
}

void WindowVLX::showEvent(QShowEvent* event)
{
    // Before the window is mapped, after Qt has written its own hints; the
    // frame they give is asked for at once, to fit the window by it. A window
    // on its way to full screen has no frame to fit, and openbox, asked for
    // one, may map it full screen on another monitor than its own.
    if (!event->spontaneous()) {
        ApplyWindowManagerHints();
        if (!WantsFullScreenVLX())
            FrameExtentsVLX::Request(this);
    }
    QMainWindow::showEvent(event);
}

void WindowVLX::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // Hidden with the window that holds it, it is still open.
    if (event->spontaneous() || mPlacement.IsRemapping() || !isHidden())
        return;
    // An explicit hide counts as a close for the modal loop and for the owner's full screen.
    mPlacement.RestoreOwnersFullScreen();
    mModality.EndModalLoop();
}

void WindowVLX::closeEvent(QCloseEvent* event)
{
    // Once Event_Close has run, later close requests are accepted without asking CancelClose again
    // or running Event_Close a second time.
    if (bClosedForSure) {
        event->accept();
        return;
    }
    if (CancelClose()) {
        event->ignore();
        return;
    }
    // Close handlers run before the modal loop ends, so a caller blocked in ShowModal resumes only
    // after them.
    Event_Close();
    event->accept();
    mModality.EndModalLoop();
}

void WindowVLX::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const Qt::WindowStates now = windowState();
    // A minimize the window has no button for skips Maximize and Restore. The refusal is queued so
    // that it runs after this state change has settled.
    if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized) && !mMinimizeBox) {
        QTimer::singleShot(0, this, &WindowVLX::RefuseMinimize);
        return;
    }
    // Example: Maximized to Normal raises Restore, Minimized to Maximized raises Maximize, and
    // Normal to FullScreen raises neither.
    if ((now & Qt::WindowMaximized) && !(before & Qt::WindowMaximized))
        Event_Maximize();
    else if ((before & (Qt::WindowMaximized | Qt::WindowMinimized))
        && !(now & (Qt::WindowMaximized | Qt::WindowMinimized)))
        Event_Restore();
}

void WindowVLX::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Event_Moved clears isRestoring, so IsRestoring stays true from a Restore until the next
    // move.
    Event_Moved();
}

void WindowVLX::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Qt does not tell a live resize from its end: the window system's own
    // resizes count as Resizing, and every resize ends in Resized.
    if (event->spontaneous())
        Event_Resizing();
    Event_Resized();
}

void WindowVLX::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // The painter draws over what QMainWindow painted. Handlers of Paint draw on top of that, and
    // the painter ends when this method returns.
    QPainter painter(this);
    Q_EMIT Paint(painter);
}

void WindowVLX::Event_Open()
{
    // mOpened is set first. Control heights are then checked on every widget before the non-visual
    // controls and the Open signal run.
    mOpened = true;
    ControlWalkVLX::CheckHeights(Controls());
    const QList<NonVisualControlVLX*> nonVisual = NonVisualControls(this);
    for (NonVisualControlVLX* control : nonVisual)
        control->Event_Open();
    Q_EMIT Open();
}

void WindowVLX::Event_Activate()
{
    IsActive = true;
    // Moves this window to the front of WindowListVLX's order.
    WindowListVLX::BringToFront(this);
    ActivateDeactivate();
    Q_EMIT Activate();
}

void WindowVLX::Event_Deactivate()
{
    IsActive = false;
    ActivateDeactivate();
    Q_EMIT Deactivate();
}

void WindowVLX::Event_Maximize()
{
    IsMaximizedVLX = true;
    Q_EMIT Maximize();
}

void WindowVLX::Event_Restore()
{
    isRestoring = true;
    IsMaximizedVLX = false;
    Q_EMIT Restore();
}

void WindowVLX::Event_Moved()
{
    if (isRestoring)
        isRestoring = false;
    Q_EMIT Moved();
}

void WindowVLX::Event_Close()
{
    // Hidden floaters come back before anything else. bClosedForSure is then set, so a close
    // reached again from the handlers below is accepted at once.
    mModality.ShowHiddenFloaters();
    bClosedForSure = true;
    InitializeWindow();
    // The timers are stopped and detached before Close is emitted, so no pending resize refresh
    // reaches a closing window.
    tmrWindowResizeRefresh->stop();
    tmrWindowResizeRefresh->wParent.clear();
    tmrWindowResizeWait->stop();
    tmrWindowResizeWait->wParent.clear();
    Q_EMIT Close();
    const QList<NonVisualControlVLX*> nonVisual = NonVisualControls(this);
    for (NonVisualControlVLX* control : nonVisual)
        control->Event_Close();
    // The window leaves WindowListVLX here, at close; the destructor removes it again.
    WindowListVLX::Remove(this);
}

void WindowVLX::Event_Resized()
{
    // Resized is emitted first; the refresh timer is then restarted as a single shot.
    Q_EMIT Resized();
    InitializeWindow();
    tmrWindowResizeRefresh->setSingleShot(true);
    tmrWindowResizeRefresh->start();
}

void WindowVLX::Event_Resizing()
{
    // Same order as Event_Resized: the signal first, then the single-shot refresh is restarted.
    Q_EMIT Resizing();
    InitializeWindow();
    tmrWindowResizeRefresh->setSingleShot(true);
    tmrWindowResizeRefresh->start();
}
