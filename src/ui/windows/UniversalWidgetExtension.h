#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QLabel;
class QMenu;
class QObject;
class QPainter;
class QWidget;

// Extension functions on menus, labels, windows and painters, beside the text
// and number ones of the core library's UniversalExtension.
class PictureVLX;
class QAction;

namespace UniversalExtension {

// Appends a disabled separator item (text "-").
void AddSeparatorVLX(QMenu* menu);

// Appends an item with the given settings and returns it (null without a
// menu). The icon shows its 1x picture; the tag is the action's data, the
// name its object name and the auto-enable flag its "AutoEnable" property.
QAction* AppendVLX(QMenu* menu, const QString& text, const QVariant& tag, bool enabled, const PictureVLX* icon,
    bool checked, const QString& name, bool autoEnable);

// The height the label's text needs when wrapped within the label's width in
// the label's font; the label is not changed.
int GetBestHeightVLX(const QLabel* label);

// Device pixels per point of the screen that shows the widget's window; 1.0
// for no widget.
double BackingScaleFactorVLX(const QWidget* widget);

// One horizontal line per row from firstRow to lastRow at top + row, blended
// in HSV from the first colour (row 0) to the second (lastRow). A right edge of
// -1 means the painter's width.
void PaintGradientVLX(
    QPainter& g, int firstRow, int lastRow, int top, const QColor& first, const QColor& second, int left, int right);

// True when the object's class or one of its base classes has the name,
// compared without regard to case.
bool ControlClassMatchesVLX(const QObject* control, const QString& className);

// The two standard fonts of controls: the application font ("System") and a
// smaller one ("SmallSystem").
QFont SystemFontVLX();
QFont SmallSystemFontVLX();
bool IsSystemFontVLX(const QFont& font);
bool IsSmallSystemFontVLX(const QFont& font);

} // namespace UniversalExtension
