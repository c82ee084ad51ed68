#pragma once

#include <QtCore/QSize>

class QMainWindow;
class QScrollArea;

// A window made smaller than its design, to fit a small screen or a large
// display scale, keeps its content at the design's size inside a scroll
// area, as a desktop program does: every control stays whole and can be
// scrolled to, rather than cut off by the window's edge.
namespace ScrolledContentVLX {

// Puts the window's central widget, at its present size, into a scroll area
// that becomes the central widget; does nothing when it already scrolls.
void ScrollContent(QMainWindow& window);

// The window size within room for a window of the design size: each side
// that must be cut leaves room for the scroll bar across it when the other
// side has room to spare.
QSize FittedSize(const QMainWindow& window, const QSize& design, const QSize& room);

// The scroll area that holds the window's content, or null.
QScrollArea* ScrollerOf(const QMainWindow& window);

} // namespace ScrolledContentVLX
