#pragma once
// The layout check of a screen: controls that overlap a sibling or leave their window or frame
// (and, where a front end measures them, texts that their controls cut).

#include <string>
#include <vector>

namespace kavorin::forms {

class Form;

struct LayoutProblem {
    enum class Kind { Overlap, OutsideContainer, CutText };
    Kind kind = Kind::Overlap;
    std::string control;  // "Text12", "txtbar(3)"
    std::string other;    // the sibling (Overlap) or the container ("" for the window)
    std::string message;  // readable description
};

// Looks at every control that would be visible when the screen is shown (its own Visible and
// that of its containers): it must lie inside its container (the window's client area, a frame
// or a picture box) and must not overlap another such control of the same container, unless one
// of the two allows overlaps. Menus and timers are not looked at.
std::vector<LayoutProblem> CheckLayout(const Form& form);

// The problems as lines of text, for test output.
std::string Describe(const std::vector<LayoutProblem>& problems);

}  // namespace kavorin::forms
