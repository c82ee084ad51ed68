// WindowVLX's placement operations: the reads of its content's geometry and
// frame, and PositioningCompleteVLX, are the window's own; the setters,
// positioning, centring and screens are calls to its WindowPlacementVLX.
#include "ui/windows/WindowVLX.h"

#include "core/GlobalMethods.h"
#include "platform/DebugLog.h"
#include "ui/windows/WindowMetricsVLX.h"

int WindowVLX::Top() const
{
    // geometry() of a top-level widget is its client area without the frame. The four reads come
    // from the window itself, not from mPlacement.
    return geometry().y();
}

int WindowVLX::Left() const
{
    return geometry().x();
}

int WindowVLX::Width() const
{
    return geometry().width();
}

int WindowVLX::Height() const
{
    return geometry().height();
}

void WindowVLX::SetTop(int value)
{
    // Each setter only forwards to mPlacement, which applies the value.
    mPlacement.SetTop(value);
}

void WindowVLX::SetLeft(int value)
{
    mPlacement.SetLeft(value);
}

void WindowVLX::SetWidth(int value)
{
    mPlacement.SetWidth(value);
}

void WindowVLX::SetHeight(int value)
{
    mPlacement.SetHeight(value);
}

int WindowVLX::GetWindowFrameHeight() const
{
    // The frame height comes from WindowMetricsVLX and is not taken from geometry(), because
    // geometry() leaves the frame out.
    return WindowMetricsVLX::FrameHeight(this);
}

void WindowVLX::GetWindowRect(int& top, int& left, int& width, int& height) const
{
    // The out-parameters are filled in the order top, left, width, height, which differs from
    // QRect's order of x, y.
    top = Top();
    left = Left();
    width = Width();
    height = Height();
}

int WindowVLX::GetWindowMenuBarHeightVLX() const
{
    // Always 0 here: no menu-bar height is added to this window.
    return 0;
}

void WindowVLX::PositioningCompleteVLX()
{
    // The debug line is written before the signal, so it comes before anything the signal's
    // handlers log.
    if (GlobalMethods::DebuggingEnabledVLX())
        DebugLog::Write(QStringLiteral("WindowVLX.PositioningComplete"));
    Q_EMIT PositioningComplete();
}

void WindowVLX::PositionWindowStrVLX(
    const QString& top, const QString& left, const QString& width, const QString& height)
{
    mPlacement.PositionWindowStrVLX(top, left, width, height);
}

void WindowVLX::SetWindowCenterVLX()
{
    mPlacement.SetWindowCenterVLX();
}

void WindowVLX::CentreOverVLX(const QWidget* other)
{
    mPlacement.CentreOverVLX(other);
}

int WindowVLX::ScreenIndexVLX() const
{
    return mPlacement.ScreenIndexVLX();
}

void WindowVLX::SetScreenVLX(QScreen* screen)
{
    mPlacement.SetScreenVLX(screen);
}

QScreen* WindowVLX::TargetScreenVLX() const
{
    return mPlacement.TargetScreenVLX();
}

void WindowVLX::MoveToScreenVLX(QScreen* screen)
{
    mPlacement.MoveToScreenVLX(screen);
}

int WindowVLX::TitleBarAllowanceVLX() const
{
    return mPlacement.TitleBarAllowanceVLX();
}

void WindowVLX::PutOnTargetScreen()
{
    mPlacement.PutOnTargetScreen();
}

void WindowVLX::MapAnewInStateVLX(Qt::WindowStates state)
{
    // Forwards to MapAnewInState on mPlacement, which has a name without the VLX suffix.
    mPlacement.MapAnewInState(state);
}
