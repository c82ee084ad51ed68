/*
 * Fits pictures into boxes with their transparency kept, draws the member of a two-resolution
 * picture that suits a backing scale at its logical size, and makes faded copies for a disabled
 * look.
 */
#include "core/GlobalImages.h"

#include "core/PictureVLX.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace GlobalImages {

QImage ScalePictureWithMask(const QImage& picture, int width, int height, bool allowEnlarge, bool centerImage,
    bool padToSize, bool smoothScaling)
{
    if (picture.isNull())
        return {};
    if (width == picture.width() && height == picture.height())
        return picture;

    // The smaller of the two ratios keeps the proportions: 200x100 into 50x50 gives min(0.25, 0.5)
    // = 0.25, so the result is 50x25.
    const double ratio = std::min(static_cast<double>(width) / std::max(picture.width(), 1),
        static_cast<double>(height) / std::max(picture.height(), 1));
    int scaledWidth = picture.width();
    int scaledHeight = picture.height();
    // Only a picture that fits and may not be enlarged keeps its size; with allowEnlarge, 20x10
    // into 40x40 becomes 40x20.
    if (!(picture.width() <= width && picture.height() <= height && !allowEnlarge)) {
        // The size is truncated toward zero but kept at 1 pixel or more, so a ratio of 0.001 still
        // gives a 1-pixel image.
        scaledWidth = static_cast<int>(std::max(ratio * picture.width(), 1.0));
        scaledHeight = static_cast<int>(std::max(ratio * picture.height(), 1.0));
    }
    const int canvasWidth = padToSize ? width : scaledWidth;
    const int canvasHeight = padToSize ? height : scaledHeight;
    // Reached with padToSize and a zero or negative box; the result is then a null image.
    if (canvasWidth <= 0 || canvasHeight <= 0)
        return {};

    const QImage scaled = picture.scaled(scaledWidth, scaledHeight, Qt::IgnoreAspectRatio,
        smoothScaling ? Qt::SmoothTransformation : Qt::FastTransformation);
    if (scaled.isNull())
        return {};

    QImage canvas(canvasWidth, canvasHeight, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    canvas.fill(picture.hasAlphaChannel() ? QColor(Qt::transparent) : QColor(Qt::white));
    int x = 0;
    int y = 0;
    if (centerImage) {
        // The centring offset is truncated: a 50x25 image on a 50x50 canvas starts at y = 12.
        x = static_cast<int>(canvasWidth / 2.0 - scaled.width() / 2.0);
        y = static_cast<int>(canvasHeight / 2.0 - scaled.height() / 2.0);
    }
    QPainter painter(&canvas);
    // Source mode copies the scaled pixels, alpha included, over the fill instead of blending with
    // it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, scaled);
    painter.end();
    return canvas;
}

QImage ScaleVLX(const QImage& picture, int width, int height, bool allowEnlarge, bool centerImage, bool padToSize,
    bool smoothScaling)
{
    return ScalePictureWithMask(picture, width, height, allowEnlarge, centerImage, padToSize, smoothScaling);
}

const QImage& PictureForScaleVLX(const PictureVLX& picture, double scale)
{
    return scale > 1.0 ? picture.Pic2x : picture.Pic;
}

double PixelRatioForScaleVLX(double scale)
{
    return scale > 1.0 ? 2.0 : 1.0;
}

void DrawPictureVLX(QPainter& painter, const PictureVLX& picture, int x, int y, double scale)
{
    const QImage& chosen = PictureForScaleVLX(picture, scale);
    if (chosen.isNull())
        return;
    const double ratio = PixelRatioForScaleVLX(scale);
    // Dividing by the ratio gives the logical size: a 64-pixel Pic2x is drawn into a 32-pixel
    // target.
    const QRect target(x, y, static_cast<int>(chosen.width() / ratio), static_cast<int>(chosen.height() / ratio));
    painter.drawImage(target, chosen, chosen.rect());
}

QImage MakeDisabledVLX(const QImage& picture, bool light)
{
    if (picture.isNull())
        return {};
    const int value = light ? 220 : 150;
    // Non-premultiplied ARGB32 lets each colour channel be raised without regard to alpha.
    QImage copy = picture.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < copy.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(row));
        for (int column = 0; column < copy.width(); ++column) {
            const QRgb pixel = line[column];
            const auto fade = [value](int channel) { return qMin(channel + value, 255); };
            // With light false, a channel of 100 becomes 250 and a channel of 120 becomes 255.
            line[column] = qRgba(fade(qRed(pixel)), fade(qGreen(pixel)), fade(qBlue(pixel)), qAlpha(pixel));
        }
    }
    return copy;
}

} // namespace GlobalImages
