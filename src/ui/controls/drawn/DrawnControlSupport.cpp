#include "ui/controls/drawn/DrawnControlSupport.h"

#include "core/MicrosecondClock.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

namespace DrawnControlSupport {

QFont ControlFont(const QString& name, qint32 size)
{
    QFont font = QApplication::font();
    const qreal standard = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0) {
        font.setPointSizeF(std::max(7.0, standard - 2.0));
    } else if (!name.isEmpty() && name.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0) {
        font.setFamilies({name});
    }
    if (size > 0) {
        font.setPointSizeF(size);
    }
    return font;
}

qint32 BackingScale(const QWidget* widget)
{
    if (widget == nullptr) {
        return 1;
    }
    return std::max(1, static_cast<qint32>(std::lround(widget->devicePixelRatioF())));
}

double Ticks()
{
    return MicrosecondClock::Microseconds() * 60.0 / 1'000'000.0;
}

void PaintGradientVLX(QPainter& g, qint32 firstRow, qint32 lastRow, qint32 top, const QColor& colour1,
                      const QColor& colour2, qint32 left, qint32 right, qint32 surfaceWidth)
{
    if (right == -1) {
        right = surfaceWidth;
    }
    const QColor a = colour1.toHsv();
    const QColor b = colour2.toHsv();
    // A hue of -1 (grey) blends as 0, so a grey end takes the other's hue only by weight.
    const auto hue = [](const QColor& c) { return std::max(0.0f, c.hsvHueF()); };
    for (qint32 r = firstRow; r <= lastRow; ++r) {
        const float f = lastRow == 0 ? 0.0f : static_cast<float>(r) / static_cast<float>(lastRow);
        const QColor colour = QColor::fromHsvF(std::clamp(hue(b) * f + hue(a) * (1 - f), 0.0f, 1.0f),
                                               b.hsvSaturationF() * f + a.hsvSaturationF() * (1 - f),
                                               b.valueF() * f + a.valueF() * (1 - f));
        g.setPen(colour.toRgb());
        g.drawLine(left, top + r, right, top + r);
    }
}

QColor DarkHighlightColor(const QWidget* widget)
{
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

QString CountText(qint32 value)
{
    QString digits = QString::number(std::abs(static_cast<qint64>(value)));
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) {
        digits.insert(i, QLatin1Char(','));
    }
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace DrawnControlSupport
