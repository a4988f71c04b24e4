#pragma once
// Texts that a screen's window cuts: a caption wider or taller than the room its control gives
// it, an entry of a list wider than the list's field, a grid whose columns run past its width.

#include <vector>

#include "platform/forms/Layout.h"

namespace kavorin::forms {
class Form;
}

namespace kavorin::qt {

class FormWindow;

// The cut texts of the shown controls of a window brought up to date with its screen.
std::vector<forms::LayoutProblem> CheckCutTexts(const forms::Form& form, const FormWindow& window);

}  // namespace kavorin::qt
