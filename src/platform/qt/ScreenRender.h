#pragma once
// Renders a screen offscreen to a PNG, for the screen tests and for looking at a layout.

#include <string>
#include <vector>

#include "platform/forms/Layout.h"

namespace kavorin::forms {
class Form;
}

namespace kavorin::qt {

struct ScreenShot {
    std::string path;  // the PNG written ("" when it could not be written)
    std::vector<forms::LayoutProblem> problems;
};

// Draws the screen as its window would show it (needs a QApplication) into
// <folder>/<FormName>.png; folder defaults to $KAVORIN_BUILD_DIR/screens (or ./screens).
// Returns the file and the layout problems of the screen, with the texts its window cuts.
ScreenShot RenderScreen(forms::Form& form, const std::string& folder = {});

}  // namespace kavorin::qt
