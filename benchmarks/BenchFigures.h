#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

// The figures the benchmarks report: time between two moments, medians, and
// the machine's load beside them.
namespace BenchFigures {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The load average of the last minute; -1 when unknown.
inline double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

} // namespace BenchFigures
