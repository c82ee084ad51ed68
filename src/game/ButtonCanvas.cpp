/*
 * Turns left-button mouse events into the button's pressed and inside flags, repaints after each
 * step, and emits Action when a press ends over the button. The Qt handlers convert each position
 * to a point and forward it to the Event_ methods, which update mMouseDown and mMouseInside. State
 * reads those flags when the owner paints.
 */
#include "game/ButtonCanvas.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QMouseEvent>

ButtonCanvas::ButtonCanvas(QWidget* parent)
    : GameCanvas(parent)
{
    // Tracking delivers mouseMoveEvent without a button held, so hover moves reach
    // Event_MouseMove.
    setMouseTracking(true);
}

int ButtonCanvas::State() const
{
    if (!isEnabled())
        return 3;
    if (!mMouseInside)
        return 0;
    // Disabled wins over both flags. Outside gives 0 even while pressed, so dragging off the
    // button shows the normal face.
    return mMouseDown ? 1 : 2;
}

bool ButtonCanvas::Inside(int x, int y) const
{
    // Both far edges count as inside.
    return x >= 0 && x <= width() && y >= 0 && y <= height();
}

bool ButtonCanvas::Event_MouseDown(int, int)
{
    if (isEnabled()) {
        mMouseDown = true;
        mMouseInside = true;
        RefreshVLX();
    }
    return true;
}

void ButtonCanvas::Event_MouseDrag(int x, int y)
{
    // mMouseDown stays set during a drag, so coming back over the button restores the pressed
    // look.
    mMouseInside = Inside(x, y);
    RefreshVLX();
}

void ButtonCanvas::Event_MouseUp(int x, int y)
{
    const bool inside = Inside(x, y);
    // Read before mMouseDown is cleared, so Action needs a press that began on this button.
    const bool wasDown = mMouseDown;
    mMouseInside = inside;
    mMouseDown = false;
    if (inside && wasDown && isEnabled())
        Q_EMIT Action();
    RefreshVLX();
}

void ButtonCanvas::Event_MouseMove(int, int)
{
    RefreshVLX();
}

void ButtonCanvas::Event_MouseEnter()
{
    mMouseInside = true;
    RefreshVLX();
}

void ButtonCanvas::Event_MouseExit()
{
    mMouseInside = false;
    RefreshVLX();
}

void ButtonCanvas::mousePressEvent(QMouseEvent* event)
{
    // Ignored events travel on to the parent widget.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    Event_MouseDown(p.x(), p.y());
    event->accept();
}

void ButtonCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton)
        Event_MouseDrag(p.x(), p.y());
    else
        Event_MouseMove(p.x(), p.y());
}

void ButtonCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

void ButtonCanvas::enterEvent(QEnterEvent*)
{
    Event_MouseEnter();
}

void ButtonCanvas::leaveEvent(QEvent*)
{
    Event_MouseExit();
}
