/*
 * Free helpers in UniversalExtension: building menu items, measuring a label's wrapped height, the
 * window's pixel ratio, HSV gradient lines, class-name matching along the meta-object chain, and
 * the two standard fonts. Each helper answers a neutral value (nothing, null, 0, 1.0 or false)
 * when given a null object.
 */
#include "ui/windows/UniversalWidgetExtension.h"

#include "core/PictureVLX.h"

#include <QtCore/QMetaObject>
#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <cmath>
#include <limits>

namespace {

// Hue of a grey is undefined in Qt (-1); it blends as 0.
double HueOf(const QColor& color)
{
    return std::max(0.0, double(color.hsvHueF()));
}

} // namespace

namespace UniversalExtension {

void AddSeparatorVLX(QMenu* menu)
{
    if (menu == nullptr)
        return;
    QAction* item = menu->addSeparator();
    item->setText(QStringLiteral("-"));
    item->setEnabled(false);
}

QAction* AppendVLX(QMenu* menu, const QString& text, const QVariant& tag, bool enabled, const PictureVLX* icon,
    bool checked, const QString& name, bool autoEnable)
{
    if (menu == nullptr)
        return nullptr;
    auto* item = new QAction(menu);
    if (icon != nullptr && !icon->Pic.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(icon->Pic)));
    item->setText(text);
    item->setData(tag);
    item->setEnabled(enabled);
    // Checkable and checked share one flag, so an item made unchecked cannot be toggled on.
    item->setCheckable(checked);
    item->setChecked(checked);
    item->setObjectName(name);
    // Stored as a dynamic property for code that reads "AutoEnable" back from the action.
    item->setProperty("AutoEnable", autoEnable);
    menu->addAction(item);
    return item;
}

int GetBestHeightVLX(const QLabel* label)
{
    if (label == nullptr)
        return 0;
    if (label->text().isEmpty())
        return 0;
    const QFontMetrics metrics(label->font());
    // The text wraps inside the label minus its margin on both sides. For example, width 100 with
    // margin 4 gives 92; a width of at least 1 keeps a zero-width label measurable.
    const int width = std::max(1, label->width() - 2 * label->margin());
    // Near-unlimited height, so only the width decides where lines break.
    const QRect bounds(0, 0, width, std::numeric_limits<int>::max() / 4);
    const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    // The top and bottom margins are added back to the text's height.
    return metrics.boundingRect(bounds, flags, label->text()).height() + 2 * label->margin();
}

double BackingScaleFactorVLX(const QWidget* widget)
{
    if (widget == nullptr)
        return 1.0;
    const double ratio = widget->window()->devicePixelRatioF();
    return ratio > 0 ? ratio : 1.0;
}

void PaintGradientVLX(
    QPainter& g, int firstRow, int lastRow, int top, const QColor& first, const QColor& second, int left, int right)
{
    // -1 stretches the lines to the paint device's full width; with no device it stays -1.
    if (right == -1 && g.device() != nullptr)
        right = g.device()->width();
    const QPen oldPen = g.pen();
    for (int r = firstRow; r <= lastRow; ++r) {
        // A gradient of one row (lastRow 0) is its first colour.
        double w2 = 0.0;
        double w1 = 1.0;
        // The weights run from w1 = 1 at row 0 to w2 = 1 at lastRow. For example, with lastRow 4
        // and row 1, w2 = 0.25 and w1 = 0.75. They depend on the row, not on firstRow, so a start
        // after row 0 begins part-way through the blend.
        if (lastRow != 0) {
            w2 = double(r) / double(lastRow);
            w1 = double(lastRow - r) / double(lastRow);
        }
        const double h = w2 * HueOf(second) + w1 * HueOf(first);
        const double s = w2 * second.hsvSaturationF() + w1 * first.hsvSaturationF();
        const double v = w2 * second.valueF() + w1 * first.valueF();
        // Each channel is clamped to 0..1 before it is built, which fromHsvF requires.
        g.setPen(QColor::fromHsvF(
            float(std::clamp(h, 0.0, 1.0)), float(std::clamp(s, 0.0, 1.0)), float(std::clamp(v, 0.0, 1.0))));
        g.drawLine(left, top + r, right, top + r);
    }
    // The caller's pen is restored after the gradient is drawn.
    g.setPen(oldPen);
}

bool ControlClassMatchesVLX(const QObject* control, const QString& className)
{
    if (control == nullptr)
        return false;
    // Climbs from the object's own class through each superClass until none is left, so "qwidget"
    // matches a QLabel.
    for (const QMetaObject* meta = control->metaObject(); meta != nullptr; meta = meta->superClass()) {
        if (QString::fromLatin1(meta->className()).compare(className, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QFont SystemFontVLX()
{
    return QApplication::font();
}

QFont SmallSystemFontVLX()
{
    QFont font = QApplication::font();
    // Scales by 11/13: a 13 pt font becomes 11 pt. A pixel-sized font uses integer division with a
    // floor of 1, so 13 px becomes 11 and 1 px stays 1.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, font.pixelSize() * 11 / 13));
    return font;
}

bool IsSystemFontVLX(const QFont& font)
{
    const QFont system = SystemFontVLX();
    // Only the size is compared (point size within 0.01, pixel size exactly); family and weight
    // are not.
    return std::abs(font.pointSizeF() - system.pointSizeF()) < 0.01 && font.pixelSize() == system.pixelSize();
}

bool IsSmallSystemFontVLX(const QFont& font)
{
    const QFont small = SmallSystemFontVLX();
    return std::abs(font.pointSizeF() - small.pointSizeF()) < 0.01 && font.pixelSize() == small.pixelSize();
}

} // namespace UniversalExtension
