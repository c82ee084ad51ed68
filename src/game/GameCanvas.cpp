#include "game/GameCanvas.h"

#include <QtGui/QPainter>

GameCanvas::GameCanvas(QWidget* parent)
    : CanvasVLX(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

bool GameCanvas::EraseBackground() const
{
    return mEraseBackground;
}

void GameCanvas::SetEraseBackground(bool erase)
{
    mEraseBackground = erase;
}

void GameCanvas::RefreshVLX()
{
    repaint();
}

void GameCanvas::SetDesignScale(double factor, const QSize& designSize)
{
    if (factor == mDesignScale && designSize == mDesignSize)
        return;
    mDesignScale = factor;
    mDesignSize = designSize;
    update();
}

double GameCanvas::DesignScale() const
{
    return mDesignScale;
}

QSize GameCanvas::DesignSize() const
{
    return mDesignSize.isValid() ? mDesignSize : size();
}

void GameCanvas::Event_Paint(QPainter& g)
{
    if (mEraseBackground)
        g.fillRect(rect(), Qt::black);
    if (mDesignScale != 1.0) {
        g.scale(mDesignScale, mDesignScale);
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    CanvasVLX::Event_Paint(g);
}
