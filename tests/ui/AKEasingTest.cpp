/*
 * Checks AKEasing::getEaseValue(index, t, b, c, d), where b is the start value, c the change and d
 * the duration. The tests cover the end points every easing must reach, hand-computed midpoints,
 * unknown indices, elastic easings with no change, and exact end values of the exponential
 * easings.
 */
#include "UiTestPrinters.h"
#include "ui/animation/AKEasing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AKEasingTest, EveryEquationStartsAtBAndEndsAtBPlusC)
{
    for (std::int32_t index = 0; index < AKEasing::Count; ++index) {
        SCOPED_TRACE(index);
        // At t 0 every easing gives b, 100, and at t = d = 10 it gives b + c = 150.
        EXPECT_NEAR(AKEasing::getEaseValue(index, 0, 100, 50, 10), 100, 1e-6);
        EXPECT_NEAR(AKEasing::getEaseValue(index, 10, 100, 50, 10), 150, 1e-6);
    }
}

TEST(AKEasingTest, KnownValuesOfThePublishedEquations)
{
    struct Case
    {
        std::int32_t index;
        double t, b, c, d, expected;
    };
    // Halfway cases: easeInQuad gives 100 × 0.5² = 25, easeInCubic 100 × 0.5³ = 12.5, and
    // easeOutSine 100 × sin(π/4) = 70.71068.
    const Case cases[] = {
        {0, 5, 100, 50, 10, 125}, // linearTween
        {1, 5, 0, 100, 10, 25}, // easeInQuad
        {2, 5, 0, 100, 10, 75}, // easeOutQuad
        {3, 5, 0, 100, 10, 50}, // easeInOutQuad
        {4, 5, 0, 100, 10, 12.5}, // easeInCubic
        {5, 5, 0, 100, 10, 87.5}, // easeOutCubic
        {7, 5, 0, 100, 10, 6.25}, // easeInQuart
        {10, 5, 0, 100, 10, 3.125}, // easeInQuint
        {14, 5, 0, 100, 10, 70.71068}, // easeOutSine
        {15, 5, 0, 100, 10, 50}, // easeInOutSine
        {16, 5, 0, 100, 10, 3.125}, // easeInExpo
        {18, 5, 0, 100, 10, 50}, // easeInOutExpo
        {19, 5, 0, 100, 10, 13.39746}, // easeInCirc
        {25, 0.5, 0, 100, 1, -8.76975}, // easeInBack moves away first
        {26, 0.5, 0, 100, 1, 108.76975}, // easeOutBack overshoots
        {29, 0.5, 0, 100, 1, 76.5625}, // easeOutBounce
        {28, 0.5, 0, 100, 1, 23.4375}, // easeInBounce
        {30, 0.25, 0, 100, 1, 11.71875}, // easeInOutBounce
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_NEAR(AKEasing::getEaseValue(c.index, c.t, c.b, c.c, c.d), c.expected, 1e-5);
    }
}

TEST(AKEasingTest, UnknownIndexGivesZero)
{
    // -1 and 31 lie on either side of the indices 0 to 30 used above, and 1000 is far outside; all
    // must give 0.
    for (std::int32_t index : {-1, 31, 1000})
        EXPECT_EQ(AKEasing::getEaseValue(index, 3, 100, 50, 10), 0.0);
}

TEST(AKEasingTest, ElasticWithoutChangeStaysAtB)
{
    for (std::int32_t index : {22, 23, 24}) {
        // With c 0 the value must stay at b over the whole duration, including the interior
        // points.
        for (double t : {0.0, 1.0, 3.3, 7.0, 10.0})
            EXPECT_NEAR(AKEasing::getEaseValue(index, t, 40, 0, 10), 40, 1e-9) << index << " at " << t;
    }
}

TEST(AKEasingTest, ExponentialEndsAreExact)
{
    // EXPECT_EQ rather than EXPECT_NEAR: the ends must be exactly 7 at t 0 and 7 + 3 = 10 at t = d
    // = 10.
    EXPECT_EQ(AKEasing::easeInExpo(0, 7, 3, 10), 7);
    EXPECT_EQ(AKEasing::easeOutExpo(10, 7, 3, 10), 10);
    EXPECT_EQ(AKEasing::easeInOutExpo(0, 7, 3, 10), 7);
    EXPECT_EQ(AKEasing::easeInOutExpo(10, 7, 3, 10), 10);
}

} // namespace
