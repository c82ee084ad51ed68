/*
 * Shared helpers for the drawn controls: the fonts behind named control fonts, a backing scale of
 * at least 1, a 60-per-second tick count from the microsecond clock, and highlight and bevel
 * colours taken from the widget's palette or the application's.
 */
#include "ui/controls/drawn/DrawnControlSupport.h"

#include "platform/MicrosecondClock.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace DrawnControlSupport {

QFont ControlFont(const QString& name, qint32 size)
{
    QFont font = UniversalExtension::SystemFontVLX();
    // Matching ignores case. "smallsystem" gives the small system font, and an empty name or
    // "System" keeps the system font. Any other name becomes the font's family.
    if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0) {
        font = UniversalExtension::SmallSystemFontVLX();
    } else if (!name.isEmpty() && name.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0) {
        font.setFamilies({name});
    }
    // A size of 0 or less keeps the base font's size.
    if (size > 0) {
        font.setPointSizeF(size);
    }
    return font;
}

double BackingScale(const QWidget* widget)
{
    // Scales below 1 are raised to 1.
    return std::max(1.0, UniversalExtension::BackingScaleFactorVLX(widget));
}

double Ticks()
{
    // For example, 1,500,000 µs gives 90 ticks.
    return MicrosecondClock::Microseconds() * 60.0 / 1'000'000.0;
}

QColor DarkHighlightColor(const QWidget* widget)
{
    // A null widget falls back to the application palette.
    const QPalette palette = widget ? widget->palette() : QApplication::palette();
    return palette.color(QPalette::Active, QPalette::Highlight);
}

QColor InactiveHighlightColor(const QWidget* widget)
{
    const QPalette palette = widget ? widget->palette() : QApplication::palette();
    const QColor inactive = palette.color(QPalette::Inactive, QPalette::Highlight);
    // Many themes give no separate unfocused selection colour: use a light grey then.
    if (inactive == palette.color(QPalette::Active, QPalette::Highlight)) {
        return QColor(0xD4, 0xD4, 0xD4);
    }
    return inactive;
}

QColor DarkBevelColor(const QWidget* widget)
{
    const QPalette palette = widget ? widget->palette() : QApplication::palette();
    return palette.color(QPalette::Active, QPalette::Dark);
}

} // namespace DrawnControlSupport
