#pragma once

#include <QtGui/QImage>

// One image at two resolutions: Pic for displays of backing scale 1 and
// Pic2x, twice as large in pixels, for backing scale 2. A member left out is
// made by scaling the other (GlobalImages::ScaleVLX); transparency is kept.
// Either member may be a null image; the sizes of given images are not checked.
class PictureVLX
{
public:
    // An empty pair, which draws nothing.
    PictureVLX() = default;
    PictureVLX(const QImage& pic, const QImage& pic2x);

    QImage Pic;
    QImage Pic2x;
};
