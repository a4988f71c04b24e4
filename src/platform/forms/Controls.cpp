/*
 * Implements the simple control kinds: setters, user actions and a few derived values. Each setter
 * stores its value and calls Touch, so the revision the front end watches moves on. Some setters
 * also raise an event: CheckBox and OptionButton raise Click, DatePicker raises Change, and
 * FileListBox raises Click. The User* methods first check AcceptsInput and take the focus, then go
 * through the same setters code uses, so events fire the same way whichever side makes the change.
 * Option buttons find their group by scanning the owner form's controls for option buttons with
 * the same container. Timers compute a due time from the application's clock and report arming and
 * disarming to the application.
 */
#include "platform/forms/Controls.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/forms/App.h"
#include "platform/forms/Form.h"

namespace kavorin::forms {

// ---- CommandButton ----

CommandButton::CommandButton(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::CommandButton, index) {}

// Returning on an equal caption leaves the revision alone; the other setters here bump it on every
// call.
void CommandButton::SetCaption(std::string c) {
    if (caption_ == c) return;
    caption_ = std::move(c);
    Touch();
}
void OptionButton::OnKeyDown(int keyCode, int /*shift*/) {
    // Right and Down go forward and Left and Up go back; any other key leaves the control as it
    // is.
    const bool forward = keyCode == vbKeyRight || keyCode == vbKeyDown;
    if (!forward && keyCode != vbKeyLeft && keyCode != vbKeyUp) return;
    std::vector<OptionButton*> group;
    // The button itself is always part of the group; the others only count when they can take the
    // focus, so hidden or disabled options are passed over.
    for (Control* c : Owner().Controls())
        if (c->Kind() == ControlKind::OptionButton && c->Container() == Container() &&
            (c == this || c->CanFocus()))
            group.push_back(static_cast<OptionButton*>(c));
    // stable_sort keeps form order among buttons with equal tab indexes.
    std::stable_sort(group.begin(), group.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    if (n < 2) return;
    const auto at = std::find(group.begin(), group.end(), this) - group.begin();
    // Going back adds n - 1 rather than subtracting 1, so the modulo never sees a negative number.
    // With n = 3 and at = 0, back gives (0 + 2) % 3 = 2, the last one.
    OptionButton* next = group[static_cast<std::size_t>((at + (forward ? 1 : n - 1)) % n)];
    // The option is chosen only when the focus actually moved to it.
    if (next->SetFocus()) next->OnUserClick();
}

void OptionButton::TakeTypedChar(int code) {
    if (code == vbKeySpace) OnUserClick();
}

void CommandButton::SetPicture(forms::Picture p) {
    picture_ = std::move(p);
    Touch();
}
void CommandButton::SetDefault(bool v) {
    default_ = v;
    Touch();
}
void CommandButton::SetCancel(bool v) {
    cancel_ = v;
    Touch();
}

void CommandButton::TakeTypedChar(int code) {
    if (code == vbKeySpace) OnUserClick();
}

// ---- CheckBox ----

CheckBox::CheckBox(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::CheckBox, index) {}

void CheckBox::SetCaption(std::string c) {
    caption_ = std::move(c);
    Touch();
}

void CheckBox::SetValue(int v) {
    // Out-of-range values are pulled in: 5 becomes 2 (grayed) and -1 becomes 0. A value equal to
    // the current one fires nothing.
    v = std::clamp(v, 0, 2);
    if (v == value_) return;
    value_ = v;
    Touch();
    // Click fires for changes made by code as well as for user clicks.
    Fire(Click);
}

void CheckBox::SetAlignment(Align a) {
    alignment_ = a;
    Touch();
}

void CheckBox::OnUserClick() {
    // A grayed box (2) that is clicked becomes checked.
    SetValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}

// ---- OptionButton ----

OptionButton::OptionButton(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::OptionButton, index) {}

void OptionButton::SetCaption(std::string c) {
    caption_ = std::move(c);
    Touch();
}

void OptionButton::SetAlignment(Align a) {
    alignment_ = a;
    Touch();
}

void OptionButton::SetValue(bool v) {
    if (v == value_) return;
    // The other buttons are cleared through value_ directly, not through SetValue, so none of
    // their handlers run; each one cleared is touched so it redraws.
    if (v) {
        for (Control* c : Owner().Controls()) {
            if (c != this && c->Kind() == ControlKind::OptionButton &&
                c->Container() == Container()) {
                auto* o = static_cast<OptionButton*>(c);
                if (o->value_) {
                    o->value_ = false;
                    o->Touch();
                }
            }
        }
    }
    value_ = v;
    Touch();
    // Only becoming chosen fires Click; being cleared to false fires nothing.
    if (v) Fire(Click);
}

// A chosen option pressed again stays chosen, and its Click does not run again; the window's
// button, which the press turned off, is drawn again as chosen.
void OptionButton::OnUserClick() {
    if (value_) {
        // Only the revision moves, so the front end draws the button as chosen again.
        Touch();
        return;
    }
    SetValue(true);
}

// ---- Frame, Image ----

Frame::Frame(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Frame, index) {}

void Frame::SetCaption(std::string c) {
    caption_ = std::move(c);
    Touch();
}
void Frame::SetBorder(bool v) {
    border_ = v;
    Touch();
}

Image::Image(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Image, index) {}

void Image::SetPicture(forms::Picture p) {
    picture_ = std::move(p);
    Touch();
}
void Image::SetStretch(bool v) {
    stretch_ = v;
    Touch();
}
void Image::SetBorder(bool v) {
    border_ = v;
    Touch();
}

// ---- ProgressBar ----

ProgressBar::ProgressBar(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::ProgressBar, index) {}

void ProgressBar::SetMin(double v) {
    min_ = v;
    // Raising Min pulls the value up to it; Max is not adjusted.
    value_ = std::max(value_, min_);
    Touch();
}
void ProgressBar::SetMax(double v) {
    max_ = v;
    value_ = std::min(value_, max_);
    Touch();
}
void ProgressBar::SetValue(double v) {
    // The upper bound max(min_, max_) keeps std::clamp's precondition lo <= hi when Max < Min.
    // With Min 10, Max 5 and SetValue(7), the result is clamp(7, 10, 10) = 10.
    value_ = std::clamp(v, min_, std::max(min_, max_));
    Touch();
}

// ---- StatusBar ----

StatusBar::StatusBar(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::StatusBar, index) {
    // A new bar starts with one empty panel of the default width.
    panels_.push_back({});
}

int StatusBar::AddPanel(std::string text, int width) {
    panels_.push_back({std::move(text), width, Align::Left});
    Touch();
    // The returned number counts from 1, so it equals the new panel count.
    return PanelCount();
}

void StatusBar::RemovePanel(int number) {
    // At is called only for its range check, which throws before anything is erased.
    At(number);
    panels_.erase(panels_.begin() + (number - 1));
    Touch();
}

void StatusBar::ClearPanels() {
    panels_.clear();
    Touch();
}

// Panel numbers count from 1: number 0 or anything above PanelCount throws out_of_range naming the
// control.
StatusBar::Panel& StatusBar::At(int number) {
    if (number < 1 || number > PanelCount())
        throw std::out_of_range(DisplayName() + ": no panel " + std::to_string(number));
    return panels_[static_cast<std::size_t>(number - 1)];
}

const StatusBar::Panel& StatusBar::GetPanel(int number) const {
    // At only reads here, so the const_cast just lets the const getter reuse the same range check.
    return const_cast<StatusBar*>(this)->At(number);
}

void StatusBar::SetPanelText(int number, std::string text) {
    At(number).text = std::move(text);
    Touch();
}
void StatusBar::SetPanelWidth(int number, int width) {
    At(number).width = width;
    Touch();
}
void StatusBar::SetPanelAlignment(int number, Align a) {
    At(number).alignment = a;
    Touch();
}
void StatusBar::SetSimple(bool v) {
    simple_ = v;
    Touch();
}
void StatusBar::SetSimpleText(std::string t) {
    simpleText_ = std::move(t);
    Touch();
}

// ---- DatePicker, TimePicker, MonthView ----

DatePicker::DatePicker(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::DatePicker, index),
      value_(owner.app().Now().DateOnly()) {}

void DatePicker::SetValue(const DateTime& v) {
    // Change also fires for an equal date when a shown check box was unticked, because setting a
    // value always ticks it.
    const bool changed = v != value_ || (checkBox_ && !checked_);
    value_ = v;
    checked_ = true;
    Touch();
    if (changed) Fire(Change);
}

void DatePicker::SetShowCheckBox(bool v) {
    checkBox_ = v;
    Touch();
}

void DatePicker::SetChecked(bool v) {
    if (checked_ == v) return;
    checked_ = v;
    Touch();
    // Without a shown check box, checked_ still changes but no Change fires.
    if (checkBox_) Fire(Change);
}

void DatePicker::SetFormat(DateFormat f) {
    format_ = f;
    Touch();
}

void DatePicker::SetCustomFormat(std::string f) {
    customFormat_ = std::move(f);
    Touch();
}

bool DatePicker::UserSetValue(const DateTime& v) {
    if (!AcceptsInput()) return false;
    if (!HasFocus()) SetFocus();
    // A picker with the Time format skips the record-year check. Other formats refuse such a date
    // and show it as dd.mm.yyyy.
    if (format_ != DateFormat::Time && !v.IsRecordDate()) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%02d.%02d.%04d", v.day, v.month, v.year);
        RefuseDate(shown);
        return false;
    }
    SetValue(v);
    return true;
}

bool DatePicker::UserTypeDate(const std::optional<DateTime>& typed, std::string_view shown) {
    if (!AcceptsInput()) return false;
    // Unlike UserSetValue, this does not take the focus. A missing or out-of-range date is
    // refused, and the value stays.
    if (!typed || !typed->IsRecordDate()) {
        RefuseDate(shown);
        return false;
    }
    SetValue(*typed);
    return true;
}

void DatePicker::RefuseDate(std::string_view shown) {
    // The touch makes the front end draw the kept value over what the user entered.
    Touch();
    // The message names the text as shown and the years kFirstRecordYear to kLastRecordYear, with
    // an exclamation icon.
    Owner().MsgBox("Girilen Tarih Geçersiz: " + std::string(shown) +
                       "\n\nTarih GG.AA.YYYY olarak, " + std::to_string(kFirstRecordYear) +
                       " ile " + std::to_string(kLastRecordYear) +
                       " yılları arasında girilmelidir.",
                   vbExclamation);
}

bool DatePicker::UserSetChecked(bool v) {
    if (!checkBox_ || !AcceptsInput()) return false;
    if (!HasFocus()) SetFocus();
    SetChecked(v);
    return true;
}

void DatePicker::TakeTypedChar(int code) {
    // Space toggles only when the check box is shown; otherwise it is ignored.
    if (code == vbKeySpace && checkBox_) SetChecked(!checked_);
}

TimePicker::TimePicker(Form& owner, std::string name, int index)
    : DatePicker(owner, std::move(name), index) {
    DateTime now = owner.app().Now();
    // Milliseconds are zeroed so the time starts on a whole second.
    now.millisecond = 0;
    // Format is set before the value, so SetValue stores the current time on a picker that already
    // shows Time.
    SetFormat(DateFormat::Time);
    SetValue(now);
}

MonthView::MonthView(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::MonthView, index),
      value_(owner.app().Now().DateOnly()) {}

void MonthView::SetValue(const DateTime& v) {
    value_ = v;
    Touch();
}

bool MonthView::UserClickDate(const DateTime& day) {
    if (!AcceptsInput()) return false;
    if (!HasFocus()) SetFocus();
    SetValue(day);
    // DateClick gets the day after Value is set, and Click follows it.
    if (DateClick) DateClick(day);
    Fire(Click);
    return true;
}

// ---- Chart ----

Chart::Chart(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Chart, index) {}

void Chart::SetData(std::vector<Row> rows, std::string seriesLabel) {
    rows_ = std::move(rows);
    seriesLabel_ = std::move(seriesLabel);
    Touch();
}
void Chart::ClearData() {
    rows_.clear();
    seriesLabel_.clear();
    Touch();
}
void Chart::SetTitle(std::string t) {
    title_ = std::move(t);
    Touch();
}
void Chart::SetChartType(Type t) {
    type_ = t;
    Touch();
}

Chart::Scale Chart::ValueScale() const {
    // top starts at 0, so negative values never lower it; an empty or all-negative chart gets top
    // 0.
    double top = 0;
    bool whole = true;
    for (const Row& r : rows_) {
        top = std::max(top, r.value);
        whole = whole && r.value == std::floor(r.value);
    }
    // Any fractional value gives steps 0 and the largest value as top.
    if (!whole) return {top, 0};
    constexpr int kMaxSteps = 10;
    // Tries step sizes 1, 2, 5, 10, 20, 50 and so on until at most ten steps reach top. For top
    // 37: step 1 needs 37 steps and step 2 needs 19, both too many; step 5 gives ceil(37/5) = 8
    // steps, so the result is {40, 8}. For top 0, step 1 gives max(1, 0) = 1 step, so {1, 1}.
    for (double power = 1;; power *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * power;
            if (top > step * kMaxSteps) continue;
            const int steps = std::max(1, static_cast<int>(std::ceil(top / step)));
            return {steps * step, steps};
        }
    }
}

// ---- FileListBox ----

namespace {

char Lower(char c) {
    return AsciiLower(c);
}

// Wildcard match with * and ?, without regard to ASCII case.
bool WildMatch(std::string_view pat, std::string_view s) {
    // star remembers the last '*' seen in the pattern, and mark the position in s from which that
    // star is matching.
    std::size_t p = 0, i = 0, star = std::string_view::npos, mark = 0;
    while (i < s.size()) {
        // '?' matches any one character; all other characters are compared after ASCII
        // lowercasing.
        if (p < pat.size() && (pat[p] == '?' || Lower(pat[p]) == Lower(s[i]))) {
            ++p;
            ++i;
        } else if (p < pat.size() && pat[p] == '*') {
            // A star first matches nothing; the match goes on at the next pattern character.
            star = p++;
            mark = i;
        } else if (star != std::string_view::npos) {
            // Backtracks: the last star takes one more character of s, and matching starts again
            // just after it.
            p = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

bool MatchesAny(std::string_view patterns, std::string_view name) {
    std::size_t start = 0;
    // The <= lets a trailing empty segment be handled. An empty pattern string gives one empty
    // segment, which matches nothing.
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string_view::npos) end = patterns.size();
        std::string_view one = patterns.substr(start, end - start);
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
        // "*.*" takes names without a dot too.
        if (one == "*.*" || one == "*" || (!one.empty() && WildMatch(one, name))) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

FileListBox::FileListBox(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::FileListBox, index) {}

void FileListBox::SetPath(std::string folder) {
    path_ = std::move(folder);
    Refresh();
}

void FileListBox::SetPattern(std::string pattern) {
    pattern_ = std::move(pattern);
    Refresh();
}

void FileListBox::Refresh() {
    files_.clear();
    // The selection is reset without firing Click.
    listIndex_ = -1;
    std::error_code ec;
    if (!path_.empty()) {
        // With the error_code overload, a missing or unreadable folder gives an empty list instead
        // of throwing.
        for (const auto& e : std::filesystem::directory_iterator(path_, ec)) {
            std::error_code fe;
            // Only regular files are listed; an error while checking counts as not a regular file.
            if (!e.is_regular_file(fe)) continue;
            const std::string n = e.path().filename().string();
            if (MatchesAny(pattern_, n)) files_.push_back(n);
        }
    }
    // Names are ordered ignoring ASCII case. Names that differ only in case fall back to byte
    // order, so the order is strict: "b.jpg" comes before "C.bmp", and "A.jpg" before "a.jpg".
    std::sort(files_.begin(), files_.end(), [](const std::string& a, const std::string& b) {
        const auto la =
            std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                         [](char x, char y) { return Lower(x) < Lower(y); });
        const auto lb =
            std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                         [](char x, char y) { return Lower(x) < Lower(y); });
        return la || (!lb && a < b);
    });
    Touch();
}

const std::string& FileListBox::List(int i) const {
    if (i < 0 || i >= ListCount())
        throw std::out_of_range(DisplayName() + ": no item " + std::to_string(i));
    return files_[static_cast<std::size_t>(i)];
}

void FileListBox::SetListIndex(int i) {
    // -1 is allowed and clears the selection; anything else outside the list throws.
    if (i < -1 || i >= ListCount())
        throw std::out_of_range(DisplayName() + ": no item " + std::to_string(i));
    if (i == listIndex_) return;
    listIndex_ = i;
    Touch();
    // Click fires only when an item is selected, not when the selection is cleared.
    if (i >= 0) Fire(Click);
}

std::string FileListBox::FileName() const {
    return listIndex_ >= 0 ? files_[static_cast<std::size_t>(listIndex_)] : std::string();
}

bool FileListBox::UserSelect(int i) {
    // An index out of range returns false here, where SetListIndex would throw.
    if (!AcceptsInput() || i < 0 || i >= ListCount()) return false;
    if (!HasFocus()) SetFocus();
    SetListIndex(i);
    return true;
}

// ---- Menu ----

Menu::Menu(Form& owner, std::string name, std::string caption, Menu* parent, int index)
    : Control(owner, std::move(name), ControlKind::Menu, index),
      caption_(std::move(caption)),
      parent_(parent) {}

void Menu::SetCaption(std::string c) {
    caption_ = std::move(c);
    Touch();
}
void Menu::SetChecked(bool v) {
    checked_ = v;
    Touch();
}
void Menu::SetParent(Menu* parent) {
    parent_ = parent;
    Touch();
}

bool Menu::EffectiveMenuVisible() const {
    // Walks up the parent chain; any hidden entry on the way hides this one. EffectiveMenuEnabled
    // does the same for Enabled.
    for (const Menu* m = this; m; m = m->parent_)
        if (!m->Visible()) return false;
    return true;
}

bool Menu::EffectiveMenuEnabled() const {
    for (const Menu* m = this; m; m = m->parent_)
        if (!m->Enabled()) return false;
    return true;
}

bool Menu::UserChoose() {
    // Only the form's AcceptsInput is asked; the entry's own visible and enabled state is checked
    // along its menu path.
    if (!Owner().AcceptsInput() || !EffectiveMenuVisible() || !EffectiveMenuEnabled() ||
        IsSeparator())
        return false;
    // The menu closes as it is chosen: the window is drawn so before the entry's work, which may
    // hold the program (a screen whose load waits for another computer's lock).
    Owner().app().DoEvents();
    Fire(Click);
    return true;
}

// ---- Timer ----

Timer::Timer(Form& owner, std::string name, int interval, bool enabled, int index)
    : Control(owner, std::move(name), ControlKind::Timer, index), interval_(interval) {
    // The base flag is cleared first so the SetEnabled below sees was == false and arms the timer.
    // With the default enabled_ of true, Arm would never run.
    Control::SetEnabled(false);
    SetEnabled(enabled);
}

Timer::~Timer() {
    // Tells the application the timer is gone, whether or not it was armed.
    app().TimerDisarmed(*this);
}

void Timer::SetInterval(int ms) {
    // A negative interval is stored as 0, which never fires.
    interval_ = ms < 0 ? 0 : ms;
    Touch();
    // A new interval on an enabled timer starts the wait again from now.
    if (Enabled()) Arm();
}

void Timer::SetEnabled(bool v) {
    const bool was = Enabled();
    Control::SetEnabled(v);
    // Arm runs only on a change from disabled to enabled, so enabling an enabled timer keeps its
    // due time.
    if (v && !was) Arm();
    if (!v) Disarm();
}

void Timer::Arm() {
    // An interval of 0, or a form already unloaded, disarms the timer instead of arming it.
    if (interval_ <= 0 || Owner().IsUnloaded()) {
        Disarm();
        return;
    }
    // The due time is the clock's current milliseconds plus the interval: 1000 at now 5000 is due
    // at 6000.
    due_ = app().GetClock().Millis() + interval_;
    armed_ = true;
    app().TimerArmed(*this);
}

void Timer::Disarm() {
    // The application hears of disarming only when the timer was armed.
    if (!armed_) return;
    armed_ = false;
    app().TimerDisarmed(*this);
}

}  // namespace kavorin::forms
