/*
 * Completes a two-resolution picture. A missing 1x image is made by halving the 2x one, then a
 * missing 2x image by doubling the 1x one. Two null images stay null.
 */
#include "core/PictureVLX.h"

#include "core/GlobalImages.h"

PictureVLX::PictureVLX(const QImage& pic, const QImage& pic2x)
    : Pic(pic)
    , Pic2x(pic2x)
{
    if (Pic.isNull() && Pic2x.isNull())
        return;
    if (Pic.isNull()) {
        Pic = GlobalImages::ScaleVLX(Pic2x, static_cast<int>(Pic2x.width() / 2.0),
            static_cast<int>(Pic2x.height() / 2.0), false, false, false, true);
    }
    if (!Pic.isNull() && Pic2x.isNull())
        Pic2x = GlobalImages::ScaleVLX(Pic, Pic.width() * 2, Pic.height() * 2, true, false, false, true);
}
