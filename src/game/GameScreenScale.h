#pragma once

#include <QtCore/QRect>
#include <QtCore/QSize>

// How the game screen's design of 1024 × 768 pixels fits an area: at its own
// size on an area that holds it, scaled down uniformly on a smaller one (a TV
// under display scaling, a window on a small screen). The controls are laid
// out in design pixels over DesignArea, which covers the whole area, and
// mapped into the area's pixels with Map.
class GameScreenScale
{
public:
    static constexpr int kDesignWidth = 1024;
    static constexpr int kDesignHeight = 768;

    // The design at its own size.
    GameScreenScale() = default;
    explicit GameScreenScale(const QSize& area);

    // 1 on an area that holds the design (or is empty), less on a smaller one.
    double Factor() const;
    // The area in design pixels; never smaller than the design.
    QSize DesignArea() const;
    // A rectangle or a length in design pixels, in pixels of the area.
    QRect Map(const QRect& design) const;
    int Map(int designLength) const;

    // The largest size of the design's proportions within area: the design
    // itself when area holds it.
    static QSize FittedDesign(const QSize& area);

private:
    double mFactor = 1.0;
    QSize mDesignArea{kDesignWidth, kDesignHeight};
};
