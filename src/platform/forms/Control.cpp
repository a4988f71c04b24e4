/*
 * Implements the base of each form control: place and size, nesting in frames and picture boxes,
 * visibility, enabling, fonts, colours and tab stops, plus simulated user clicks and keys. Each
 * control registers with its owning Form when built and unregisters when destroyed, so the form's
 * list follows the control's lifetime. Setters call Touch, and most return early when the value is
 * unchanged. User actions first check AcceptsInput, move the focus, then check again, since focus
 * and event handlers can disable things midway. Key codes pass the form's preview handler when
 * KeyPreview is on, then the control's own handler, and either may zero them to swallow the key.
 */
#include "platform/forms/Control.h"

#include <stdexcept>

#include "platform/forms/App.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextUtil.h"

namespace kavorin::forms {

// Values outside the enum fall back to "Control".
const char* KindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox:
            return "TextBox";
        case ControlKind::Label:
            return "Label";
        case ControlKind::CommandButton:
            return "CommandButton";
        case ControlKind::CheckBox:
            return "CheckBox";
        case ControlKind::OptionButton:
            return "OptionButton";
        case ControlKind::Frame:
            return "Frame";
        case ControlKind::PictureBox:
            return "PictureBox";
        case ControlKind::Image:
            return "Image";
        case ControlKind::ComboBox:
            return "ComboBox";
        case ControlKind::MaskedBox:
            return "MaskedBox";
        case ControlKind::DatePicker:
            return "DatePicker";
        case ControlKind::MonthView:
            return "MonthView";
        case ControlKind::FlexGrid:
            return "FlexGrid";
        case ControlKind::ProgressBar:
            return "ProgressBar";
        case ControlKind::StatusBar:
            return "StatusBar";
        case ControlKind::FileListBox:
            return "FileListBox";
        case ControlKind::Chart:
            return "Chart";
        case ControlKind::Menu:
            return "Menu";
        case ControlKind::Timer:
            return "Timer";
    }
    return "Control";
}

namespace {

// Entry kinds start with window colours, the others with button colours.
bool IsEntryKind(ControlKind k) {
    return k == ControlKind::TextBox || k == ControlKind::MaskedBox || k == ControlKind::ComboBox ||
           k == ControlKind::FlexGrid || k == ControlKind::FileListBox ||
           k == ControlKind::DatePicker;
}

}  // namespace

Control::Control(Form& owner, std::string name, ControlKind kind, int index)
    : owner_(owner),
      name_(std::move(name)),
      kind_(kind),
      index_(index),
      foreColor_(IsEntryKind(kind) ? vbWindowText : vbButtonText),
      backColor_(IsEntryKind(kind) ? vbWindowBackground : vbButtonFace) {
    // The kinds excluded here are the same eight that IsFocusableKind refuses.
    tabStop_ = kind != ControlKind::Label && kind != ControlKind::Frame &&
               kind != ControlKind::Image && kind != ControlKind::ProgressBar &&
               kind != ControlKind::StatusBar && kind != ControlKind::Chart &&
               kind != ControlKind::Menu && kind != ControlKind::Timer;
    // This runs before any derived constructor, so the form receives the control while only its
    // base part is built.
    owner_.Register(*this);
}

Control::~Control() {
    owner_.Unregister(*this);
}

App& Control::app() const {
    return owner_.app();
}

std::string Control::DisplayName() const {
    // E.g. name "txtAd" with index 2 gives "txtAd(2)"; index -1 gives the bare name.
    return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::SetLeft(int v) {
    Move(v, rect_.top, rect_.width, rect_.height);
}
void Control::SetTop(int v) {
    Move(rect_.left, v, rect_.width, rect_.height);
}
void Control::SetWidth(int v) {
    Move(rect_.left, rect_.top, v, rect_.height);
}
void Control::SetHeight(int v) {
    Move(rect_.left, rect_.top, rect_.width, v);
}

void Control::Move(int left, int top, int width, int height) {
    // A negative width or height becomes 0, and an unchanged rectangle is not touched.
    const Rect r{left, top, width < 0 ? 0 : width, height < 0 ? 0 : height};
    if (r == rect_) return;
    rect_ = r;
    Touch();
}

Rect Control::BoundsInForm() const {
    Rect r = rect_;
    // Adds the offset of each enclosing container. E.g. a frame at (100, 50) holding a control at
    // (10, 20) gives (110, 70).
    for (const Control* c = container_; c; c = c->container_) {
        r.left += c->rect_.left;
        r.top += c->rect_.top;
    }
    return r;
}

void Control::SetContainer(Control& container) {
    if (&container.owner_ != &owner_)
        throw std::logic_error(DisplayName() + ": container of another form");
    if (container.kind_ != ControlKind::Frame && container.kind_ != ControlKind::PictureBox)
        throw std::logic_error(DisplayName() + ": " + container.DisplayName() + " is no container");
    // IsInside on the container refuses making a control the container of its own container,
    // directly or further up.
    if (&container == this || container.IsInside(*this))
        throw std::logic_error(DisplayName() + ": container loop");
    container_ = &container;
    Touch();
}

void Control::ClearContainer() {
    container_ = nullptr;
    Touch();
}

bool Control::IsInside(const Control& ancestor) const {
    for (const Control* c = container_; c; c = c->container_)
        if (c == &ancestor) return true;
    return false;
}

void Control::SetVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    Touch();
    // The form is told only when the control is hidden, and only after the flag changed.
    if (!v) owner_.ControlGoingAway(*this);
}

void Control::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    Touch();
}

bool Control::EffectiveVisible() const {
    // A control counts as visible only when it and every container up the chain are visible;
    // enabling works the same way below.
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

bool Control::EffectiveEnabled() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_) return false;
    return true;
}

void Control::SetFont(const FontInfo& f) {
    if (font_ == f) return;
    font_ = f;
    Touch();
    // OnFontChanged runs after Touch, once the new font is stored.
    OnFontChanged();
}

void Control::SetFontName(std::string name) {
    // Each single-field setter copies the font and goes through SetFont, so an unchanged value
    // does nothing.
    FontInfo f = font_;
    f.name = std::move(name);
    SetFont(f);
}
void Control::SetFontSize(double points) {
    FontInfo f = font_;
    f.size = points;
    SetFont(f);
}
void Control::SetFontBold(bool v) {
    FontInfo f = font_;
    f.bold = v;
    SetFont(f);
}
void Control::SetFontItalic(bool v) {
    FontInfo f = font_;
    f.italic = v;
    SetFont(f);
}
void Control::SetFontUnderline(bool v) {
    FontInfo f = font_;
    f.underline = v;
    SetFont(f);
}

void Control::SetForeColor(Color c) {
    if (foreColor_ == c) return;
    foreColor_ = c;
    Touch();
}

void Control::SetBackColor(Color c) {
    if (backColor_ == c) return;
    backColor_ = c;
    Touch();
}

void Control::SetToolTipText(std::string t) {
    if (toolTip_ == t) return;
    toolTip_ = std::move(t);
    Touch();
}

void Control::SetTabIndex(int i) {
    // The tab order is kept by the form, which places this control at i.
    owner_.ReorderTab(*this, i);
}

void Control::SetTabStop(bool v) {
    if (tabStop_ == v) return;
    tabStop_ = v;
    Touch();
}

bool Control::IsFocusableKind() const {
    switch (kind_) {
        case ControlKind::Label:
        case ControlKind::Frame:
        case ControlKind::Image:
        case ControlKind::ProgressBar:
        case ControlKind::StatusBar:
        case ControlKind::Chart:
        case ControlKind::Menu:
        case ControlKind::Timer:
            return false;
        default:
            return true;
    }
}

bool Control::AcceptsInput() const {
    return owner_.AcceptsInput() && EffectiveVisible() && EffectiveEnabled();
}

bool Control::CanFocus() const {
    return IsFocusableKind() && AcceptsInput();
}

bool Control::HasFocus() const {
    return owner_.focus_ == this;
}

bool Control::SetFocus() {
    if (!CanFocus()) return false;
    owner_.MoveFocus(this);
    return true;
}

void Control::OnUserClick() {
    Fire(Click);
}

bool Control::UserClick() {
    if (!AcceptsInput()) return false;
    if (IsFocusableKind() && !HasFocus()) {
        // Moving the focus can run handlers that disable the form or the control, so input is
        // checked again.
        SetFocus();
        if (!AcceptsInput()) return false;
    }
    // A simulated click gives MouseDown and MouseUp with the left button at (0, 0) before the
    // click itself.
    if (MouseDown) MouseDown(vbLeftButton, 0, 0, 0);
    if (MouseUp) MouseUp(vbLeftButton, 0, 0, 0);
    OnUserClick();
    return true;
}

// Only the release half: MouseUp and the click, with no focus move.
bool Control::UserClickReleased() {
    if (!AcceptsInput()) return false;
    if (MouseUp) MouseUp(vbLeftButton, 0, 0, 0);
    OnUserClick();
    return true;
}

bool Control::UserDblClick() {
    if (!UserClick()) return false;
    // DblClick is skipped when the click disabled input, yet the call still counts as done.
    if (!AcceptsInput()) return true;
    Fire(DblClick);
    return true;
}

bool Control::TypeKey(char32_t ch) {
    if (!IsFocusableKind() || !AcceptsInput()) return false;
    // It acted when the key went down, and may have moved the focus on (a save that starts the
    // next entry): the rest of the key leaves the focus where the click put it.
    if (ch == U'\r' && TakesEnter()) return true;
    if (!HasFocus() && !SetFocus()) return false;
    const int code = PassKey(static_cast<int>(ch));
    // A code of 0 means a handler swallowed the key.
    if (code != 0 && AcceptsInput()) TakeTypedChar(code);
    return true;
}

int Control::PassKey(int code) {
    // The form sees the key first and may change or zero it; the control's KeyPress sees only a
    // non-zero code.
    if (owner_.KeyPreview()) owner_.Form_KeyPress(code);
    if (code != 0 && KeyPress) KeyPress(code);
    return code;
}

std::string Control::FilterPasted(std::string_view clip, bool multiLine, int room) {
    std::string out;
    int taken = 0;
    std::size_t pos = 0;
    // room counts characters, and -1 means no limit.
    while (pos < clip.size() && (room < 0 || taken < room)) {
        char32_t cp = text::Next(clip, pos);
        // A tab between words of a copied text keeps them apart, as the typed space would.
        if (cp == U'\t') cp = U' ';
        if (cp == U'\r' || cp == U'\n') {
            if (cp == U'\r' && pos < clip.size() && clip[pos] == '\n') ++pos;
            // A line break counts two characters; the key handlers never see it, so that an
            // Enter handler does not move the focus on a paste.
            if (!multiLine || (room >= 0 && taken + 2 > room)) break;
            out += "\r\n";
            taken += 2;
            continue;
        }
        // Other control characters are dropped without reaching KeyPress.
        if (cp < 32) continue;
        const int code = PassKey(static_cast<int>(cp));
        // A handler may change the character or zero it, and anything below 32 is left out.
        if (code < 32) continue;
        out += text::Encode(static_cast<char32_t>(code));
        ++taken;
    }
    return out;
}

Clipboard* Control::AppClipboard() const {
    return app().FindService<Clipboard>();
}

bool Control::TypeText(std::string_view utf8) {
    std::size_t pos = 0;
    bool ok = true;
    while (pos < utf8.size()) {
        char32_t cp = text::Next(utf8, pos);
        // CR LF becomes one Enter and a lone LF becomes Enter. E.g. "a\r\nb" types a, Enter, b.
        if (cp == U'\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
        if (cp == U'\n') cp = U'\r';
        // TypeKey runs for every character, even after one has failed.
        ok = TypeKey(cp) && ok;
    }
    return ok;
}

bool Control::UserKeyDown(int keyCode, int shift) {
    if (!IsFocusableKind() || !AcceptsInput()) return false;
    if (!HasFocus() && !SetFocus()) return false;
    if (keyCode == vbKeyTab) {
        // Tab goes to the form, with no KeyDown or KeyUp events.
        owner_.PressKey(vbKeyTab, shift);
        return true;
    }
    // Enter on a control that takes it acts as a click and fires no key events.
    if (keyCode == vbKeyReturn && TakesEnter()) {
        OnUserClick();
        return true;
    }
    int code = keyCode;
    if (owner_.KeyPreview()) owner_.Form_KeyDown(code, shift);
    if (code != 0 && KeyDown) KeyDown(code, shift);
    if (code != 0 && AcceptsInput()) OnKeyDown(code, shift);
    // KeyUp gets the original code and fires even when KeyDown swallowed the key; the form does
    // not preview it.
    int up = keyCode;
    if (KeyUp) KeyUp(up, shift);
    return true;
}

bool Control::UserMouseDown(int button, int shift, int x, int y) {
    if (!AcceptsInput()) return false;
    // The focus moves here without the input being checked again, unlike in UserClick.
    if (IsFocusableKind() && !HasFocus()) SetFocus();
    if (MouseDown) MouseDown(button, shift, x, y);
    return true;
}

bool Control::UserMouseUp(int button, int shift, int x, int y) {
    if (!AcceptsInput()) return false;
    if (MouseUp) MouseUp(button, shift, x, y);
    return true;
}

}  // namespace kavorin::forms
