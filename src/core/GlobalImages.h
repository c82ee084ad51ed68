#pragma once

#include <QtGui/QImage>

class PictureVLX;
class QPainter;

// Picture helpers shared by the windows and controls: scaling a picture with
// its transparency to fit a box, drawing a two-resolution picture at a
// window's backing scale, and a faded copy for a disabled look.
namespace GlobalImages {

// The picture fitted into width by height with its proportions kept. A
// picture that already fits keeps its size unless allowEnlarge; one larger
// than the box is always reduced. With padToSize the result is exactly width
// by height, the image at the top left or, with centerImage, in the middle;
// the padding is transparent for pictures with transparency and white for
// opaque ones. smoothScaling chooses smooth over fast scaling. A picture of
// the asked size is returned itself; a null picture gives a null image.
QImage ScalePictureWithMask(const QImage& picture, int width, int height, bool allowEnlarge, bool centerImage,
    bool padToSize, bool smoothScaling);

// The same as ScalePictureWithMask.
QImage ScaleVLX(const QImage& picture, int width, int height, bool allowEnlarge, bool centerImage, bool padToSize,
    bool smoothScaling);

// The member that suits a backing scale: Pic2x above 1, else Pic. Either may
// be a null image.
const QImage& PictureForScaleVLX(const PictureVLX& picture, double scale);

// How many device pixels of the member chosen for scale make one logical
// pixel: 2 for Pic2x, 1 for Pic.
double PixelRatioForScaleVLX(double scale);

// Draws the member that suits scale with its top left corner at (x, y), at
// its logical size (Pic's size, or half of Pic2x's) whatever the scale, so
// the painter's device-pixel ratio does the rest; a null member draws nothing.
void DrawPictureVLX(QPainter& painter, const PictureVLX& picture, int x, int y, double scale);

// A faded copy: the brightness value (220 when light is true, 150 otherwise)
// is added to every colour channel, clamped at 255; transparency stays.
QImage MakeDisabledVLX(const QImage& picture, bool light);

} // namespace GlobalImages
