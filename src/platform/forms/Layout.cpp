#include "platform/forms/Layout.h"

#include <sstream>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

namespace kavorin::forms {

namespace {

bool IsVisual(const Control& c) {
    return c.Kind() != ControlKind::Menu && c.Kind() != ControlKind::Timer;
}

}  // namespace

std::vector<LayoutProblem> CheckLayout(const Form& form) {
    std::vector<LayoutProblem> out;
    std::vector<const Control*> shown;
    for (const Control* c : form.Controls())
        if (IsVisual(*c) && c->EffectiveVisible()) shown.push_back(c);

    for (const Control* c : shown) {
        const Control* box = c->Container();
        const Rect area = box ? Rect{0, 0, box->Width(), box->Height()}
                              : Rect{0, 0, form.ScaleWidth(), form.ScaleHeight()};
        const Rect& r = c->Bounds();
        if (r.left < area.left || r.top < area.top || r.right() > area.right() ||
            r.bottom() > area.bottom()) {
            LayoutProblem p;
            p.kind = LayoutProblem::Kind::OutsideContainer;
            p.control = c->DisplayName();
            p.other = box ? box->DisplayName() : std::string();
            std::ostringstream m;
            m << p.control << " (" << r.left << "," << r.top << " " << r.width << "x" << r.height
              << ") leaves " << (box ? p.other : std::string("the window")) << " (" << area.width
              << "x" << area.height << ")";
            p.message = m.str();
            out.push_back(std::move(p));
        }
    }

    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Control* a = shown[i];
            const Control* b = shown[j];
            if (a->Container() != b->Container() || a->AllowOverlap() || b->AllowOverlap())
                continue;
            if (!a->Bounds().Intersects(b->Bounds())) continue;
            LayoutProblem p;
            p.kind = LayoutProblem::Kind::Overlap;
            p.control = a->DisplayName();
            p.other = b->DisplayName();
            p.message = p.control + " overlaps " + p.other;
            out.push_back(std::move(p));
        }
    }
    return out;
}

std::string Describe(const std::vector<LayoutProblem>& problems) {
    std::string s;
    for (const auto& p : problems) s += "  " + p.message + "\n";
    return s;
}

}  // namespace kavorin::forms
