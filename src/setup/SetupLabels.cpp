/*
 * Builds the indexed labels and gives SetupMouseLabel its left-button handling. A press goes to
 * MouseDown, and the matching release reaches MouseUp only when MouseDown returned true; other
 * buttons go to QLabel's own handling.
 */
#include "setup/SetupLabels.h"

#include <QtGui/QMouseEvent>

SetupIndexedLabel::SetupIndexedLabel(int index, QWidget* parent)
    : QLabel(parent)
    , Index(index)
{
}

void SetupMouseLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // With no MouseDown set, the press is still taken but nothing is wanted, so the release falls
    // through to QLabel.
    mWantsMouseUp = MouseDown && MouseDown(at.x(), at.y());
    event->accept();
}

void SetupMouseLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !mWantsMouseUp) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    mWantsMouseUp = false;
    const QPoint at = event->position().toPoint();
    if (MouseUp)
        MouseUp(at.x(), at.y());
    event->accept();
}
