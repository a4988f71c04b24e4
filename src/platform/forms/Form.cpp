/*
 * Keeps a form's controls in registration order and manages the form's tab order, keyboard focus,
 * size, window settings and shown or unloaded state, relaying activation, hiding, unloading and
 * message boxes to the App. Controls join through Register and leave through Unregister;
 * ReorderTab renumbers the tab indexes, and NextTabStop walks them from the focused control,
 * treating an option group as one stop. PressKey sends Tab to NextTabStop, other keys to the
 * focused control, and Escape on to UserClose. Most setters store the value and call Touch;
 * SetClientSize raises Form_Resize only once RunLoad has finished.
 */
#include "platform/forms/Form.h"

#include <algorithm>

#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/TextUtil.h"

namespace kavorin::forms {

namespace {
// Menus and timers get no tab index from Register and are skipped by every tab walk.
bool InTabOrder(const Control& c) {
    return c.Kind() != ControlKind::Menu && c.Kind() != ControlKind::Timer;
}

bool IsOption(const Control* c) {
    return c && c->Kind() == ControlKind::OptionButton;
}

// Option buttons of one container are one group.
bool SameGroup(const Control* a, const Control* b) {
    return IsOption(a) && IsOption(b) && a->Container() == b->Container();
}
}  // namespace

// The caption starts as the form's name.
Form::Form(App& app, std::string name) : app_(app), name_(std::move(name)), caption_(name_) {}

Form::~Form() = default;

void Form::Register(Control& c) {
    controls_.push_back(&c);
    // Each control in the tab order takes the next number after the last one given, so tab indexes
    // follow registration order.
    if (InTabOrder(c)) c.tabIndex_ = nextTabIndex_++;
}

void Form::Unregister(Control& c) {
    // Clearing focus first keeps focus_ from pointing at a control that is leaving.
    if (focus_ == &c) focus_ = nullptr;
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &c), controls_.end());
}

// A control outside the tab order just takes the index, with no renumbering.
void Form::ReorderTab(Control& c, int index) {
    if (!InTabOrder(c)) {
        c.tabIndex_ = index;
        return;
    }
    std::vector<Control*> order;
    for (Control* k : controls_)
        if (InTabOrder(*k) && k != &c) order.push_back(k);
    // The stable sort keeps controls with equal indexes in registration order.
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->tabIndex_ < b->tabIndex_;
    });
    // The index is clamped, so 9 on a three-control order puts the control last; everyone is then
    // renumbered from 0 so indexes stay dense. Example: A0, B1, C2 with C moved to 0 gives C0, A1,
    // B2.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(order.size())));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), &c);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Only controls whose index really changed are touched.
        if (order[i]->tabIndex_ != static_cast<int>(i)) {
            order[i]->tabIndex_ = static_cast<int>(i);
            order[i]->Touch();
        }
    }
}

void Form::ControlGoingAway(Control& c) {
    // Focus is dropped when it sits on the control going away or on anything inside it.
    if (focus_ && (focus_ == &c || focus_->IsInside(c))) focus_ = nullptr;
}

void Form::MoveFocus(Control* to) {
    if (focus_ == to) return;
    Control* old = focus_;
    focus_ = to;
    Touch();
    if (old && old->LostFocus) old->LostFocus();
    // A LostFocus handler may have moved focus elsewhere; GotFocus is raised only if `to` still
    // holds it.
    if (focus_ == to && to && to->GotFocus) to->GotFocus();
}

void Form::SetCaption(std::string c) {
    caption_ = std::move(c);
    Touch();
}

void Form::SetLeft(int v) {
    Move(v, top_);
}
void Form::SetTop(int v) {
    Move(left_, v);
}
void Form::Move(int left, int top) {
    left_ = left;
    top_ = top;
    Touch();
}

namespace {
int ChromeWidth(BorderStyle b) {
    return b == BorderStyle::None ? 0 : 2 * kWindowBorder;
}
}  // namespace

int Form::Width() const {
    return clientWidth_ + ChromeWidth(borderStyle_);
}

int Form::Height() const {
    int h = clientHeight_;
    // Borders and title count unless the form has no border; one menu bar is added when any
    // visible top-level menu (one without a parent) exists.
    if (borderStyle_ != forms::BorderStyle::None) h += 2 * kWindowBorder + kWindowTitle;
    for (const Control* c : controls_) {
        if (c->Kind() == ControlKind::Menu && !static_cast<const Menu*>(c)->Parent() &&
            c->Visible()) {
            h += kWindowMenuBar;
            break;
        }
    }
    return h;
}

void Form::SetWidth(int v) {
    SetClientSize(std::max(0, v - ChromeWidth(borderStyle_)), clientHeight_);
}

void Form::SetHeight(int v) {
    // Works by difference, so the chrome and menu bar are subtracted whatever they measure.
    // Example: client height 3000 with Height() 3500 and v = 4000 gives a client height of 3500.
    SetClientSize(clientWidth_, std::max(0, clientHeight_ + v - Height()));
}

void Form::SetClientSize(int width, int height) {
    // An unchanged size raises neither Touch nor Form_Resize.
    if (width == clientWidth_ && height == clientHeight_) return;
    clientWidth_ = width;
    clientHeight_ = height;
    Touch();
    // Form_Resize is raised only after Form_Load has finished once.
    if (loadedOnce_) Form_Resize();
}

void Form::SetBorderStyle(forms::BorderStyle b) {
    borderStyle_ = b;
    Touch();
}
void Form::SetMinButton(bool v) {
    minButton_ = v;
    Touch();
}
void Form::SetMaxButton(bool v) {
    maxButton_ = v;
    Touch();
}
void Form::SetControlBox(bool v) {
    controlBox_ = v;
    Touch();
}
void Form::SetShowInTaskbar(bool v) {
    showInTaskbar_ = v;
    Touch();
}
void Form::SetStartUpPosition(StartPosition p) {
    startPosition_ = p;
    Touch();
}
void Form::SetWindowState(forms::WindowState s) {
    windowState_ = s;
    Touch();
}
void Form::SetBackColor(Color c) {
    backColor_ = c;
    Touch();
}
void Form::SetPicture(forms::Picture p) {
    picture_ = std::move(p);
    Touch();
}
void Form::SetMousePointer(forms::MousePointer p) {
    mousePointer_ = p;
    Touch();
}
void Form::SetFont(const FontInfo& f) {
    font_ = f;
    Touch();
}

void Form::SetShowsWithoutActivating(bool v) {
    showsWithoutActivating_ = v;
    Touch();
}

void Form::Show() {
    if (unloaded_) return;
    // The opener is taken only when a hidden form is shown: a dialog that activates remembers the
    // form active before it.
    if (!visible_) {
        Form* active = app_.ActiveForm();
        opener_ = IsDialog() && active != this && !showsWithoutActivating_ ? active : nullptr;
    }
    visible_ = true;
    ++showCount_;
    Touch();
    // A form that shows without activating does not become active and gets no Form_Activate.
    if (!showsWithoutActivating_) {
        app_.Activate(*this);
        Form_Activate();
    }
    FocusFirstIfNone();
}

void Form::FocusFirstIfNone() {
    if (!focus_) FocusFirstTabStop();
}

bool Form::FocusFirstTabStop() {
    if (!AcceptsInput()) return false;
    Control* const was = focus_;
    // Starting from no focus makes NextTabStop return the first stop; focus is restored so that
    // SetFocus sees the real previous control.
    focus_ = nullptr;  // the order is walked from its start
    Control* first = NextTabStop();
    focus_ = was;
    return first && first->SetFocus();
}

void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    Touch();
    app_.FormHidden(*this);
}

void Form::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    Touch();
    if (v) FocusFirstIfNone();
}

bool Form::Unload() {
    if (unloaded_) return true;
    // Form_Unload returning true cancels the unload.
    if (Form_Unload()) return false;
    if (unloaded_) return true;  // Form_Unload ended the program
    unloaded_ = true;
    visible_ = false;
    focus_ = nullptr;
    // Timers are disarmed so none fire for an unloaded form.
    for (Control* c : controls_)
        if (c->Kind() == ControlKind::Timer) static_cast<Timer*>(c)->Disarm();
    Touch();
    app_.MarkUnloaded(*this);
    return true;
}

void Form::Refresh() {
    Touch();
}

void Form::RunLoad() {
    Form_Load();
    loadedOnce_ = true;
}

Control* Form::NextTabStop(bool backwards) const {
    std::vector<Control*> order;
    for (Control* c : controls_)
        if (InTabOrder(*c)) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    if (backwards) std::reverse(order.begin(), order.end());
    const auto n = order.size();
    if (n == 0) return nullptr;
    std::size_t start = 0;
    if (focus_) {
        const auto it = std::find(order.begin(), order.end(), focus_);
        // Without focus, or with a focused control outside the order, the walk starts at the first
        // control; otherwise it starts just after the focused one and wraps around.
        start = it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin()) + 1;
    }
    auto stops = [](const Control* c) { return c->TabStop() && c->CanFocus(); };
    // An option group is one tab stop, as a group of the window is: Tab enters it at its chosen
    // option (at the first one reached while none is chosen) and leaves it for the next stop, so
    // that the arrow keys, not Tab, go through its options.
    auto chosenStandsFor = [&](const Control* c) {
        // An unchosen option is passed over while a chosen option of its group can take focus, so
        // Tab lands on the chosen one.
        if (static_cast<const OptionButton*>(c)->Value()) return false;
        return std::any_of(order.begin(), order.end(), [&](const Control* o) {
            return SameGroup(o, c) && static_cast<const OptionButton*>(o)->Value() && stops(o);
        });
    };
    for (std::size_t k = 0; k < n; ++k) {
        Control* c = order[(start + k) % n];
        if (c == focus_ || !stops(c)) continue;
        // Options of the focused control's group are skipped, so Tab leaves the group.
        if (IsOption(c) && (SameGroup(c, focus_) || chosenStandsFor(c))) continue;
        return c;
    }
    return nullptr;
}

namespace {

// A box entered with the keyboard has its whole text selected, so typing replaces it; a GotFocus
// handler that placed the caret or a selection itself keeps what it chose.
void SelectAllOnKeyboardEntry(Control& c) {
    if (c.Kind() == ControlKind::TextBox) {
        auto& box = static_cast<TextBox&>(c);
        if (box.SelStart() == 0 && box.SelLength() == 0) box.SetSelLength(box.TextLength());
    } else if (c.Kind() == ControlKind::ComboBox) {
        auto& combo = static_cast<ComboBox&>(c);
        if (combo.Style() != ComboStyle::DropDownList && combo.SelStart() == 0 &&
            combo.SelLength() == 0)
            combo.SetSelLength(text::Length(combo.Text()));
    }
}

}  // namespace

void Form::PressKey(int keyCode, int shift) {
    if (!AcceptsInput()) return;
    if (keyCode == vbKeyTab) {
        if (Control* next = NextTabStop((shift & vbShiftMask) != 0)) {
            next->SetFocus();
            // The text is selected only if SetFocus really moved focus there.
            if (focus_ == next) SelectAllOnKeyboardEntry(*next);
        }
        return;
    }
    if (Control* target = focus_) {
        target->UserKeyDown(keyCode, shift);
        // After KeyDown these four keys are also typed as characters to the control.
        if (keyCode == vbKeyReturn || keyCode == vbKeyBack || keyCode == vbKeyEscape ||
            keyCode == vbKeySpace)
            target->TypeKey(static_cast<char32_t>(keyCode));
    }
    // The control saw Escape first (the calendar closes itself on it); a dialog or a list screen
    // still open closes as with its close box.
    if (keyCode == vbKeyEscape && ClosesWithEscape() && AcceptsInput()) UserClose();
}

Control* Form::FindControl(std::string_view name, int index) const {
    for (Control* c : controls_)
        if (c->Name() == name && c->Index() == index) return c;
    // With a negative index, the first control of that name matches whatever its index.
    if (index < 0)
        for (Control* c : controls_)
            if (c->Name() == name) return c;
    return nullptr;
}

std::vector<Menu*> Form::Menus() const {
    std::vector<Menu*> out;
    for (Control* c : controls_)
        if (c->Kind() == ControlKind::Menu) out.push_back(static_cast<Menu*>(c));
    return out;
}

int Form::MsgBox(std::string_view text, int style, std::string_view title) {
    return app_.MsgBox(text, style, title);
}

bool Form::AskToDelete(std::string_view question, std::string_view title) {
    // The second button is the default, so only an explicit Yes returns true.
    return MsgBox(question, vbYesNo + vbQuestion + vbDefaultButton2, title) == vbYes;
}

}  // namespace kavorin::forms
