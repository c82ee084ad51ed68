#include "game/GameScreenScale.h"

#include <QtCore/QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

double FactorFor(const QSize& area)
{
    if (area.width() <= 0 || area.height() <= 0)
        return 1.0;
    return std::min({1.0, double(area.width()) / GameScreenScale::kDesignWidth,
        double(area.height()) / GameScreenScale::kDesignHeight});
}

// A length of the area in design pixels. The hair keeps a quotient that is
// whole in exact arithmetic from being rounded down below it.
int DesignLength(int length, double factor, int designLength)
{
    return std::max(designLength, static_cast<int>(std::floor(length / factor + 1e-6)));
}

} // namespace

GameScreenScale::GameScreenScale(const QSize& area)
    : mFactor(FactorFor(area))
    , mDesignArea(
          DesignLength(area.width(), mFactor, kDesignWidth), DesignLength(area.height(), mFactor, kDesignHeight))
{
}

double GameScreenScale::Factor() const
{
    return mFactor;
}

QSize GameScreenScale::DesignArea() const
{
    return mDesignArea;
}

// Edges are mapped rather than sizes, so neighbours stay flush and the far
// edge of the design area lands on that of the area.
QRect GameScreenScale::Map(const QRect& design) const
{
    const int left = Map(design.left());
    const int top = Map(design.top());
    return QRect(left, top, Map(design.left() + design.width()) - left, Map(design.top() + design.height()) - top);
}

int GameScreenScale::Map(int designLength) const
{
    return qRound(designLength * mFactor);
}

QSize GameScreenScale::FittedDesign(const QSize& area)
{
    const GameScreenScale scale(area);
    if (scale.Factor() >= 1.0)
        return QSize(kDesignWidth, kDesignHeight);
    return QSize(std::min(area.width(), scale.Map(kDesignWidth)), std::min(area.height(), scale.Map(kDesignHeight)));
}
