/*
 * Paints and runs a textured push button. Each paint first fixes the size variant, then builds the
 * face off screen, strokes the border and draws the caption with its shadow; the look follows
 * LooksPressed and LooksActive from the base class. Presses go through the base class's BeginPress
 * and EndPress, and a release that EndPress accepts raises Action with the release point.
 */
#include "ui/controls/drawn/TexturedButtonVLX.h"

#include "ui/controls/drawn/DrawnControlSupport.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kFaceHeight = 23;
constexpr qint32 kSmallFaceHeight = 19;
constexpr qint32 kLargestSmallHeight = 22;
constexpr qint32 kCornerArc = 8;
constexpr qint32 kCaptionMargin = 8;
constexpr qint32 kCaptionFreeWidth = 16;

struct Look
{
    QColor border;
    QColor topLine;
    QColor gradientTop;
    QColor gradientBottom;
    QColor shadow;
};

const Look kNormalLook{QColor(0x6A, 0x6A, 0x6A), QColor(0xFF, 0xFF, 0xFE), QColor(0xFD, 0xFE, 0xFD),
    QColor(0xBB, 0xB9, 0xB9), QColor(0xDC, 0xDC, 0xDC)};
const Look kPressedLook{QColor(0x6A, 0x6A, 0x6A), QColor(0x56, 0x54, 0x56), QColor(0x7A, 0x78, 0x7A),
    QColor(0xB2, 0xB3, 0xB3), QColor(0xC5, 0xC5, 0xC5)};

} // namespace

TexturedButtonVLX::TexturedButtonVLX(QWidget* parent)
    : DrawnButtonVLX(parent)
{
}

void TexturedButtonVLX::Push()
{
    Q_EMIT Action(0, 0);
}

void TexturedButtonVLX::InitializeControl()
{
    if (HasInitialized) {
        return;
    }
    small_version = height() <= kLargestSmallHeight;
    HasInitialized = true;
}

void TexturedButtonVLX::mousePressEvent(QMouseEvent*)
{
    BeginPress();
}

void TexturedButtonVLX::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const bool inside = Inside(point.x(), point.y());
    // Repaints only when the pointer crosses the button's edge, not on every move.
    if (inside != MouseIn) {
        MouseIn = inside;
        repaint();
    }
}

void TexturedButtonVLX::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (EndPress(point.x(), point.y())) {
        Q_EMIT Action(point.x(), point.y());
    }
}

void TexturedButtonVLX::Event_Paint(QPainter& g)
{
    InitializeControl();
    const qint32 w = width();
    if (w < 1 || height() < 1) {
        return;
    }
    const qint32 faceHeight = small_version ? kSmallFaceHeight : kFaceHeight;
    const Look& look = LooksPressed() ? kPressedLook : kNormalLook;
    const bool enabledLook = LooksActive();
    // For example a backing scale of 1.5 gives 2, and a 60-wide small button then gets a 120 by 34
    // face image.
    const auto scale = static_cast<qint32>(std::ceil(DrawnControlSupport::BackingScale(this)));

    // The face is built at the backing scale rounded up, drawn at its logical
    // size and rounded off by a mask.
    QImage face(scale * w, scale * (faceHeight - 2), QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    {
        QPainter fg(&face);
        fg.setPen(look.topLine);
        fg.drawLine(0, 0, face.width() - 1, 0);
        UniversalExtension::PaintGradientVLX(
            fg, 0, face.height() - 2, 1, look.gradientTop, look.gradientBottom, -1, -1);
        QImage mask(face.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter mg(&mask);
            mg.setRenderHint(QPainter::Antialiasing, true);
            mg.setPen(Qt::NoPen);
            mg.setBrush(QColor(0, 0, 0));
            // The radius is in image pixels, 4 points times the scale, matching the 4-point
            // corners of the border stroked later.
            const qreal radius = kCornerArc * scale / 2.0;
            mg.drawRoundedRect(QRectF(0, 0, face.width(), face.height()), radius, radius);
        }
        // DestinationIn keeps the face only where the mask is opaque, so the corners outside the
        // rounded rectangle become transparent.
        fg.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        fg.drawImage(0, 0, mask);
    }
    // The face fills rows 1 to faceHeight - 2; rows 0 and faceHeight - 1 are left to the border
    // stroke.
    g.drawImage(QRect(0, 1, w, faceHeight - 2), face);

    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(look.border);
    g.setBrush(Qt::NoBrush);
    // The half-point offset centres the one-point pen on the outermost pixel rows and columns.
    g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, faceHeight - 1), kCornerArc / 2.0, kCornerArc / 2.0);
    g.restore();

    g.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont font = CaptionFont(small_version ? QStringLiteral("SmallSystem") : QStringLiteral("System"), 0);
    g.setFont(font);
    const QFontMetrics metrics(font);
    // Centres the font's line height in the face: with faceHeight 23, line height 16 and ascent 12
    // the baseline is 3 + 12 = 15.
    const qint32 baseline = (faceHeight - metrics.height()) / 2 + metrics.ascent();
    const QString caption = Caption();
    if (caption.isEmpty()) {
        return;
    }
    // Centred when the caption fits, otherwise starting 8 in: w 80 with a 40-wide caption starts
    // at 20, a 100-wide caption at 8, elided to 64.
    const qint32 x = std::max(kCaptionMargin, (w - metrics.horizontalAdvance(caption)) / 2);
    const qint32 available = w - kCaptionFreeWidth;
    if (available <= 0) {
        return;
    }
    const QString shown = metrics.elidedText(caption, Qt::ElideRight, available);
    // The shadow, one point lower, is drawn only in the active look; inactive captions are plain
    // grey without it.
    if (enabledLook) {
        g.setPen(look.shadow);
        g.drawText(x, baseline + 1, shown);
    }
    g.setPen(enabledLook ? palette().color(QPalette::Active, QPalette::WindowText) : QColor(0x60, 0x60, 0x60));
    g.drawText(x, baseline, shown);
}
