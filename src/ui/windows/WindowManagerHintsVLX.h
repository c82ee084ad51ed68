#pragma once

#include <QtCore/QtGlobal>

class QWindow;

// The decorations and functions a window asks the X11 window manager for
// (the Motif hints). Qt asks for every function when a titled window has no
// button at all, so window managers show minimise, zoom and close boxes on
// dialogs that have none; WindowVLX writes these hints instead, before the
// window is mapped.
namespace WindowManagerHintsVLX {

struct MotifHints
{
    quint32 Flags = 0;
    quint32 Functions = 0;
    quint32 Decorations = 0;
    qint32 InputMode = 0;
    quint32 Status = 0;

    bool operator==(const MotifHints&) const = default;
};

// Bits of the Motif hints, as window managers read them.
enum : quint32 {
    kFlagFunctions = 1,
    kFlagDecorations = 2,
    kFunctionResize = 2,
    kFunctionMove = 4,
    kFunctionMinimize = 8,
    kFunctionMaximize = 16,
    kFunctionClose = 32,
    kDecorBorder = 2,
    kDecorResizeHandle = 4,
    kDecorTitle = 8,
    kDecorMenu = 16,
    kDecorMinimize = 32,
    kDecorMaximize = 64,
};

// A titled, bordered window that can be moved, with exactly the boxes given.
MotifHints ForWindow(bool closeBox, bool minimizeBox, bool maximizeBox, bool resizeable);

// Writes the hints on the window's native X11 window; does nothing on any
// other platform or without a native window.
void Apply(QWindow* window, const MotifHints& hints);

} // namespace WindowManagerHintsVLX
