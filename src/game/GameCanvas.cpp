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

void GameCanvas::Event_Paint(QPainter& g)
{
    if (mEraseBackground)
        g.fillRect(rect(), Qt::black);
    CanvasVLX::Event_Paint(g);
}
