#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QSize>

// The monitors as a Wayland compositor tells its clients (wl_output): where
// each stands on the desktop and its own pixels in its current mode. An X11
// client of the compositor (XWayland) sees a scaled monitor only at its
// scaled size; the compositor still knows its real pixels.
namespace CompositorMonitorsVLX {

struct MonitorVLX
{
    QPoint Position; // as the compositor places it, the X screen's coordinates under XWayland
    QSize Pixels; // of its current mode, turned with the monitor
    friend bool operator==(const MonitorVLX&, const MonitorVLX&) = default;
};

// Asks the compositor of the session ($WAYLAND_DISPLAY) over a connection
// of its own, waiting at most a second; empty without a compositor or an
// answer.
QList<MonitorVLX> Query();

} // namespace CompositorMonitorsVLX
