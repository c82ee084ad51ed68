// The score ticker across the top of the game screen: every team's points,
// rendered once into a picture pair, scrolled up one point at a time with a
// rest each time it has moved by the strip's height. Its lengths are design
// pixels (GameCanvas::DesignSize), scaled with the rest of the screen.
#include "game/wndGame.h"

#include "game/GameCanvas.h"

#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kStepMilliseconds = 31;
constexpr int kRestMilliseconds = 2000;
constexpr int kTextSize = 40;

QFont TickerFont(int textSize)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(textSize);
    font.setBold(true);
    return font;
}

// Blank rows kept above and below the ink of every line at 1x, so that a
// rest of the ticker shows no edge of a neighbouring line.
constexpr qreal kInkMargin = 2;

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

// The distance from one line to the next in the 1x picture: at least the
// strip's height, so that every rest of the ticker shows one whole line. The
// 2x picture takes twice that, so both rest at the same lines.
int LinePitch(const QStringList& lines, int stripHeight)
{
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QRectF ink = LinesInk(QFontMetricsF(TickerFont(kTextSize), &scratch), lines);
    return std::max(stripHeight, static_cast<int>(std::ceil(ink.height() + 2 * kInkMargin)));
}

// The lines drawn at one text size, pitch pixels apart in the picture.
QImage RenderTicker(const QStringList& lines, int textSize, int pitch)
{
    if (lines.isEmpty() || pitch <= 0)
        return QImage();
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFont font = TickerFont(textSize);
    const QFontMetricsF metrics(font, &scratch);
    // As wide as the widest line, with a space on either side.
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = static_cast<int>(std::ceil(widest + 2 * metrics.horizontalAdvance(QLatin1Char(' '))));
    if (width <= 0)
        return QImage();
    // The ink centred on the pitch.
    const QRectF ink = LinesInk(metrics, lines);
    int baseline = static_cast<int>(std::lround((pitch - ink.height()) / 2 - ink.top()));

    QImage picture(width, pitch * static_cast<int>(lines.size()), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter g(&picture);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.setFont(font);
    g.setPen(Qt::white);
    for (const QString& line : lines) {
        const int lineWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(line)));
        g.drawText(QPointF((width - lineWidth) / 2, baseline), line);
        baseline += pitch;
    }
    return picture;
}

} // namespace

QStringList wndGame::ScoreLines(const QList<CNLTeam>& teams, int stripWidth)
{
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(TickerFont(kTextSize), &scratch);
    // The picture holds a space on either side of its longest line.
    const qreal room = stripWidth - 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    QStringList lines;
    for (const CNLTeam& team : teams) {
        const QString score = QStringLiteral(": ") + QString::number(team.Points);
        QString name = team.Name;
        if (metrics.horizontalAdvance(name + score) > room)
            name =
                metrics.elidedText(name, Qt::ElideRight, std::max<qreal>(0, room - metrics.horizontalAdvance(score)));
        lines.append(name + score);
    }
    return lines;
}

void wndGame::UpdateTickerImage()
{
    QList<CNLTeam> teams;
    const qint32 count = mGame->TeamCount();
    for (qint32 i = 0; i < count; ++i) {
        if (const std::optional<CNLTeam> team = mGame->TeamAtIndex(i))
            teams.append(*team);
    }
    const QStringList lines = ScoreLines(teams, mScoreScroller->DesignSize().width());
    const int strip = mScoreScroller->DesignSize().height();
    const int pitch = LinePitch(lines, strip);
    mScorePic = std::make_unique<PictureVLX>(
        RenderTicker(lines, kTextSize, pitch), RenderTicker(lines, 2 * kTextSize, 2 * pitch));
    mScoreScroller->update();
}

void wndGame::BeginAnimation()
{
    mAnimTimer->setInterval(kStepMilliseconds);
    mOffset = mScoreScroller->DesignSize().height();
    mAnimTimer->setSingleShot(false);
    mAnimTimer->start();
}

void wndGame::AnimTimer_Action()
{
    --mOffset;
    const int strip = mScoreScroller->DesignSize().height();
    const int distance = std::abs(mOffset);
    const int rest = strip != 0 ? distance % strip : distance;
    mAnimTimer->setInterval(rest == 0 ? kRestMilliseconds : kStepMilliseconds);
    // Painted with the next frame, over nothing beneath: the strip is opaque.
    mScoreScroller->update();
}

void wndGame::ScoreScroller_Paint(QPainter& g)
{
    g.fillRect(QRect(QPoint(), mScoreScroller->DesignSize()), Qt::black);
    if (!mScorePic)
        return;
    const int pictureHeight = mScorePic->Pic.height();
    // Wholly scrolled out: the copy below now stands where the picture would.
    if (mOffset < -pictureHeight)
        mOffset = -1;
    const int x = (mScoreScroller->DesignSize().width() - mScorePic->Pic.width()) / 2;
    const double scale = DrawScale();
    mScoreScroller->DrawPicture(g, *mScorePic, x, mOffset, scale);
    if (mOffset < 0)
        mScoreScroller->DrawPicture(g, *mScorePic, x, pictureHeight + mOffset, scale);
}

void wndGame::ScoreScroller_Open()
{
}

int wndGame::Offset() const
{
    return mOffset;
}

const PictureVLX* wndGame::ScorePic() const
{
    return mScorePic.get();
}
