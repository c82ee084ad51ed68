/*
 * Paints the optional backdrop and then the subclass's Event_Paint on every paint, and runs
 * Event_Open on the first show only.
 */
#include "ui/controls/drawn/CanvasVLX.h"

#include "core/GlobalImages.h"
#include "core/PictureVLX.h"
#include "ui/controls/drawn/DrawnControlSupport.h"

#include <QtGui/QPainter>

CanvasVLX::CanvasVLX(QWidget* parent)
    : QWidget(parent)
{
}

CanvasVLX::~CanvasVLX() = default;

void CanvasVLX::SetBackdropVLX(std::shared_ptr<const PictureVLX> backdrop)
{
    mBackdropVLX = std::move(backdrop);
    update();
}

void CanvasVLX::Event_Paint(QPainter& g)
{
    Q_EMIT Paint(g);
}

void CanvasVLX::Event_Open()
{
    Q_EMIT Open();
}

void CanvasVLX::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    if (mBackdropVLX) {
        GlobalImages::DrawPictureVLX(g, *mBackdropVLX, 0, 0, DrawnControlSupport::BackingScale(this));
    }
    // Running after the backdrop puts subclass and Paint drawing on top of it.
    Event_Paint(g);
}

void CanvasVLX::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The flag stops a later hide and show from opening the canvas again.
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}
