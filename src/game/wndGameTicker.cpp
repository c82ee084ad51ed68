// The score ticker across the top of the game screen: every team's points,
// rendered once into a picture pair, scrolled up one point at a time with a
// rest each time it has moved by the strip's height. Its lengths are design
// pixels (GameCanvas::DesignSize), scaled with the rest of the screen.
#include "game/wndGame.h"

#include "core/GlobalImages.h"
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

// The lines drawn at one text size (in pixels of the picture). A line is at
// least as high as the strip, so that every rest of the ticker shows one whole
// line rather than the edges of two.
QImage RenderTicker(const QStringList& lines, int textSize, int stripHeight)
{
    const QFont font = TickerFont(textSize);
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(font, &scratch);
    // As wide as the widest line, with a space on either side.
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = static_cast<int>(std::ceil(widest + 2 * metrics.horizontalAdvance(QLatin1Char(' '))));
    const int lineHeight = std::max(static_cast<int>(std::ceil(metrics.height())), stripHeight);
    if (width <= 0 || lineHeight <= 0 || lines.isEmpty())
        return QImage();
    int baseline = static_cast<int>(lineHeight / 2.0 + metrics.ascent() / 2.0 - 6);

    QImage picture(width, lineHeight * static_cast<int>(lines.size()), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter g(&picture);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.setFont(font);
    g.setPen(Qt::white);
    for (const QString& line : lines) {
        const int lineWidth = static_cast<int>(std::ceil(metrics.horizontalAdvance(line)));
        g.drawText(QPointF((width - lineWidth) / 2, baseline), line);
        baseline += lineHeight;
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
    mScorePic = std::make_unique<PictureVLX>(
        RenderTicker(lines, kTextSize, strip), RenderTicker(lines, 2 * kTextSize, 2 * strip));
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
    mScoreScroller->RefreshVLX();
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
    GlobalImages::DrawPictureVLX(g, *mScorePic, x, mOffset, scale);
    if (mOffset < 0)
        GlobalImages::DrawPictureVLX(g, *mScorePic, x, pictureHeight + mOffset, scale);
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
