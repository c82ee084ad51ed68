/*
 * The property setters store a value and schedule a redraw. The press helpers track the mouse
 * state and repaint at once. CaptionFont applies the stored text styles to the named control font.
 */
#include "ui/controls/drawn/DrawnButtonVLX.h"

#include "ui/controls/drawn/DrawnControlSupport.h"

#include <QtCore/QEvent>

DrawnButtonVLX::DrawnButtonVLX(QWidget* parent)
    : CanvasVLX(parent)
{
}

void DrawnButtonVLX::SetCaption(const QString& caption)
{
    StoreAndRedraw(mCaption, caption);
}

void DrawnButtonVLX::SetDrawPressed(bool value)
{
    StoreAndRedraw(mDrawPressed, value);
}

void DrawnButtonVLX::SetTextBold(bool value)
{
    StoreAndRedraw(mTextBold, value);
}

void DrawnButtonVLX::SetTextItalic(bool value)
{
    StoreAndRedraw(mTextItalic, value);
}

void DrawnButtonVLX::SetTextUnderline(bool value)
{
    StoreAndRedraw(mTextUnderline, value);
}

bool DrawnButtonVLX::Inside(qint32 x, qint32 y) const
{
    // With a width of 100, x = 100 is inside while x = 101 and x = -1 are not.
    return x >= 0 && y >= 0 && x <= width() && y <= height();
}

void DrawnButtonVLX::BeginPress()
{
    MousePressed = true;
    MouseIn = true;
    // repaint draws immediately, unlike update, so the pressed look appears before the release.
    repaint();
}

bool DrawnButtonVLX::EndPress(qint32 x, qint32 y)
{
    MousePressed = false;
    // MouseIn reflects where the release happened, so a press dragged off the button returns
    // false.
    MouseIn = Inside(x, y);
    repaint();
    return MouseIn;
}

QFont DrawnButtonVLX::CaptionFont(const QString& name, qint32 size) const
{
    QFont font = DrawnControlSupport::ControlFont(name, size);
    font.setBold(mTextBold);
    font.setItalic(mTextItalic);
    font.setUnderline(mTextUnderline);
    return font;
}

void DrawnButtonVLX::changeEvent(QEvent* event)
{
    CanvasVLX::changeEvent(event);
    // LooksActive depends on window activation and the enabled state, so either change must redraw
    // the button.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange) {
        update();
    }
}
