#include "game/TickerPicture.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTextSize = 40;

// Blank rows kept above and below the ink of every line at 1x, so that a
// rest of the ticker shows no edge of a neighbouring line.
constexpr qreal kInkMargin = 2;

QFont FontOfSize(int textSize)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(textSize);
    font.setBold(true);
    return font;
}

// The ink of the lines, relative to their baseline, with that of a capital
// and a descender, so the text does not move when a team with taller letters
// joins. The font's ascent and descent are not used: many fonts reserve far
// more than their Latin letters reach, which would make lines taller than
// the strip and let the rests drift off them.
QRectF LinesInk(const QFontMetricsF& metrics, const QStringList& lines)
{
    QRectF ink = metrics.tightBoundingRect(QStringLiteral("Hg"));
    for (const QString& line : lines)
        ink = ink.united(metrics.tightBoundingRect(line));
    return ink;
}

// As wide as the widest line, with a space on either side.
int PictureWidth(const QFontMetricsF& metrics, const QStringList& lines)
{
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return static_cast<int>(std::ceil(widest + 2 * metrics.horizontalAdvance(QLatin1Char(' '))));
}

} // namespace

QFont TickerPicture::Font()
{
    return FontOfSize(kTextSize);
}

// The 2x picture takes twice the 1x pitch, so both rest at the same lines.
TickerPicture::TickerPicture(const QStringList& lines, int stripHeight)
    : mLines(lines)
{
    if (lines.isEmpty())
        return;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(Font(), &scratch);
    mPitch = std::max(stripHeight, static_cast<int>(std::ceil(LinesInk(metrics, lines).height() + 2 * kInkMargin)));
    const int width = PictureWidth(metrics, lines);
    if (mPitch > 0 && width > 0)
        mSize = QSize(width, mPitch * static_cast<int>(lines.size()));
}

const PictureVLX& TickerPicture::ForScale(double scale)
{
    QImage& member = scale > 1 ? mPicture.Pic2x : mPicture.Pic;
    if (member.isNull() && !mSize.isEmpty())
        member = Render(scale > 1 ? 2 : 1);
    return mPicture;
}

const PictureVLX& TickerPicture::Both()
{
    ForScale(1);
    return ForScale(2);
}

// The lines at factor times the 1x text size and pitch.
QImage TickerPicture::Render(int factor)
{
    ++mRenders;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFont font = FontOfSize(factor * kTextSize);
    const QFontMetricsF metrics(font, &scratch);
    const int width = PictureWidth(metrics, mLines);
    const int pitch = factor * mPitch;
    // The ink centred on the pitch.
    const QRectF ink = LinesInk(metrics, mLines);
    int baseline = static_cast<int>(std::lround((pitch - ink.height()) / 2 - ink.top()));

    QImage picture(width, pitch * static_cast<int>(mLines.size()), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter g(&picture);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.setFont(font);
    g.setPen(Qt::white);
    for (const QString& line : std::as_const(mLines)) {
        const int lineWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(line)));
        g.drawText(QPointF((width - lineWidth) / 2, baseline), line);
        baseline += pitch;
    }
    return picture;
}
