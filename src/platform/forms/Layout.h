#pragma once
// The layout check of a screen: controls that overlap a sibling or leave their window or frame,
// pictures drawn over controls, a tab order that jumps between groups (and, where a front end
// measures them, texts that their controls cut).

#include <string>
#include <vector>

namespace kavorin::forms {

class Form;

struct LayoutProblem {
    enum class Kind { Overlap, DrawnOver, OutsideContainer, TabOrder, CutText };
    Kind kind = Kind::Overlap;
    std::string control;  // "Text12", "txtbar(3)"
    std::string other;    // the sibling (Overlap) or the container ("" for the window)
    std::string message;  // readable description
};

// Looks at every control that would be visible when the screen is shown (its own Visible and
// that of its containers): it must lie inside its container (the window's client area, a frame
// or a picture box) and must not overlap another such control of the same container, unless one
// of the two allows overlaps. Even then a picture (image or picture box) may only lie behind the
// other controls: one drawn over a control that is not a picture (declared after it) is a
// problem. Menus and timers are not looked at.
// The tab order of the shown tab stops must go through each group of choices (a frame or picture
// box whose tab stops are check boxes and option buttons) without a stop in another group, and
// through the groups of one container as they are drawn: one above another in a column first,
// one left of another in a row first.
std::vector<LayoutProblem> CheckLayout(const Form& form);

// The problems as lines of text, for test output.
std::string Describe(const std::vector<LayoutProblem>& problems);

}  // namespace kavorin::forms
