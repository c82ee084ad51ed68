// Placement members of WindowVLX: clamping to the screens, centring, the
// screen index, the screen the window is shown on and the four setters.
#include "ui/windows/WindowVLX.h"

#include "ui/windows/WindowListVLX.h"

#include "core/GlobalMethods.h"
#include "platform/DebugLog.h"
#include "ui/windows/TimerWindowResizeWait.h"
#include "ui/windows/WindowDimensionsVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QList>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct ScreenTotals
{
    int Width = 0;
    int Height = 0;
};

ScreenTotals AddUpScreens()
{
    ScreenTotals totals;
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    for (const WindowMetricsVLX::ScreenVLX& screen : screens) {
        totals.Width += screen.Geometry.width();
        totals.Height += screen.Geometry.height();
    }
    return totals;
}

// Reads the number at the start of a text, as the placement texts are stored:
// a plain decimal integer; anything unreadable counts as 0.
std::int32_t ValueOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == u'-' || trimmed.at(end) == u'+'))
        ++end;
    while (end < trimmed.size() && (trimmed.at(end).isDigit() || trimmed.at(end) == u'.'))
        ++end;
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    const double clamped = std::clamp(
        value, double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(clamped);
}

} // namespace

int WindowVLX::Top() const
{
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
    const QRect current = geometry();
    setGeometry(current.x(), value, current.width(), current.height());
}

void WindowVLX::SetLeft(int value)
{
    const QRect current = geometry();
    setGeometry(value, current.y(), current.width(), current.height());
}

void WindowVLX::SetWidth(int value)
{
    if (mResizeable)
        resize(value, height());
    else
        setFixedWidth(value);
}

void WindowVLX::SetHeight(int value)
{
    if (mResizeable)
        resize(width(), value);
    else
        setFixedHeight(value + mMenuBarAllowance);
}

int WindowVLX::MinWidthVLX() const
{
    return mResizeable ? minimumWidth() : 0;
}

int WindowVLX::MaxWidthVLX() const
{
    return mResizeable ? maximumWidth() : QWIDGETSIZE_MAX;
}

int WindowVLX::MinHeightVLX() const
{
    return mResizeable ? minimumHeight() : 0;
}

int WindowVLX::MaxHeightVLX() const
{
    return mResizeable ? maximumHeight() : QWIDGETSIZE_MAX;
}

int WindowVLX::GetWindowFrameHeight() const
{
    return WindowMetricsVLX::FrameHeight(this);
}

void WindowVLX::GetWindowRect(int& top, int& left, int& width, int& height) const
{
    top = Top();
    left = Left();
    width = Width();
    height = Height();
}

int WindowVLX::GetWindowMenuBarHeightVLX() const
{
    return 0;
}

void WindowVLX::PositioningCompleteVLX()
{
    if (GlobalMethods::DebuggingEnabledVLX())
        DebugLog::Write(QStringLiteral("WindowVLX.PositioningComplete"));
    Q_EMIT PositioningComplete();
}

void WindowVLX::FixTopLeftVLX(WindowDimensionsVLX& d) const
{
    const ScreenTotals totals = AddUpScreens();
    const int frame = GetWindowFrameHeight();
    const int menu = WindowMetricsVLX::MenuBarHeight();
    const int w = Width();
    int top = d.Top;
    int left = d.Left;
    if (top < menu + frame)
        top = menu + frame;
    if (left < -w)
        left = 10 - w;
    if (totals.Height - frame < top)
        top = totals.Height - frame;
    if (totals.Width < left)
        left = totals.Width - 10;
    d.Top = top;
    d.Left = left;
}

void WindowVLX::FixWidthHeightVLX(WindowDimensionsVLX& d)
{
    const ScreenTotals totals = AddUpScreens();
    const int frame = GetWindowFrameHeight();
    const int menu = WindowMetricsVLX::MenuBarHeight();
    int width = std::min(std::max(d.Width, MinWidthVLX()), MaxWidthVLX());
    int height = std::min(std::max(d.Height, MinHeightVLX()), MaxHeightVLX());
    if (totals.Height < height)
        height = totals.Height - frame - menu;
    if (totals.Width < width)
        width = totals.Width;
    if (Left() < -width)
        SetLeft(10 - width);
    d.Width = width;
    d.Height = height;
}

void WindowVLX::PositionWindowStrVLX(
    const QString& top, const QString& left, const QString& width, const QString& height)
{
    WindowDimensionsVLX d;
    d.Top = ValueOf(top);
    d.Left = ValueOf(left);
    d.Width = ValueOf(width);
    d.Height = ValueOf(height);
    const bool topGiven = !top.isEmpty();
    const bool leftGiven = !left.isEmpty();
    const bool widthGiven = !width.isEmpty();
    const bool heightGiven = !height.isEmpty();
    if (topGiven || leftGiven) {
        FixTopLeftVLX(d);
        d.TopGiven = topGiven;
        d.LeftGiven = leftGiven;
    }
    if (widthGiven || heightGiven) {
        FixWidthHeightVLX(d);
        d.WidthGiven = widthGiven;
        d.HeightGiven = heightGiven;
    }
    InitializeWindow();
    tmrWindowResizeWait->wParent = this;
    tmrWindowResizeWait->BeginWaitForSize(d);
}

// Measured from the main screen's own origin, which need not be 0,0 when
// several screens are arranged; the part of the screen above its available
// area (a panel, or the menu bar) stands in for the menu bar's height.
void WindowVLX::SetWindowCenterVLX()
{
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    if (screens.isEmpty())
        return;
    const WindowMetricsVLX::ScreenVLX& screen = screens.first();
    const int frame = GetWindowFrameHeight();
    const int above = std::max(screen.Available.top() - screen.Geometry.top(), WindowMetricsVLX::MenuBarHeight());
    int top = static_cast<int>(
        double(screen.Available.height() - Height() - frame) / 3.0 + screen.Geometry.top() + above + frame);
    if (top < screen.Available.top() + frame)
        top = screen.Available.top() + frame;
    SetTop(top);
    const int left =
        static_cast<int>(screen.Geometry.left() + double(screen.Geometry.width()) / 2.0 - double(Width()) / 2.0);
    SetLeft(left);
}

void WindowVLX::CentreOverVLX(const QWidget* other)
{
    if (other == nullptr)
        return;
    const QRect over = other->window()->geometry();
    int left = over.center().x() - Width() / 2;
    int top = over.center().y() - Height() / 2;
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    for (const WindowMetricsVLX::ScreenVLX& screen : screens) {
        if (!screen.Geometry.contains(over.center()))
            continue;
        const QRect& area = screen.Available;
        const int frame = GetWindowFrameHeight();
        left = std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - Width()));
        top = std::clamp(top, area.top() + frame, std::max(area.top() + frame, area.bottom() + 1 - Height()));
        break;
    }
    SetLeft(left);
    SetTop(top);
}

int WindowVLX::ScreenIndexVLX() const
{
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    const std::int64_t area = std::int64_t(Height()) * Width();
    int best = -1;
    double bestShare = 0.0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect& s = screens.at(i).Geometry;
        const int x = Left() - s.left();
        const int y = Top() - s.top();
        const int x0 = std::max(x, 0);
        const int x1 = std::min(x + Width(), s.width());
        const int y0 = std::max(y, 0);
        const int y1 = std::min(y + Height(), s.height());
        const std::int64_t overlap = (x1 < x0 || y1 < y0) ? 0 : std::int64_t(x1 - x0) * (y1 - y0);
        if (overlap == area)
            return static_cast<int>(i);
        const double share = area == 0 ? 0.0 : double(overlap) / double(area);
        if (share > bestShare) {
            bestShare = share;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void WindowVLX::SetScreenVLX(QScreen* screen)
{
    mScreen = screen;
}

QScreen* WindowVLX::TargetScreenVLX() const
{
    if (mScreen)
        return mScreen.data();
    if (testAttribute(Qt::WA_Moved)) {
        if (const int index = ScreenIndexVLX(); index >= 0) {
            if (QScreen* screen = WindowMetricsVLX::QtScreenAt(index))
                return screen;
        }
    }
    if (const QWidget* owner = parentWidget(); owner != nullptr && owner->window()->windowHandle() != nullptr)
        return owner->window()->windowHandle()->screen();
    return nullptr;
}

void WindowVLX::PutOnTargetScreen()
{
    // A sheet inside another window has no screen of its own.
    if (!isWindow())
        return;
    QScreen* screen = TargetScreenVLX();
    if (screen == nullptr)
        return;
    // The native window must exist for its screen to hold: a screen given to
    // a widget that has none yet is lost when Qt creates it.
    create();
    if (QWindow* handle = windowHandle(); handle != nullptr && handle->screen() != screen)
        handle->setScreen(screen);
}

int WindowVLX::TitleBarAllowanceVLX() const
{
    if (const int own = GetWindowFrameHeight(); own > 0)
        return own;
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (const WindowVLX* window : windows) {
        if (window != this && window->isVisible()) {
            if (const int frame = window->GetWindowFrameHeight(); frame > 0)
                return frame;
        }
    }
    return WindowMetricsVLX::DrawsDecorations() ? 32 : 0;
}

void WindowVLX::KeepInsideAvailableArea()
{
    if (!isWindow() || (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) != 0)
        return;
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    if (screens.isEmpty())
        return;
    qsizetype index = -1;
    if (const QScreen* target = TargetScreenVLX()) {
        for (qsizetype i = 0; i < screens.size() && index < 0; ++i) {
            if (screens.at(i).Screen == target)
                index = i;
        }
    }
    const bool placed = testAttribute(Qt::WA_Moved);
    if (index < 0 && placed)
        index = ScreenIndexVLX();
    const QRect area = screens.at(index >= 0 && index < screens.size() ? index : 0).Available;
    if (area.isEmpty())
        return;
    // The size with the menu bar and toolbars that the layout adds on showing.
    if (layout() != nullptr)
        layout()->activate();
    const int titleBar = TitleBarAllowanceVLX();
    const QSize room(area.width(), area.height() - titleBar);
    if (Width() > room.width() || Height() > room.height()) {
        // A fixed-size window gives up the part of its design beyond the room
        // (its edges and margins first).
        if (!mResizeable)
            setFixedSize(std::min(Width(), room.width()), std::min(Height(), room.height()));
        resize(std::min(Width(), room.width()), std::min(Height(), room.height()));
        // A resizable window whose content asks for more than the screen
        // has gives up that part of its content's minimum.
        QWidget* content = centralWidget();
        if (mResizeable && content != nullptr && (Width() > room.width() || Height() > room.height())) {
            content->setMinimumSize(std::max(0, content->minimumWidth() - std::max(0, Width() - room.width())),
                std::max(0, content->minimumHeight() - std::max(0, Height() - room.height())));
            if (layout() != nullptr)
                layout()->activate();
            resize(std::min(Width(), room.width()), std::min(Height(), room.height()));
        }
    }

    int left = Left();
    int top = Top();
    if (!placed) {
        left = area.left() + (area.width() - Width()) / 2;
        top = area.top() + titleBar + (area.height() - titleBar - Height()) / 3;
        // Below the last window of its kind that opened there, as documents stack.
        const QList<WindowVLX*> windows = WindowListVLX::Windows();
        bool moved = true;
        for (int step = 0; moved && step < 20; ++step) {
            moved = false;
            for (const WindowVLX* window : windows) {
                if (window != this && window->isVisible() && window->metaObject() == metaObject()
                    && window->Left() == left && window->Top() == top) {
                    left += 22;
                    top += 22;
                    moved = true;
                }
            }
        }
    }
    left = std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - Width()));
    top = std::clamp(top, area.top() + titleBar, std::max(area.top() + titleBar, area.bottom() + 1 - Height()));
    if (!placed || left != Left() || top != Top())
        setGeometry(left, top, Width(), Height());
}
