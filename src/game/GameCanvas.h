#pragma once

#include "game/PreparedPictures.h"
#include "ui/controls/drawn/CanvasVLX.h"

class PictureVLX;
class QPainter;

// A canvas of the game screen that its owner paints through Paint. Without
// erasing its background first (the default) the owner's drawing lands on
// what the window drew beneath; erasing fills the control black first. The
// owner paints in design pixels: on a screen scaled down to fit, the painter
// comes scaled by the screen's factor.
class GameCanvas : public CanvasVLX
{
    Q_OBJECT

public:
    explicit GameCanvas(QWidget* parent = nullptr);

    void SetEraseBackground(bool erase);

    // An opaque canvas paints every pixel of its rectangle itself, so nothing
    // beneath it repaints with it.
    void SetOpaque(bool opaque);

    // Repaints at once.
    void RefreshVLX();

    // The canvas's size in design pixels and the factor that maps them onto
    // its own; until set, its own size at factor 1.
    void SetDesignScale(double factor, const QSize& designSize);
    QSize DesignSize() const;

    // Draws picture at design point (x, y) from a copy prepared for the
    // canvas's scale, as GlobalImages::DrawPictureVLX would draw it scaled.
    void DrawPicture(QPainter& g, const PictureVLX& picture, int x, int y, double backingScale);

protected:
    void Event_Paint(QPainter& g) override;

private:
    bool mEraseBackground = false;
    double mDesignScale = 1.0;
    QSize mDesignSize;
    PreparedPictures mPictures;
};
