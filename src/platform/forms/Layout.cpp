#include "platform/forms/Layout.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

namespace kavorin::forms {

namespace {

bool IsVisual(const Control& c) {
    return c.Kind() != ControlKind::Menu && c.Kind() != ControlKind::Timer;
}

bool IsPicture(const Control& c) {
    return c.Kind() == ControlKind::Image || c.Kind() == ControlKind::PictureBox;
}

// A frame or picture box holding tab stops, and the places of its tab stops in the screen's tab
// order.
struct Group {
    const Control* box = nullptr;
    std::vector<std::size_t> places;
};

bool DrawnBefore(const Rect& a, const Rect& b) {
    const bool sameColumn = a.left < b.right() && b.left < a.right();
    const bool sameRow = a.top < b.bottom() && b.top < a.bottom();
    return (sameColumn && a.bottom() <= b.top) || (sameRow && a.right() <= b.left);
}

// The keyboard goes through a group of choices without a stop in another group, and through the
// groups of one container in the order they are drawn: down a column, and from left to right
// along a row.
void CheckTabGroups(const Form& form, std::vector<LayoutProblem>& out) {
    std::vector<const Control*> stops;
    for (const Control* c : form.Controls())
        if (c->TabStop() && c->IsFocusableKind() && c->EffectiveVisible()) stops.push_back(c);
    std::stable_sort(stops.begin(), stops.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });

    std::vector<Group> all;
    std::map<const Control*, std::size_t> groupOf;
    for (std::size_t k = 0; k < stops.size(); ++k)
        for (const Control* box = stops[k]->Container(); box; box = box->Container()) {
            const auto [it, added] = groupOf.try_emplace(box, all.size());
            if (added) all.push_back({box, {}});
            all[it->second].places.push_back(k);
        }
    // A group is a frame of choices: every tab stop in it a check box or an option button. A
    // frame of entry fields goes in the order of the work done in it, which may cross frames.
    std::vector<Group> groups;
    for (Group& g : all)
        if (std::ranges::all_of(g.places, [&](std::size_t k) {
                return stops[k]->Kind() == ControlKind::CheckBox ||
                       stops[k]->Kind() == ControlKind::OptionButton;
            }))
            groups.push_back(std::move(g));

    const auto problem = [&](const Control& c, const Control* other, std::string message) {
        LayoutProblem p;
        p.kind = LayoutProblem::Kind::TabOrder;
        p.control = c.DisplayName();
        p.other = other ? other->DisplayName() : std::string();
        p.message = std::move(message);
        out.push_back(std::move(p));
    };
    // Between two stops of a group the keyboard may reach a control of the window or of a frame
    // around the group (a list under a search band), never one of another group.
    for (const Group& g : groups)
        for (std::size_t i = 0; i + 1 < g.places.size(); ++i)
            if (const auto away = std::ranges::find_if(
                    stops.begin() + static_cast<std::ptrdiff_t>(g.places[i]) + 1,
                    stops.begin() + static_cast<std::ptrdiff_t>(g.places[i + 1]),
                    [&](const Control* c) {
                        const Control* box = c->Container();
                        return box && box != g.box && !g.box->IsInside(*box);
                    });
                away != stops.begin() + static_cast<std::ptrdiff_t>(g.places[i + 1])) {
                problem(*g.box, *away,
                        "the tab order leaves " + g.box->DisplayName() + " for " +
                            (*away)->DisplayName() + " and comes back");
                break;
            }
    for (const Group& a : groups)
        for (const Group& b : groups) {
            if (a.box->Container() != b.box->Container()) continue;
            if (DrawnBefore(a.box->Bounds(), b.box->Bounds()) &&
                b.places.front() < a.places.front())
                problem(*b.box, a.box,
                        "the tab order goes through " + b.box->DisplayName() + " before " +
                            a.box->DisplayName() + ", which is drawn before it");
        }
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
            const Control* b = shown[j];  // drawn after a, so over it
            if (a->Container() != b->Container() || !a->Bounds().Intersects(b->Bounds())) continue;
            LayoutProblem p;
            if (!a->AllowOverlap() && !b->AllowOverlap()) {
                p.kind = LayoutProblem::Kind::Overlap;
                p.control = a->DisplayName();
                p.other = b->DisplayName();
                p.message = p.control + " overlaps " + p.other;
            } else if (IsPicture(*b) && !IsPicture(*a)) {
                // A picture may lie behind other controls, never over them: what they show
                // or what is typed into them would be hidden.
                p.kind = LayoutProblem::Kind::DrawnOver;
                p.control = b->DisplayName();
                p.other = a->DisplayName();
                p.message = p.control + " is drawn over " + p.other;
            } else {
                continue;
            }
            out.push_back(std::move(p));
        }
    }
    CheckTabGroups(form, out);
    return out;
}

std::string Describe(const std::vector<LayoutProblem>& problems) {
    std::string s;
    for (const auto& p : problems) s += "  " + p.message + "\n";
    return s;
}

}  // namespace kavorin::forms
