/*
 * Gets the X server connection through Qt's native interface; it is null without a GUI
 * application, off the "xcb" platform, or without the interface.
 */
#include "ui/windows/X11ConnectionVLX.h"

#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace X11ConnectionVLX {

xcb_connection_t* Connection()
{
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace X11ConnectionVLX
