#pragma once

#include <QtCore/QEvent>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// The moments the X server received the pixels of a window: an X DAMAGE
// report for each drawing into a watched window, read on a connection and a
// thread of their own, so a time waits for neither the program's event loop
// nor its connection. Only under an X server (QT_QPA_PLATFORM=xcb).
namespace BenchFrames {

using Clock = std::chrono::steady_clock;

struct Frame
{
    Clock::time_point at;
    xcb_window_t window = 0;
    // The window's size when it was drawn into.
    QSize windowSize;
};

class XFrameWatch
{
public:
    // Null, with the reason, without an X server or its DAMAGE extension.
    static std::unique_ptr<XFrameWatch> Open(QString& reason)
    {
        if (qgetenv("QT_QPA_PLATFORM") != "xcb") {
            reason = QStringLiteral("run under an X server: QT_QPA_PLATFORM=xcb and DISPLAY");
            return nullptr;
        }
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) != 0) {
            xcb_disconnect(connection);
            reason = QStringLiteral("no X server at DISPLAY");
            return nullptr;
        }
        const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
        xcb_damage_query_version_reply_t* version = extension != nullptr && extension->present
            ? xcb_damage_query_version_reply(connection,
                xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr)
            : nullptr;
        if (version == nullptr) {
            xcb_disconnect(connection);
            reason = QStringLiteral("the X server has no DAMAGE extension");
            return nullptr;
        }
        std::free(version);
        return std::unique_ptr<XFrameWatch>(new XFrameWatch(connection, extension->first_event));
    }

    ~XFrameWatch()
    {
        // A message to the watch's own window ends its thread.
        xcb_client_message_event_t stop{};
        stop.response_type = XCB_CLIENT_MESSAGE;
        stop.format = 32;
        stop.window = mOwnWindow;
        stop.type = XCB_ATOM_NONE;
        xcb_send_event(mConnection, 0, mOwnWindow, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&stop));
        xcb_flush(mConnection);
        mReader.join();
        xcb_disconnect(mConnection);
    }
    XFrameWatch(const XFrameWatch&) = delete;
    XFrameWatch& operator=(const XFrameWatch&) = delete;

    // Watches a top-level window from now on; its native window is made if it
    // has none yet. Call before the window is first drawn (at its Show event):
    // on return the X server reports every drawing into it.
    void Watch(QWidget* window)
    {
        const auto id = static_cast<xcb_window_t>(window->winId());
        // The program's own requests (the window's creation) are carried out
        // before the report is asked for on this connection.
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            std::free(xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
        const xcb_damage_damage_t damage = xcb_generate_id(mConnection);
        xcb_damage_create(mConnection, damage, id, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        std::free(xcb_get_input_focus_reply(mConnection, xcb_get_input_focus(mConnection), nullptr));
    }

    // Called on the watch's own thread with each frame as it is reported; it
    // must not call the watch.
    void SetListener(std::function<void(const Frame&)> listener)
    {
        const QMutexLocker lock(&mMutex);
        mListener = std::move(listener);
    }

    // The first drawing into the window (any with 0) while it was at least
    // minimum large, reported at or after since.
    std::optional<Clock::time_point> FirstFrame(xcb_window_t window, QSize minimum, Clock::time_point since) const
    {
        const QMutexLocker lock(&mMutex);
        for (const Frame& frame : mFrames) {
            if (frame.at >= since && (window == 0 || frame.window == window)
                && frame.windowSize.width() >= minimum.width() && frame.windowSize.height() >= minimum.height())
                return frame.at;
        }
        return std::nullopt;
    }

    void Clear()
    {
        const QMutexLocker lock(&mMutex);
        mFrames.clear();
    }

private:
    XFrameWatch(xcb_connection_t* connection, std::uint8_t firstEvent)
        : mConnection(connection)
        , mDamageNotify(firstEvent + XCB_DAMAGE_NOTIFY)
        , mOwnWindow(xcb_generate_id(connection))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, mOwnWindow, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(connection);
        mReader = std::thread([this] { Read(); });
    }

    void Read()
    {
        while (xcb_generic_event_t* event = xcb_wait_for_event(mConnection)) {
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == mDamageNotify) {
                const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                const Frame frame{
                    Clock::now(), notify->drawable, QSize(notify->geometry.width, notify->geometry.height)};
                const QMutexLocker lock(&mMutex);
                mFrames.append(frame);
                if (mListener)
                    mListener(frame);
            }
            std::free(event);
            if (type == XCB_CLIENT_MESSAGE)
                return;
        }
    }

    xcb_connection_t* mConnection;
    std::uint8_t mDamageNotify;
    xcb_window_t mOwnWindow;
    mutable QMutex mMutex;
    QList<Frame> mFrames;
    std::function<void(const Frame&)> mListener;
    std::thread mReader;
};

// Watches each top-level window that which() takes as it is first shown.
class WatchOnShow final : public QObject
{
public:
    WatchOnShow(XFrameWatch& frames, std::function<bool(const QWidget&)> which)
        : mFrames(frames)
        , mWhich(std::move(which))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && !mWatched.contains(window->winId()) && mWhich(*window)) {
            mWatched.append(window->winId());
            mFrames.Watch(window);
        }
        return false;
    }

private:
    XFrameWatch& mFrames;
    std::function<bool(const QWidget&)> mWhich;
    QList<WId> mWatched;
};

} // namespace BenchFrames
