#include "game/GameCanvas.h"

#include <QtGui/QPainter>

GameCanvas::GameCanvas(QWidget* parent)
    : QWidget(parent)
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

void GameCanvas::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    if (mEraseBackground)
        g.fillRect(rect(), Qt::black);
    Q_EMIT Paint(g);
}
