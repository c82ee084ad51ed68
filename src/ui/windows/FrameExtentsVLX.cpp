/*
 * Reads the frame that an X11 window manager reports around a top-level widget, asks for it early,
 * and tells registered watchers when it changes. Reported first looks in the frames injected for
 * tests. It then reads the property over the XCB connection and turns device pixels into logical
 * ones. Request and OnChanged install a single native event filter, and Request also sends the
 * frame request to the root window. When the filter sees the frame property change, it queues a
 * call to Announce, which calls each watcher whose context still lives. Watchers and injected
 * frames live in function-local static lists that all callers share.
 */
#include "ui/windows/FrameExtentsVLX.h"

#include "ui/windows/X11ConnectionVLX.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Interning failures and missing atoms both come out as this value.
constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;

struct Watcher
{
    // Becomes null when the context is destroyed; Announce then drops the watcher.
    QPointer<const QObject> Context;
    std::function<void(QWidget*)> Slot;
};

QList<Watcher>& Watchers()
{
    static QList<Watcher> watchers;
    return watchers;
}

struct InjectedFrame
{
    // Entries whose widget has been destroyed read as null and are pruned before each lookup.
    QPointer<const QWidget> Window;
    QMargins Frame;
};

QList<InjectedFrame>& Injected()
{
    static QList<InjectedFrame> frames;
    return frames;
}

void Announce(QWidget* window)
{
    Watchers().removeIf([](const Watcher& watcher) { return !watcher.Context; });
    // A slot may add watchers, or close a window whose watcher goes.
    const QList<Watcher> watchers = Watchers();
    for (const Watcher& watcher : watchers) {
        // A context destroyed by an earlier slot in this same pass is skipped.
        if (watcher.Context)
            watcher.Slot(window);
    }
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    // XCB allocates the reply with malloc, hence std::free; a failed request gives a null reply
    // and so kNoAtom. Passing 0 as only_if_exists creates the atom when the server lacks it.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : kNoAtom;
}

xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection)
{
    // Interned on the first call only; the connection passed to later calls is not used.
    static const xcb_atom_t atom = InternAtom(connection, "_NET_FRAME_EXTENTS");
    return atom;
}

// Tells the watchers, once Qt has handled it too, of each change of a
// window's _NET_FRAME_EXTENTS.
class FrameExtentsWatch : public QAbstractNativeEventFilter
{
public:
    explicit FrameExtentsWatch(xcb_atom_t atom)
        : mAtom(atom)
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Only XCB events are examined; any other event type passes through.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks an event sent by another client; masking it lets such
        // events count too.
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->atom != mAtom)
            return false;
        const WId id = notify->window;
        // The zero timer lets Qt finish handling the event before any slot runs. Only the id is
        // captured, so a widget destroyed in the meantime is simply not found.
        QTimer::singleShot(0, qApp, [id] {
            if (QWidget* window = QWidget::find(id); window != nullptr && window->isWindow())
                Announce(window);
        });
        // The event is never consumed; Qt always handles it as well.
        return false;
    }

private:
    xcb_atom_t mAtom;
};

void WatchFrameExtents(xcb_connection_t* connection)
{
    // One filter serves the whole process; the flag keeps repeated calls from Request and
    // OnChanged from installing it twice.
    static FrameExtentsWatch watch(FrameExtentsAtom(connection));
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    qGuiApp->installNativeEventFilter(&watch);
}

// The native window of a top-level widget that has one.
QWindow* NativeWindow(const QWidget* window)
{
    // Without a platform window there is no X window id to query.
    if (window == nullptr || !window->isWindow() || window->windowHandle() == nullptr
        || window->windowHandle()->handle() == nullptr)
        return nullptr;
    return window->windowHandle();
}

} // namespace

namespace FrameExtentsVLX {

std::optional<QMargins> Reported(const QWidget* window)
{
    Injected().removeIf([](const InjectedFrame& injected) { return !injected.Window; });
    for (const InjectedFrame& injected : Injected()) {
        if (injected.Window == window)
            return injected.Frame;
    }
    xcb_connection_t* connection = X11ConnectionVLX::Connection();
    const QWindow* native = NativeWindow(window);
    if (connection == nullptr || native == nullptr)
        return std::nullopt;
    const xcb_atom_t atom = FrameExtentsAtom(connection);
    if (atom == kNoAtom)
        return std::nullopt;
    // Asks for at most four 32-bit CARDINAL values and leaves the property in place.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, static_cast<xcb_window_t>(native->winId()), atom, XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    // Anything but exactly four 32-bit cardinals (16 bytes) counts as no report.
    if (reply == nullptr || reply->type != XCB_ATOM_CARDINAL || reply->format != 32
        || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto* value = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // Left, right, top, bottom in device pixels; a part of a logical pixel
    // still covers the window.
    const qreal scale = native->devicePixelRatio() > 0 ? native->devicePixelRatio() : 1.0;
    // At a scale of 2, a side of 3 device pixels gives ceil(1.5) = 2 logical pixels.
    const auto logical = [scale](quint32 device) { return static_cast<int>(std::ceil(qreal(device) / scale)); };
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom, hence the indices 0, 2, 1, 3.
    return QMargins(logical(value[0]), logical(value[2]), logical(value[1]), logical(value[3]));
}

void Request(QWidget* window)
{
    xcb_connection_t* connection = X11ConnectionVLX::Connection();
    const QWindow* native = NativeWindow(window);
    if (connection == nullptr || native == nullptr)
        return;
    // The filter is installed before the request is sent, so the property change that answers it
    // is not missed.
    WatchFrameExtents(connection);
    static const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (request == kNoAtom || screen == nullptr)
        return;
    // The zeroed body carries no data; the window and type alone make the request.
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(native->winId());
    message.type = request;
    // Sent to the first screen's root window with the substructure masks, which is where window
    // managers listen for client messages.
    xcb_send_event(connection, 0, screen->root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
    // Flushed so that the request leaves at once rather than at Qt's next flush.
    xcb_flush(connection);
}

void OnChanged(const QObject* context, std::function<void(QWidget*)> slot)
{
    if (xcb_connection_t* connection = X11ConnectionVLX::Connection())
        WatchFrameExtents(connection);
    // Watchers are stored even off X11, where only SetReportedForTesting announces changes.
    Watchers().append({context, std::move(slot)});
}

void SetReportedForTesting(QWidget* window, std::optional<QMargins> frame)
{
    // Any earlier injection for this window is replaced, and entries for destroyed widgets are
    // pruned.
    Injected().removeIf(
        [window](const InjectedFrame& injected) { return !injected.Window || injected.Window == window; });
    if (frame)
        Injected().append({window, *frame});
    // The change is announced even when the frame is cleared, just as a real report would be.
    if (window != nullptr)
        Announce(window);
}

} // namespace FrameExtentsVLX
