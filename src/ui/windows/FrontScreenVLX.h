#pragma once

#include "ui/windows/WindowMetricsVLX.h"

#include <QtCore/QSize>

#include <optional>

class QWidget;

// The screen of the front window, as the windows that open "in front of the
// user" see it: the window that owns the one being placed (even one not shown
// yet), else the frontmost other window shown. Its screen is the one Qt gives
// its native window, while that screen remains; else the one that holds the
// middle of the window; else the primary screen. Screens are read through
// WindowMetricsVLX, so tests fake them.
std::optional<WindowMetricsVLX::ScreenVLX> FrontScreenVLX(const QWidget& window);

// Moves window so that a window of the given size stands in the middle of the
// available area of the front window's screen, and makes that screen the
// window's own for its native window: Wayland ignores the position.
void CentreOnFrontScreenVLX(QWidget& window, const QSize& size);
