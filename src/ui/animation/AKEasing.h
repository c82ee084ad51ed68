#pragma once

#include <cstdint>

// Robert Penner's easing equations. Each gives the value of a quantity at time
// t that starts at b, changes by c in total and takes the time d; the Elastic
// functions also take an amplitude a and a period p, the Back functions an
// overshoot s (-1 for the standard 1.70158). Pure functions.
namespace AKEasing {

double linearTween(double t, double b, double c, double d);
double easeInQuad(double t, double b, double c, double d);
double easeOutQuad(double t, double b, double c, double d);
double easeInOutQuad(double t, double b, double c, double d);
double easeInCubic(double t, double b, double c, double d);
double easeOutCubic(double t, double b, double c, double d);
double easeInOutCubic(double t, double b, double c, double d);
double easeInQuart(double t, double b, double c, double d);
double easeOutQuart(double t, double b, double c, double d);
double easeInOutQuart(double t, double b, double c, double d);
double easeInQuint(double t, double b, double c, double d);
double easeOutQuint(double t, double b, double c, double d);
double easeInOutQuint(double t, double b, double c, double d);
double easeInSine(double t, double b, double c, double d);
double easeOutSine(double t, double b, double c, double d);
double easeInOutSine(double t, double b, double c, double d);
double easeInExpo(double t, double b, double c, double d);
double easeOutExpo(double t, double b, double c, double d);
double easeInOutExpo(double t, double b, double c, double d);
double easeInCirc(double t, double b, double c, double d);
double easeOutCirc(double t, double b, double c, double d);
double easeInOutCirc(double t, double b, double c, double d);
double easeInElastic(double t, double b, double c, double d, double a, double p);
double easeOutElastic(double t, double b, double c, double d, double a, double p);
double easeInOutElastic(double t, double b, double c, double d, double a, double p);
double easeInBack(double t, double b, double c, double d, double s);
double easeOutBack(double t, double b, double c, double d, double s);
double easeInOutBack(double t, double b, double c, double d, double s);
double easeInBounce(double t, double b, double c, double d);
double easeOutBounce(double t, double b, double c, double d);
double easeInOutBounce(double t, double b, double c, double d);

// Number of equations; valid indices run from 0 to Count - 1.
inline constexpr std::int32_t Count = 31;

// The equation of the given index (0 linearTween ... 30 easeInOutBounce), with
// the default amplitude, period and overshoot; 0.0 for any other index.
double getEaseValue(std::int32_t index, double t, double b, double c, double d);

} // namespace AKEasing
