/*
 * Draws and drives one segment of a strip of small buttons. A paint resolves the icon pair and its
 * dimmed twin, then lays down the face, the pop-up arrow, the icon, the caption and the border
 * lines, in that order. Qt mouse events reach Event_MouseDown, and then Event_MouseDrag and
 * Event_MouseUp only when that press was taken. The segment kind decides what they do: buttons
 * press and raise Action, resizer handles raise RequestNewPosition, plain stretches leave it to
 * the MouseDown hook. Double clicks are found by timing presses against lastClickTicks.
 */
#include "ui/controls/drawn/UtilityButtonBar.h"

#include "core/GlobalImages.h"
#include "core/PictureVLX.h"
#include "ui/controls/drawn/DrawnControlSupport.h"
#include "ui/images/ProjectImages.h"
#include "ui/windows/UniversalWidgetExtension.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace {

constexpr double kDoubleClickTicks = 30;

struct Face
{
    QColor from;
    QColor to;
    QColor rest;
};

const Face kNormalFace{QColor(0xFE, 0xFE, 0xFE), QColor(0xF6, 0xF6, 0xF6), QColor(0xEB, 0xEB, 0xEB)};
const Face kPressedFace{QColor(0xC5, 0xC5, 0xC5), QColor(0xC1, 0xC1, 0xC1), QColor(0xBA, 0xBA, 0xBA)};

// The disabled look of a pair; a missing member stays missing.
std::shared_ptr<const PictureVLX> DisabledPair(const PictureVLX& pair)
{
    const QImage pic = pair.Pic.isNull() ? QImage() : GlobalImages::MakeDisabledVLX(pair.Pic, false);
    const QImage pic2x = pair.Pic2x.isNull() ? QImage() : GlobalImages::MakeDisabledVLX(pair.Pic2x, false);
    return std::make_shared<PictureVLX>(pic, pic2x);
}

} // namespace

UtilityButtonBar::UtilityButtonBar(QWidget* parent)
    : DrawnButtonVLX(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

UtilityButtonBar::~UtilityButtonBar() = default;

void UtilityButtonBar::SetDrawPressed(bool value)
{
    if (DrawPressed() != value) {
        DrawnButtonVLX::SetDrawPressed(value);
    }
}

void UtilityButtonBar::SetIcon(std::shared_ptr<const PictureVLX> icon)
{
    mIcon = std::move(icon);
    update();
}

void UtilityButtonBar::Push()
{
    if (IsButton) {
        Q_EMIT Action(0, 0);
    }
}

std::shared_ptr<const PictureVLX> UtilityButtonBar::ProvideIcons()
{
    return nullptr;
}

bool UtilityButtonBar::MouseDown(qint32, qint32)
{
    // By default a plain stretch does not take the press, so it goes on to the parent.
    return false;
}

bool UtilityButtonBar::Event_MouseDown(qint32 x, qint32 y)
{
    xMouseDown = x;
    yMouseDown = y;
    const double now = DrawnControlSupport::Ticks();
    // A press within 30 ticks of the previous one is the second of a double click, but only when
    // the previous press was not one itself; iDownMode 1 marks it, so a third quick press starts
    // over instead of making another double click.
    const bool secondClick = now <= lastClickTicks + kDoubleClickTicks && iDownMode == 0;
    lastClickTicks = now;
    if (secondClick) {
        Q_EMIT DoubleClick(x, y);
        iDownMode = 1;
    } else {
        iDownMode = 0;
    }
    // Buttons and resizer handles take the press whatever the hook answers; only a plain stretch
    // goes by its answer.
    if (IsButton) {
        BeginPress();
        MouseDown(x, y);
        return true;
    }
    if (IsResizerHandle) {
        MouseDown(x, y);
        return true;
    }
    return MouseDown(x, y);
}

void UtilityButtonBar::Event_MouseDrag(qint32 x, qint32 y)
{
    if (IsButton) {
        MouseIn = Inside(x, y);
        repaint();
    } else if (IsResizerHandle && iDownMode == 0) {
        // The mouse in the coordinates the segment is placed in.
        const QPoint mouse = mapToParent(QPoint(x, y));
        // Runs only when this press was not the second of a double click. A horizontal segment,
        // wider than high, moves up and down, a vertical one sideways; the grab point stays under
        // the pointer: grabbed 3 down with the pointer at parent y 120, the segment asks for top
        // 117.
        if (Horizontal()) {
            const qint32 top = mouse.y() - yMouseDown;
            if (top != this->y()) {
                Q_EMIT RequestNewPosition(top);
            }
        } else {
            const qint32 left = mouse.x() - xMouseDown;
            if (left != this->x()) {
                Q_EMIT RequestNewPosition(left);
            }
        }
    }
    Q_EMIT MouseDrag(x, y);
}

void UtilityButtonBar::Event_MouseUp(qint32 x, qint32 y)
{
    if (IsButton) {
        EndPress(x, y);
        Q_EMIT MouseUp(x, y);
        // Action goes by the release point alone; MouseUp is raised first in either case.
        if (Inside(x, y)) {
            Q_EMIT Action(x, y);
        }
        return;
    }
    Q_EMIT MouseUp(x, y);
}

void UtilityButtonBar::Event_DoubleClick(qint32 x, qint32 y)
{
    Q_EMIT DoubleClick(x, y);
}

void UtilityButtonBar::Event_Open()
{
    if (IsResizerHandle) {
        setCursor(Horizontal() ? Qt::SplitVCursor : Qt::SplitHCursor);
    }
    CanvasVLX::Event_Open();
}

void UtilityButtonBar::Event_Paint(QPainter& g)
{
    // The resizer picture wins over a set Icon, and the dimmed pair is remade from the chosen one
    // on every paint.
    if (IsResizerHandle) {
        pIcon = std::make_shared<PictureVLX>(
            ProjectImages::picBorderlessResizer(), ProjectImages::picBorderlessResizer2x());
    } else {
        pIcon = mIcon ? mIcon : ProvideIcons();
    }
    // Without an icon there is no disabled one either.
    pIconDisabled = pIcon ? DisabledPair(*pIcon) : nullptr;

    const qint32 w = width();
    const qint32 h = height();
    if (w < 1 || h < 1) {
        return;
    }
    // textOffset is +1 for a top border, -1 for a bottom one and 0 for both or neither; only a
    // positive value moves the baseline.
    qint32 textOffset = 0;
    if (HasBottomBorder) {
        textOffset -= 1;
    }
    if (HasTopBorder) {
        textOffset += 1;
    }
    const QFont font = CaptionFont(TextFont, TextSize);
    g.setFont(font);

    const Face& face = LooksPressed() ? kPressedFace : kNormalFace;
    const qint32 t = HasTopBorder ? 1 : 0;
    // A gradient band at the top, starting below the top border when there is one, then the flat
    // rest colour down to the bottom.
    UniversalExtension::PaintGradientVLX(g, 0, 9, t, face.from, face.to, -1, -1);
    UniversalExtension::PaintGradientVLX(g, 0, h - 1 - (t + 10), t + 10, face.rest, face.rest, -1, -1);

    if (IsPopupButton) {
        // A down-pointing triangle 6 wide and 3 high, its right point 8 from the right edge: with
        // w 60 and h 22 its corners are (46, 10), (52, 10) and (49, 13).
        const qint32 m = h / 2 - 1;
        const qint32 a = w - 8 - 6;
        const QPoint arrow[] = {QPoint(a, m), QPoint(a + 6, m), QPoint(a + 3, m + 3)};
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0, 0, 0));
        g.drawPolygon(arrow, 3);
        g.setBrush(Qt::NoBrush);
    }

    const bool lookActive = LooksActive();
    g.setPen(lookActive ? palette().color(QPalette::Active, QPalette::WindowText)
                        : palette().color(QPalette::Disabled, QPalette::WindowText));
    const QFontMetrics metrics(font);
    // A top-only border moves the text down by half a point, rounded: with h 21, line height 14
    // and ascent 11 the baseline is 15 instead of 14.
    const qint32 baseline = textOffset > 0 ? ((h + textOffset) - metrics.height()) / 2 + metrics.ascent()
                                           : (h - metrics.height()) / 2 + metrics.ascent();

    const QString caption = Caption();
    qint32 iconSpace = 0;
    if (const auto& pair = lookActive ? pIcon : pIconDisabled) {
        const qint32 pw = pair->Pic.width();
        const qint32 ph = pair->Pic.height();
        const double scale = DrawnControlSupport::BackingScale(this);
        if (caption.isEmpty()) {
            GlobalImages::DrawPictureVLX(g, *pair, (w - pw) / 2, (h - ph) / 2, scale);
        } else {
            GlobalImages::DrawPictureVLX(g, *pair, 8, (h - ph) / 2, scale);
            iconSpace = pw + 8;
        }
    }

    if (IsPopupButton) {
        const qint32 x = iconSpace + 8;
        g.drawText(x, baseline, metrics.elidedText(caption, Qt::ElideRight, std::max(0, w - 14)));
    } else if (!caption.isEmpty() && mCaptionAlignment == 1) {
        // Left-aligned text starts 12 in, or 4 after the icon: w 100, a 16-wide icon and a left
        // border give x 29 and 75 points of width.
        qint32 x = iconSpace == 0 ? 12 : iconSpace + 4;
        qint32 available = w;
        if (HasLeftBorder) {
            x += 1;
            available -= 1;
        }
        if (HasRightBorder) {
            available -= 1;
        }
        available -= 24;
        if (available > 0) {
            g.drawText(x, baseline, metrics.elidedText(caption, Qt::ElideRight, available));
        }
    } else if (!caption.isEmpty()) {
        // Centred over the whole width, moved right by the icon space and one point away from a
        // bordered side; this caption is not elided.
        const qint32 x = (HasLeftBorder ? 1 : 0) - (HasRightBorder ? 1 : 0)
            + (w - metrics.horizontalAdvance(caption)) / 2 + iconSpace;
        g.drawText(x, baseline, caption);
    }

    g.setPen(mBorderColor);
    if (HasTopBorder) {
        g.drawLine(0, 0, w - 1, 0);
    }
    if (HasLeftBorder) {
        g.drawLine(0, 0, 0, h - 1);
    }
    if (HasRightBorder) {
        g.drawLine(w - 1, 0, w - 1, h - 1);
    }
    if (HasBottomBorder) {
        g.drawLine(0, h - 1, w - 1, h - 1);
    }
}

void UtilityButtonBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    mPressTaken = Event_MouseDown(point.x(), point.y());
    if (!mPressTaken) {
        event->ignore(); // no drag and no release follow
    }
}

void UtilityButtonBar::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without the left button held, such as hovering, are not passed on.
    if (mPressTaken && (event->buttons() & Qt::LeftButton)) {
        const QPoint point = event->position().toPoint();
        Event_MouseDrag(point.x(), point.y());
    }
}

void UtilityButtonBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (mPressTaken) {
        mPressTaken = false;
        const QPoint point = event->position().toPoint();
        Event_MouseUp(point.x(), point.y());
    }
}

void UtilityButtonBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a mouse-down as well.
    mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    Event_DoubleClick(point.x(), point.y());
}
