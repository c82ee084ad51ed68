#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QPainter;
class QWidget;

// Helpers shared by the drawn controls: the named system fonts, the window's
// whole-number backing scale, the tick clock and the selection colours the
// system gives (or stand-ins where it gives none).
namespace DrawnControlSupport {

// "System" (or empty) and "SmallSystem" are the two standard control fonts;
// any other name is that family. Size 0 keeps the font's
// standard size.
QFont ControlFont(const QString& name, qint32 size);

// The backing scale factor of the widget's window (1.25, 2.5 and so on are
// kept as they are), 1 when there is no window to ask.
double BackingScale(const QWidget* widget);

// Sixtieths of a second of the program's monotonic clock (fakeable in tests).
double Ticks();

// The selection fill of a focused list, and of one without the focus.
QColor DarkHighlightColor(const QWidget* widget);
QColor InactiveHighlightColor(const QWidget* widget);
// The grey of bevels and count boxes.
QColor DarkBevelColor(const QWidget* widget);

} // namespace DrawnControlSupport
