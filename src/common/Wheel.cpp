/*
 * Wheel arithmetic for grids, with no access to controls. WheelStep picks the row step from the
 * row count, WheelTopRow applies it to the top row within the grid's bounds, and PointInWindow
 * tests the pointer against a rectangle.
 */
#include "common/Wheel.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kavorin::common {
inline namespace WhellModule {
namespace {

struct StepRow {
    int fromRows;
    int step;
};
// Ordered from the largest threshold down, so the first match wins: 250 rows give 10 and 60 give
// 3. A negative count matches none and gets the fallback 1.
constexpr std::array<StepRow, 5> kSteps{{{400, 15}, {200, 10}, {100, 5}, {50, 3}, {0, 1}}};

}  // namespace

int WheelStep(int rowCount) {
    for (const auto& s : kSteps) {
        if (rowCount >= s.fromRows) return s.step;
    }
    return 1;
}

std::optional<int> WheelTopRow(int rowCount, int topRow, double height, double headerHeight,
                               bool enabled, int rotation) {
    const int step = WheelStep(rowCount);
    // Rows that fit, with the header row taken off: height 3000 with a header of 300 gives 9, so a
    // grid of 10 rows does not move.
    const int visible =
        headerHeight > 0 ? static_cast<int>(std::floor(height / headerHeight)) - 1 : 0;
    if (!enabled) return std::nullopt;
    if (rowCount - 1 <= visible) return std::nullopt;
    // Positive rotation scrolls up, never above row 1; otherwise the grid scrolls down, never past
    // the last row. With 120 rows, top row 3 and rotation up, max(3-5,1) gives 1.
    if (rotation > 0) return std::max(topRow - step, 1);
    return std::min(topRow + step, rowCount - 1);
}

bool PointInWindow(const ScreenRect& window, int x, int y) {
    return window.left <= x && x <= window.right && window.top <= y && y <= window.bottom;
}

}  // namespace WhellModule
}  // namespace kavorin::common
