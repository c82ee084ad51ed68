#pragma once

#include <QtCore/QHash>
#include <QtGui/QImage>

class PictureVLX;
class QPainter;

// Pictures of the game screen prepared for the scale they are drawn at. Where
// the design is scaled down to fit its screen, each picture is scaled once to
// the device pixels it covers, kept, and drawn unscaled, so a repaint costs a
// copy rather than a smooth rescale. At the design's own size the pictures
// are drawn as they are. A change of scale drops what was prepared.
class PreparedPictures
{
public:
    // Draws picture with its top left at design point (x, y), as
    // GlobalImages::DrawPictureVLX would. The painter paints in design pixels:
    // its scale is the design's factor, onto a device of the given backing
    // scale. A painter turned or sheared draws the picture as it is.
    void Draw(QPainter& g, const PictureVLX& picture, int x, int y, double backingScale);

private:
    const QImage& Prepared(const PictureVLX& picture, double designFactor, double backingScale);

    struct Entry
    {
        QImage source;
        QImage prepared;
    };

    double mFactor = 0;
    double mBackingScale = 0;
    // By the source's cache key.
    QHash<qint64, Entry> mImages;
};
