#pragma once
// Mouse-wheel scrolling of list grids: each wheel event scrolls the grid under the pointer by a
// step that grows with the grid's row count.

#include <optional>

namespace kavorin::common {
inline namespace WhellModule {

// A window's rectangle in screen coordinates.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Rows moved per wheel event for a grid of rowCount rows (header included): 1, 3, 5, 10 or 15.
int WheelStep(int rowCount);

// The grid's new top row for one wheel event, or nullopt when the grid does not move (disabled,
// or every row fits). Heights are in twips; a header height of 0 counts as no visible row.
std::optional<int> WheelTopRow(int rowCount, int topRow, double height, double headerHeight,
                               bool enabled, int rotation);

// True when the screen point lies in the rectangle, its right and bottom edges included.
bool PointInWindow(const ScreenRect& window, int x, int y);

}  // namespace WhellModule
}  // namespace kavorin::common
