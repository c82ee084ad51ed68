#include "ui/windows/WindowPlacementVLX.h"

#include "ui/windows/ExposedAgainWatch.h"
#include "ui/windows/FrameExtentsVLX.h"
#include "ui/windows/ScrolledContentVLX.h"
#include "ui/windows/TimerWindowResizeWait.h"
#include "ui/windows/WindowDimensionsVLX.h"
#include "ui/windows/WindowListVLX.h"
#include "ui/windows/WindowMetricsVLX.h"
#include "ui/windows/WindowVLX.h"

#include <QtCore/QList>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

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

WindowPlacementVLX::WindowPlacementVLX(WindowVLX& window, std::function<void()> createNativeWindow)
    : mWindow(window)
    , mCreateNativeWindow(std::move(createNativeWindow))
{
}

void WindowPlacementVLX::SetTop(int value)
{
    const QRect current = mWindow.geometry();
    mWindow.setGeometry(current.x(), value, current.width(), current.height());
}

void WindowPlacementVLX::SetLeft(int value)
{
    const QRect current = mWindow.geometry();
    mWindow.setGeometry(value, current.y(), current.width(), current.height());
}

void WindowPlacementVLX::SetWidth(int value)
{
    if (mWindow.ResizeableVLX())
        mWindow.resize(value, mWindow.height());
    else
        mWindow.setFixedWidth(value);
}

void WindowPlacementVLX::SetHeight(int value)
{
    if (mWindow.ResizeableVLX())
        mWindow.resize(mWindow.width(), value);
    else
        mWindow.setFixedHeight(value + mMenuBarAllowance);
}

int WindowPlacementVLX::MinWidth() const
{
    return mWindow.ResizeableVLX() ? mWindow.minimumWidth() : 0;
}

int WindowPlacementVLX::MaxWidth() const
{
    return mWindow.ResizeableVLX() ? mWindow.maximumWidth() : QWIDGETSIZE_MAX;
}

int WindowPlacementVLX::MinHeight() const
{
    return mWindow.ResizeableVLX() ? mWindow.minimumHeight() : 0;
}

int WindowPlacementVLX::MaxHeight() const
{
    return mWindow.ResizeableVLX() ? mWindow.maximumHeight() : QWIDGETSIZE_MAX;
}

void WindowPlacementVLX::FixTopLeftVLX(WindowDimensionsVLX& d) const
{
    const ScreenTotals totals = AddUpScreens();
    const int frame = mWindow.GetWindowFrameHeight();
    const int menu = WindowMetricsVLX::MenuBarHeight();
    const int w = mWindow.Width();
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

void WindowPlacementVLX::FixWidthHeightVLX(WindowDimensionsVLX& d)
{
    const ScreenTotals totals = AddUpScreens();
    const int frame = mWindow.GetWindowFrameHeight();
    const int menu = WindowMetricsVLX::MenuBarHeight();
    int width = std::min(std::max(d.Width, MinWidth()), MaxWidth());
    int height = std::min(std::max(d.Height, MinHeight()), MaxHeight());
    if (totals.Height < height)
        height = totals.Height - frame - menu;
    if (totals.Width < width)
        width = totals.Width;
    if (mWindow.Left() < -width)
        mWindow.SetLeft(10 - width);
    d.Width = width;
    d.Height = height;
}

void WindowPlacementVLX::PositionWindowStrVLX(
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
    TimerWindowResizeWait* wait = mWindow.ResizeWaitTimer();
    wait->wParent = &mWindow;
    wait->BeginWaitForSize(d);
}

// Measured from the main screen's own origin, which need not be 0,0 when
// several screens are arranged; the part of the screen above its available
// area (a panel, or the menu bar) stands in for the menu bar's height.
void WindowPlacementVLX::SetWindowCenterVLX()
{
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    if (screens.isEmpty())
        return;
    const WindowMetricsVLX::ScreenVLX& screen = screens.first();
    const int frame = mWindow.GetWindowFrameHeight();
    const int above = std::max(screen.Available.top() - screen.Geometry.top(), WindowMetricsVLX::MenuBarHeight());
    int top = static_cast<int>(
        double(screen.Available.height() - mWindow.Height() - frame) / 3.0 + screen.Geometry.top() + above + frame);
    if (top < screen.Available.top() + frame)
        top = screen.Available.top() + frame;
    mWindow.SetTop(top);
    const int left = static_cast<int>(
        screen.Geometry.left() + double(screen.Geometry.width()) / 2.0 - double(mWindow.Width()) / 2.0);
    mWindow.SetLeft(left);
}

void WindowPlacementVLX::CentreOverVLX(const QWidget* other)
{
    if (other == nullptr)
        return;
    const QRect over = other->window()->geometry();
    int left = over.center().x() - mWindow.Width() / 2;
    int top = over.center().y() - mWindow.Height() / 2;
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    for (const WindowMetricsVLX::ScreenVLX& screen : screens) {
        if (!screen.Geometry.contains(over.center()))
            continue;
        const QRect& area = screen.Available;
        const int frame = mWindow.GetWindowFrameHeight();
        left = std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - mWindow.Width()));
        top = std::clamp(top, area.top() + frame, std::max(area.top() + frame, area.bottom() + 1 - mWindow.Height()));
        break;
    }
    mWindow.SetLeft(left);
    mWindow.SetTop(top);
}

int WindowPlacementVLX::ScreenIndexVLX() const
{
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    const int windowLeft = mWindow.Left();
    const int windowTop = mWindow.Top();
    const int windowWidth = mWindow.Width();
    const int windowHeight = mWindow.Height();
    const std::int64_t area = std::int64_t(windowHeight) * windowWidth;
    int best = -1;
    double bestShare = 0.0;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect& s = screens.at(i).Geometry;
        const int x = windowLeft - s.left();
        const int y = windowTop - s.top();
        const int x0 = std::max(x, 0);
        const int x1 = std::min(x + windowWidth, s.width());
        const int y0 = std::max(y, 0);
        const int y1 = std::min(y + windowHeight, s.height());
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

void WindowPlacementVLX::SetScreenVLX(QScreen* screen)
{
    mScreen = screen;
}

QScreen* WindowPlacementVLX::TargetScreenVLX() const
{
    if (mScreen)
        return mScreen.data();
    if (mWindow.testAttribute(Qt::WA_Moved)) {
        if (const int index = mWindow.ScreenIndexVLX(); index >= 0) {
            if (QScreen* screen = WindowMetricsVLX::QtScreenAt(index))
                return screen;
        }
    }
    if (const QWidget* owner = mWindow.parentWidget(); owner != nullptr && owner->window()->windowHandle() != nullptr)
        return owner->window()->windowHandle()->screen();
    return nullptr;
}

// Centred on the whole screen, as the game creation places its windows.
void WindowPlacementVLX::MoveToScreenVLX(QScreen* screen)
{
    mScreen = screen;
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    for (const WindowMetricsVLX::ScreenVLX& s : screens) {
        if (s.Screen != screen || s.Geometry.isEmpty())
            continue;
        mWindow.SetLeft(s.Geometry.left() + (s.Geometry.width() - mWindow.Width()) / 2);
        mWindow.SetTop(s.Geometry.top() + (s.Geometry.height() - mWindow.Height()) / 2);
        break;
    }
    if (mWindow.windowHandle() != nullptr)
        PutOnTargetScreen();
}

void WindowPlacementVLX::PrepareToShow()
{
    if (!mKeptInside) {
        mKeptInside = true;
        FrameExtentsVLX::OnChanged(&mWindow, [this](QWidget* window) {
            if (window == &mWindow)
                FrameReported();
        });
        // Polishing installs the menu bar, which a fixed-size window grows
        // by: its size counts only once the bar is there.
        mWindow.ensurePolished();
        KeepInsideAvailableArea();
    }
    PutOnTargetScreen();
}

void WindowPlacementVLX::PutOnTargetScreen()
{
    // A sheet inside another window has no screen of its own.
    if (!mWindow.isWindow())
        return;
    QScreen* screen = mWindow.TargetScreenVLX();
    if (screen == nullptr)
        return;
    // The native window must exist for its screen to hold: a screen given to
    // a widget that has none yet is lost when Qt creates it.
    mCreateNativeWindow();
    if (QWindow* handle = mWindow.windowHandle(); handle != nullptr && handle->screen() != screen)
        handle->setScreen(screen);
}

int WindowPlacementVLX::TitleBarAllowanceVLX() const
{
    return FrameAllowanceVLX().top();
}

QMargins WindowPlacementVLX::FrameAllowanceVLX() const
{
    if (const std::optional<QMargins> own = WindowMetricsVLX::FrameMargins(&mWindow); own && !own->isNull())
        return *own;
    const QList<WindowVLX*> windows = WindowListVLX::Windows();
    for (const WindowVLX* window : windows) {
        if (window != &mWindow && window->isVisible()) {
            if (const std::optional<QMargins> frame = WindowMetricsVLX::FrameMargins(window); frame && !frame->isNull())
                return *frame;
        }
    }
    if (const std::optional<QMargins> own = WindowMetricsVLX::FrameMargins(&mWindow))
        return *own;
    return QMargins(0, WindowMetricsVLX::DrawsDecorations() ? 32 : 0, 0, 0);
}

void WindowPlacementVLX::FrameReported()
{
    // Placed by a guessed frame, the window fits again by the real one. A
    // window on its way to full screen is left alone: the window manager may
    // report its frame while it still stands as a normal window, and fitting
    // it then would move it to another screen before it goes full screen.
    if (mKeptInside && mWindow.isVisible() && !mWindow.WantsFullScreenVLX())
        KeepInsideAvailableArea();
}

// Makes the window, its whole frame included, lie wholly inside the available area
// of its screen (as far as its minimum size allows): shrunk to fit, moved in
// from the edges, and one that was never placed opens centred in it, below
// other windows of its kind.
void WindowPlacementVLX::KeepInsideAvailableArea()
{
    WindowVLX& w = mWindow;
    if (!w.isWindow() || (w.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized)) != 0)
        return;
    const QList<WindowMetricsVLX::ScreenVLX> screens = WindowMetricsVLX::Screens();
    if (screens.isEmpty())
        return;
    qsizetype index = -1;
    if (const QScreen* target = w.TargetScreenVLX()) {
        for (qsizetype i = 0; i < screens.size() && index < 0; ++i) {
            if (screens.at(i).Screen == target)
                index = i;
        }
    }
    const bool placed = w.testAttribute(Qt::WA_Moved);
    if (index < 0 && placed)
        index = w.ScreenIndexVLX();
    const QRect area = screens.at(index >= 0 && index < screens.size() ? index : 0).Available;
    if (area.isEmpty())
        return;
    // The size with the menu bar and toolbars that the layout adds on showing.
    if (w.layout() != nullptr)
        w.layout()->activate();
    const QMargins frame = FrameAllowanceVLX();
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    const bool resizeable = w.ResizeableVLX();
    if (w.Width() > room.width() || w.Height() > room.height()) {
        // A window of fixed size, or one whose content asks for more than the
        // screen has, keeps its content at that size and scrolls it.
        const QSize design(w.Width(), w.Height());
        const bool fixed = !resizeable || w.minimumSize() == w.maximumSize();
        if (fixed && ScrolledContentVLX::ScrollerOf(w) == nullptr) {
            ScrolledContentVLX::ScrollContent(w);
            w.setFixedSize(ScrolledContentVLX::FittedSize(w, design, room));
        } else if (fixed) {
            w.setFixedSize(design.boundedTo(room));
        } else {
            const QSize least = w.minimumSizeHint().expandedTo(w.minimumSize());
            QSize fitted = design.boundedTo(room);
            if (least.width() > room.width() || least.height() > room.height()) {
                ScrolledContentVLX::ScrollContent(w);
                if (w.layout() != nullptr)
                    w.layout()->activate();
                fitted = ScrolledContentVLX::FittedSize(w, design, room);
            }
            w.setMinimumSize(w.minimumSize().boundedTo(fitted));
            w.resize(fitted);
        }
    }

    int left = w.Left();
    int top = w.Top();
    if (!placed) {
        left = area.left() + frame.left() + (room.width() - w.Width()) / 2;
        top = area.top() + frame.top() + (room.height() - w.Height()) / 3;
        // Below the last window of its kind that opened there, as documents stack.
        const QList<WindowVLX*> windows = WindowListVLX::Windows();
        bool moved = true;
        for (int step = 0; moved && step < 20; ++step) {
            moved = false;
            for (const WindowVLX* window : windows) {
                if (window != &w && window->isVisible() && window->metaObject() == w.metaObject()
                    && window->Left() == left && window->Top() == top) {
                    left += 22;
                    top += 22;
                    moved = true;
                }
            }
        }
    }
    const int leftmost = area.left() + frame.left();
    const int topmost = area.top() + frame.top();
    left = std::clamp(left, leftmost, std::max(leftmost, area.right() + 1 - frame.right() - w.Width()));
    top = std::clamp(top, topmost, std::max(topmost, area.bottom() + 1 - frame.bottom() - w.Height()));
    if (!placed || left != w.Left() || top != w.Top())
        w.setGeometry(left, top, w.Width(), w.Height());
}

void WindowPlacementVLX::FitFixedSizeToMenuBar()
{
    const QWidget* bar = mWindow.menuWidget();
    const int allowance = bar != nullptr && !bar->isHidden() ? bar->sizeHint().height() : 0;
    if (allowance == mMenuBarAllowance)
        return;
    const int content = mWindow.height() - mMenuBarAllowance;
    mMenuBarAllowance = allowance;
    if (!mWindow.ResizeableVLX()) {
        mWindow.setFixedHeight(content + allowance);
        // A window already fitted to its screen stays inside it.
        if (mKeptInside)
            KeepInsideAvailableArea();
    }
}

void WindowPlacementVLX::LeaveOwnersFullScreen()
{
    QWidget* owner = mWindow.parentWidget() != nullptr ? mWindow.parentWidget()->window() : nullptr;
    if (mFullScreenOwner || owner == nullptr || !owner->isFullScreen()
        || !(WindowMetricsVLX::CompositorPlacesWindows() || WindowMetricsVLX::RunsOnXWayland()))
        return;
    mFullScreenOwner = owner;
    const Qt::WindowStates windowed = owner->windowState() & ~Qt::WindowFullScreen;
    auto* ownerWindow = qobject_cast<WindowVLX*>(owner);
    if (ownerWindow == nullptr || !WindowMetricsVLX::RunsOnXWayland()) {
        owner->setWindowState(windowed);
        return;
    }
    // Weston's XWayland window manager keeps a window that leaves full screen
    // above every other window; mapped anew, it is an ordinary window. The
    // compositor stacks windows in the order their first frames reach it,
    // which may not be the order they were mapped in: once the owner is back,
    // this window is mapped again, after it.
    ownerWindow->MapAnewInStateVLX(windowed);
    if (QWindow* handle = owner->windowHandle())
        ExposedAgainWatch::Start(*handle, mWindow, [this] { MapAnew(); });
}

void WindowPlacementVLX::MapAnewInState(Qt::WindowStates state)
{
    mRemapping = true;
    mWindow.hide();
    mWindow.setWindowState(state);
    mWindow.show();
    mRemapping = false;
}

bool WindowPlacementVLX::IsRemapping() const
{
    return mRemapping;
}

void WindowPlacementVLX::MapAnew()
{
    if (!mWindow.isVisible() || mWindow.bClosedForSure || !mFullScreenOwner)
        return;
    MapAnewInState(mWindow.windowState());
    mWindow.raise();
    mWindow.activateWindow();
}

void WindowPlacementVLX::RestoreOwnersFullScreen()
{
    const QPointer<QWidget> owner = std::exchange(mFullScreenOwner, nullptr);
    if (!owner || !owner->isVisible())
        return;
    // Back on its own output, wherever the compositor put the window meanwhile.
    if (auto* window = qobject_cast<WindowVLX*>(owner.data()))
        window->PutOnTargetScreen();
    owner->setWindowState(owner->windowState() | Qt::WindowFullScreen);
}
