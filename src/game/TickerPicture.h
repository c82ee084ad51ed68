#pragma once

#include "core/PictureVLX.h"

#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtGui/QFont>

// The score ticker's lines drawn one below the other into a tall picture, one
// line per pitch (at least the strip's height, so that every rest of the
// ticker shows one whole line), white on black and centred. A member of the
// two-resolution pair is drawn when it is first asked for: a screen draws
// only the one for its backing scale, and a picture of many teams is drawn
// once rather than at both scales.
class TickerPicture
{
public:
    // The font of the lines at 1x.
    static QFont Font();

    TickerPicture(const QStringList& lines, int stripHeight);

    // Its size at 1x: the widest line with a space on either side, and a
    // pitch for each line; empty without lines.
    QSize Size() const { return mSize; }

    // The pair with the member for the backing scale drawn (Pic2x above 1,
    // else Pic), as GlobalImages::PictureForScaleVLX chooses it.
    const PictureVLX& ForScale(double scale);
    // The pair with both members drawn.
    const PictureVLX& Both();
    // The members drawn so far; the others are null images.
    const PictureVLX& Drawn() const { return mPicture; }
    // How many members have been drawn.
    int Renders() const { return mRenders; }

private:
    QImage Render(int factor);

    QStringList mLines;
    int mPitch = 0;
    QSize mSize{0, 0};
    PictureVLX mPicture;
    int mRenders = 0;
};
