#pragma once

#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/Qt>

#include <functional>

class QScreen;
class QString;
class QWidget;
class WindowVLX;
struct WindowDimensionsVLX;

// Where one WindowVLX stands: placement requests clamped to the screens,
// centring, the screen that holds the window and the one it is shown on,
// keeping it inside that screen's available area, the content size of a
// fixed-size window under a menu bar, and the hand-over of a full-screen
// owner while a dialog of it is up. The window's placement operations are
// thin calls to the ones of the same names here; this object's own work
// assigns and reads through the window's overridable operations (SetTop,
// SetLeft, SetWidth, SetHeight, ScreenIndexVLX, GetWindowFrameHeight), so a
// subclass sees every change.
class WindowPlacementVLX
{
public:
    // createNativeWindow makes the window's native window (Qt's protected
    // create()), so that a screen given to it holds.
    WindowPlacementVLX(WindowVLX& window, std::function<void()> createNativeWindow);

    // The base window's own setters.
    void SetTop(int value);
    void SetLeft(int value);
    void SetWidth(int value);
    void SetHeight(int value);

    void PositionWindowStrVLX(const QString& top, const QString& left, const QString& width, const QString& height);
    void SetWindowCenterVLX();
    void CentreOverVLX(const QWidget* other);
    int ScreenIndexVLX() const;
    void SetScreenVLX(QScreen* screen);
    QScreen* TargetScreenVLX() const;
    void MoveToScreenVLX(QScreen* screen);
    int TitleBarAllowanceVLX() const;
    // The frame around the window: its own once known, else that of another
    // window shown, else a usual title bar where the window system draws one.
    QMargins FrameAllowanceVLX() const;

    // Run before the window is mapped: the first time it is kept inside the
    // available area, every time it is put on its target screen. A shown
    // window is kept inside again when the window manager reports its frame.
    void PrepareToShow();
    void PutOnTargetScreen();
    void KeepInsideAvailableArea();

    // Follows the menu bar's visibility: a window that cannot be resized
    // grows by the bar's height, so its content keeps its size.
    void FitFixedSizeToMenuBar();

    // Wayland compositors and weston's XWayland keep a dialog below the
    // full-screen window it belongs to, out of sight: that window leaves full
    // screen while the dialog is up, and goes back to it when it goes.
    void LeaveOwnersFullScreen();
    void RestoreOwnersFullScreen();
    // Takes the window off the screen and maps it again in the given state;
    // the hide meanwhile is no close and ends no modal loop (IsRemapping).
    void MapAnewInState(Qt::WindowStates state);
    bool IsRemapping() const;

private:
    void FixTopLeftVLX(WindowDimensionsVLX& d) const;
    void FixWidthHeightVLX(WindowDimensionsVLX& d);
    int MinWidth() const;
    int MaxWidth() const;
    int MinHeight() const;
    int MaxHeight() const;
    void MapAnew();
    void FrameReported();

    WindowVLX& mWindow;
    std::function<void()> mCreateNativeWindow;
    QPointer<QScreen> mScreen;
    // The full-screen window that left full screen while this one is shown.
    QPointer<QWidget> mFullScreenOwner;
    bool mKeptInside = false;
    bool mRemapping = false;
    // Height of the visible menu bar that a window of fixed size has grown
    // by: the fixed size is that of the content below the bar.
    int mMenuBarAllowance = 0;
};
