/*
 * Opens a Wayland connection of its own, binds each wl_output the registry announces, and lets
 * listener callbacks write each output's position, current mode and rotation into an Output
 * record. Two bounded round trips are needed: the first delivers the registry's globals, which
 * binds the outputs, and the second delivers those outputs' geometry and mode events. Monitors are
 * reported only if both trips are answered before the shared deadline, and then only outputs with
 * a valid current mode. The proxies, the registry and the connection are released in every case
 * after connecting.
 */
#include "ui/windows/CompositorMonitorsVLX.h"

#include <QtCore/QLoggingCategory>

#include <wayland-client.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcCompositorMonitors, "cantrelo.ui.monitors")

constexpr std::chrono::milliseconds kAnswerLimit{1000};

// Filled by the listener callbacks. Proxy is destroyed by Query.
struct Output
{
    wl_output* Proxy = nullptr;
    QPoint Position;
    QSize Mode;
    bool Turned = false;
};

struct Outputs
{
    // unique_ptr keeps each Output at a fixed address while the vector grows, since that address
    // is the listener's data pointer.
    std::vector<std::unique_ptr<Output>> List;
};

void OutputGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*, const char*,
    int32_t transform)
{
    auto* output = static_cast<Output*>(data);
    output->Position = QPoint(x, y);
    output->Turned = (transform & 1) != 0; // 90 and 270 degrees, flipped or not
}

void OutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    // Other advertised modes are ignored, so Mode holds the current one or stays invalid.
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0)
        static_cast<Output*>(data)->Mode = QSize(width, height);
}

// The listener table needs a function in every slot, so that libwayland never dispatches an event
// to a null pointer.
void OutputDone(void*, wl_output*)
{
}
void OutputScale(void*, wl_output*, int32_t)
{
}
void OutputName(void*, wl_output*, const char*)
{
}
void OutputDescription(void*, wl_output*, const char*)
{
}

const wl_output_listener kOutputListener = {
    OutputGeometry, OutputMode, OutputDone, OutputScale, OutputName, OutputDescription};

void RegistryGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    // Every global other than wl_output is ignored.
    if (std::strcmp(interface, wl_output_interface.name) != 0)
        return;
    auto output = std::make_unique<Output>();
    // Version 2 has all this needs: geometry, the modes and done.
    output->Proxy =
        static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, std::min<uint32_t>(version, 2)));
    if (output->Proxy == nullptr)
        return;
    wl_output_add_listener(output->Proxy, &kOutputListener, output.get());
    static_cast<Outputs*>(data)->List.push_back(std::move(output));
}

void RegistryGlobalRemove(void*, wl_registry*, uint32_t)
{
}

const wl_registry_listener kRegistryListener = {RegistryGlobal, RegistryGlobalRemove};

void SyncDone(void* data, wl_callback*, uint32_t)
{
    *static_cast<bool*>(data) = true;
}

const wl_callback_listener kSyncListener = {SyncDone};

// A round trip that gives up at the deadline, so an unanswering compositor
// never holds the program.
bool RoundTrip(wl_display* display, std::chrono::steady_clock::time_point deadline)
{
    // Sends a sync request and reads events until its callback fires. It follows libwayland's
    // prepare_read protocol: when prepare_read fails, events are already queued and are dispatched
    // first. Otherwise it flushes, polls with the time left, and reads and dispatches. An expired
    // deadline, a poll timeout or a poll error cancels the read and fails.
    bool done = false;
    wl_callback* callback = wl_display_sync(display);
    if (callback == nullptr)
        return false;
    wl_callback_add_listener(callback, &kSyncListener, &done);
    bool ok = true;
    while (ok && !done) {
        if (wl_display_prepare_read(display) != 0) {
            ok = wl_display_dispatch_pending(display) >= 0;
            continue;
        }
        wl_display_flush(display);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            ok = false;
            break;
        }
        ok = wl_display_read_events(display) >= 0 && wl_display_dispatch_pending(display) >= 0;
    }
    wl_callback_destroy(callback);
    return ok && done;
}

} // namespace

namespace CompositorMonitorsVLX {

QList<MonitorVLX> Query()
{
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return {};
    Outputs outputs;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &outputs);
    // The first trip lists the outputs, the second brings their state.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
    // Both trips share one deadline, so together they take at most kAnswerLimit. The second trip
    // runs only if the first succeeds.
    const bool answered = RoundTrip(display, deadline) && RoundTrip(display, deadline);
    QList<MonitorVLX> monitors;
    for (const std::unique_ptr<Output>& output : outputs.List) {
        if (answered && output->Mode.isValid())
            monitors.append({output->Position, output->Turned ? output->Mode.transposed() : output->Mode});
        // Each bound proxy is destroyed, even when the trips were not answered.
        wl_output_destroy(output->Proxy);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered)
        qCWarning(lcCompositorMonitors) << "the Wayland compositor did not tell its monitors in time";
    return monitors;
}

} // namespace CompositorMonitorsVLX
