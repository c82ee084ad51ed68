#pragma once

#include <QtCore/QMargins>

#include <functional>
#include <optional>

class QObject;
class QWidget;

// The frame an X11 window manager draws around a window, as it reports it
// (_NET_FRAME_EXTENTS, in the window's own logical pixels). A window manager
// sets it when it takes a window on, which is after the window has been
// mapped at a place and size chosen without it; a client may ask for it
// earlier (_NET_REQUEST_FRAME_EXTENTS), but the answer still comes later
// through the event loop. Whoever placed a window by a guessed frame is told
// when the real one arrives, and fits the window again.
namespace FrameExtentsVLX {

// The frame reported for the top-level widget's native window; nullopt
// while none has been (and on platforms other than X11).
std::optional<QMargins> Reported(const QWidget* window);

// Asks the window manager to report the frame it will give the window, so
// the answer comes as soon as it can; does nothing off X11 or without a
// native window.
void Request(QWidget* window);

// Runs slot, while context lives, with every top-level widget whose
// reported frame changes. It runs from the event loop, never inside the
// window system's event handling.
void OnChanged(const QObject* context, std::function<void(QWidget*)> slot);

// Tests: the frame reported for window from now on (nullopt: none), and its
// announcement, as the window manager's report would make it.
void SetReportedForTesting(QWidget* window, std::optional<QMargins> frame);

} // namespace FrameExtentsVLX
