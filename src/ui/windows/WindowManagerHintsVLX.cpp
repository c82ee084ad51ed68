/*
 * ForWindow turns the wanted boxes into Motif function and decoration bits. Apply interns the
 * _MOTIF_WM_HINTS atom and writes the five 32-bit values on the window's X11 window.
 */
#include "ui/windows/WindowManagerHintsVLX.h"

#include "ui/windows/X11ConnectionVLX.h"

#include <QtGui/QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace WindowManagerHintsVLX {

MotifHints ForWindow(bool closeBox, bool minimizeBox, bool maximizeBox, bool resizeable)
{
    MotifHints hints;
    hints.Flags = kFlagFunctions | kFlagDecorations;
    // Every window can be moved and has a border and title.
    hints.Functions = kFunctionMove;
    hints.Decorations = kDecorBorder | kDecorTitle;
    if (resizeable) {
        hints.Functions |= kFunctionResize;
        hints.Decorations |= kDecorResizeHandle;
    }
    if (closeBox) {
        hints.Functions |= kFunctionClose;
        hints.Decorations |= kDecorMenu;
    }
    if (minimizeBox) {
        hints.Functions |= kFunctionMinimize;
        hints.Decorations |= kDecorMinimize;
    }
    // Maximize only comes with resizing. For example, ForWindow(true, false, true, false) gives
    // functions move plus close (36), decorations border, title and menu (26), and flags 3.
    if (maximizeBox && resizeable) {
        hints.Functions |= kFunctionMaximize;
        hints.Decorations |= kDecorMaximize;
    }
    return hints;
}

void Apply(QWindow* window, const MotifHints& hints)
{
    xcb_connection_t* connection = X11ConnectionVLX::Connection();
    // Nothing is written without an xcb connection, a window or its platform window.
    if (window == nullptr || window->handle() == nullptr || connection == nullptr)
        return;
    static const char kName[] = "_MOTIF_WM_HINTS";
    // A blocking round trip to the X server; xcb replies are released with free().
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(kName)), kName), nullptr);
    if (reply == nullptr)
        return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    // The property's layout: flags, functions, decorations, input mode, status.
    const quint32 values[5] = {
        hints.Flags, hints.Functions, hints.Decorations, static_cast<quint32>(hints.InputMode), hints.Status};
    // Replaces any earlier hints. The property's type is the atom itself, with five items of 32
    // bits.
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom, atom, 32, 5, values);
    // Flushed so the request reaches the server now rather than with later traffic.
    xcb_flush(connection);
}

} // namespace WindowManagerHintsVLX
