/*
 * Base canvas of the game screen's controls. It holds an erase flag, a design scale and size, and
 * a cache of prepared pictures. Event_Paint fills the background and scales the painter before
 * handing over to CanvasVLX's painting, so owners draw in design pixels.
 */
#include "game/GameCanvas.h"

#include <QtGui/QPainter>

GameCanvas::GameCanvas(QWidget* parent)
    : CanvasVLX(parent)
{
    // The canvases take no keyboard focus from a click or from tabbing.
    setFocusPolicy(Qt::NoFocus);
}

void GameCanvas::SetEraseBackground(bool erase)
{
    mEraseBackground = erase;
}

void GameCanvas::SetOpaque(bool opaque)
{
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void GameCanvas::RefreshVLX()
{
    repaint();
}

void GameCanvas::SetDesignScale(double factor, const QSize& designSize)
{
    // Equal values skip the update, so repeated layout calls cost no repaint.
    if (factor == mDesignScale && designSize == mDesignSize)
        return;
    mDesignScale = factor;
    mDesignSize = designSize;
    update();
}

QSize GameCanvas::DesignSize() const
{
    // An unset, invalid design size falls back to the widget's own size.
    return mDesignSize.isValid() ? mDesignSize : size();
}

void GameCanvas::DrawPicture(QPainter& g, const PictureVLX& picture, int x, int y, double backingScale)
{
    mPictures.Draw(g, picture, x, y, backingScale);
}

void GameCanvas::Event_Paint(QPainter& g)
{
    // An opaque canvas scaled down may have a pixel more than its design
    // covers; that one is filled too.
    if (mEraseBackground || (mDesignScale != 1.0 && testAttribute(Qt::WA_OpaquePaintEvent)))
        g.fillRect(rect(), Qt::black);
    if (mDesignScale != 1.0) {
        g.scale(mDesignScale, mDesignScale);
        // Pictures drawn through the scaled painter are filtered rather than sampled.
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    CanvasVLX::Event_Paint(g);
}
