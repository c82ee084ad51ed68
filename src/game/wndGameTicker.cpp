// The score ticker across the top of the game screen: every team's points,
// drawn into a tall picture (TickerPicture) at the scale of the strip's
// screen, scrolled up one point at a time with a rest each time it has moved
// by the strip's height. Its lengths are design pixels
// (GameCanvas::DesignSize), scaled with the rest of the screen.
#include "game/wndGame.h"

#include "game/GameCanvas.h"

#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kStepMilliseconds = 31;
constexpr int kRestMilliseconds = 2000;

} // namespace

QStringList wndGame::ScoreLines(const QList<CNLTeam>& teams, int stripWidth)
{
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(TickerPicture::Font(), &scratch);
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
    // Drawn with the strip's next paint, at the scale of its screen.
    mScorePic = std::make_unique<TickerPicture>(
        ScoreLines(teams, mScoreScroller->DesignSize().width()), mScoreScroller->DesignSize().height());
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
    const int pictureHeight = mScorePic->Size().height();
    // Wholly scrolled out: the copy below now stands where the picture would.
    if (mOffset < -pictureHeight)
        mOffset = -1;
    const int x = (mScoreScroller->DesignSize().width() - mScorePic->Size().width()) / 2;
    const double scale = DrawScale();
    const PictureVLX& picture = mScorePic->ForScale(scale);
    mScoreScroller->DrawPicture(g, picture, x, mOffset, scale);
    if (mOffset < 0)
        mScoreScroller->DrawPicture(g, picture, x, pictureHeight + mOffset, scale);
}

void wndGame::ScoreScroller_Open()
{
}

int wndGame::Offset() const
{
    return mOffset;
}

const PictureVLX* wndGame::ScorePic()
{
    return mScorePic ? &mScorePic->Both() : nullptr;
}

const TickerPicture* wndGame::Ticker() const
{
    return mScorePic.get();
}
