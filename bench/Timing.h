/*
 * Converts steady-clock durations to fractional milliseconds and gives the median of a set of
 * times.
 */
#pragma once
// Times in milliseconds, and their median.

#include <algorithm>
#include <chrono>
#include <vector>

namespace kavorin::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    // An even count averages the middle pair: {1, 2, 4, 9} gives 3.
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

}  // namespace kavorin::bench
