#pragma once
// The wheel on the list screens: the grid under the pointer scrolls.

#include "common/Wheel.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"

namespace kavorin::common {
inline namespace WhellModule {

// Scrolls the grid by one wheel event (key state and position are not used).
inline void ScrollGridByWheel(forms::FlexGrid& grid, int keys, int rotation, int x, int y) {
    const auto top = WheelTopRow(grid.Rows(), grid.TopRow(), grid.Height(), grid.RowHeight(0),
                                 grid.EffectiveEnabled(), rotation);
    if (top) grid.SetTopRow(*top);
}

// A list screen's MouseWheel: every grid of the screen whose rectangle holds the pointer (in the
// screen's client coordinates, as the wheel event gives it) scrolls.
inline void ScrollGridsUnderPointer(forms::Form& form, int keys, int rotation, int x, int y) {
    for (forms::Control* control : form.Controls()) {
        auto* grid = dynamic_cast<forms::FlexGrid*>(control);
        if (grid == nullptr) continue;
        const forms::Rect r = grid->BoundsInForm();
        if (PointInWindow(ScreenRect{r.left, r.top, r.right(), r.bottom()}, x, y))
            ScrollGridByWheel(*grid, keys, rotation, x, y);
    }
}

}  // namespace WhellModule
}  // namespace kavorin::common
