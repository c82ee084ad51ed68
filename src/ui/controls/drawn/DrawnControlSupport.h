#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QPainter;
class QWidget;

// Helpers shared by the drawn controls: the named system fonts, the window's
// whole-number backing scale, the tick clock, the row-by-row gradient and
// the selection colours the system gives (or stand-ins where it gives none).
namespace DrawnControlSupport {

// "System" (or empty) is the application font, "SmallSystem" the same two
// points smaller; any other name is that family. Size 0 keeps the font's
// standard size.
QFont ControlFont(const QString& name, qint32 size);

// The backing scale factor of the widget's window as a whole number, 1 when
// there is no window to ask.
qint32 BackingScale(const QWidget* widget);

// Sixtieths of a second of the program's monotonic clock (fakeable in tests).
double Ticks();

// For every row r from firstRow to lastRow, a line from left to right at
// top + r in the colour whose hue, saturation and value are r / lastRow of
// colour2's and the rest of colour1's; right -1 means the surface width. A
// gradient whose lastRow is 0 paints colour1.
void PaintGradientVLX(QPainter& g, qint32 firstRow, qint32 lastRow, qint32 top, const QColor& colour1,
                      const QColor& colour2, qint32 left, qint32 right, qint32 surfaceWidth);

// The selection fill of a focused list, and of one without the focus.
QColor DarkHighlightColor(const QWidget* widget);
QColor InactiveHighlightColor(const QWidget* widget);
// The grey of bevels and count boxes.
QColor DarkBevelColor(const QWidget* widget);

// The number with thousands separators, as the count boxes show it.
QString CountText(qint32 value);

} // namespace DrawnControlSupport
