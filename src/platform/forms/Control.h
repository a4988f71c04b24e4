#pragma once
// The base of every control of a screen: name, kind, place, looks, state, focus and events.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/forms/Types.h"

namespace kavorin::forms {

class Form;
class App;
class Clipboard;

enum class ControlKind {
    TextBox,
    Label,
    CommandButton,
    CheckBox,
    OptionButton,
    Frame,
    PictureBox,
    Image,
    ComboBox,
    MaskedBox,
    DatePicker,
    MonthView,
    FlexGrid,
    ProgressBar,
    StatusBar,
    FileListBox,
    Chart,
    Menu,
    Timer,
};

const char* KindName(ControlKind kind);

// Controls register themselves with their form when constructed and are neither copied nor
// moved. Positions are in twips relative to the container (the form's client area, a frame or a
// picture box). Every change of a property bumps Revision(), which the front end watches.
class Control {
  public:
    Control(Form& owner, std::string name, ControlKind kind, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    // Index within a control array; -1 for a single control.
    int Index() const { return index_; }
    ControlKind Kind() const { return kind_; }
    Form& Owner() const { return owner_; }
    App& app() const;
    // "Text12" or "txtbar(3)".
    std::string DisplayName() const;

    // Place and size.
    int Left() const { return rect_.left; }
    int Top() const { return rect_.top; }
    int Width() const { return rect_.width; }
    int Height() const { return rect_.height; }
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void Move(int left, int top, int width, int height);
    void Move(int left, int top) { Move(left, top, Width(), Height()); }
    const Rect& Bounds() const { return rect_; }
    // The rectangle relative to the form's client area.
    Rect BoundsInForm() const;

    // Container: a frame or a picture box of the same form; nullptr is the form itself.
    void SetContainer(Control& container);
    // Puts the control into a container at a place and size (twips, relative to the container).
    void Place(Control& container, int left, int top, int width, int height) {
        SetContainer(container);
        Move(left, top, width, height);
    }
    void ClearContainer();
    Control* Container() const { return container_; }
    bool IsInside(const Control& ancestor) const;

    // Visible and Enabled of the control itself; the effective state also takes its containers
    // into account (not the form).
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    bool EffectiveVisible() const;
    bool EffectiveEnabled() const;

    // Looks.
    const FontInfo& Font() const { return font_; }
    void SetFont(const FontInfo& f);
    void SetFontName(std::string name);
    void SetFontSize(double points);
    void SetFontBold(bool v);
    void SetFontItalic(bool v);
    void SetFontUnderline(bool v);
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color c);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c);
    const std::string& ToolTipText() const { return toolTip_; }
    void SetToolTipText(std::string t);

    // Tab order.
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int i);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);

    // The layout check skips overlaps of a control that allows them (panels shown by turns,
    // a picture behind other controls).
    bool AllowOverlap() const { return allowOverlap_; }
    void SetAllowOverlap(bool v) { allowOverlap_ = v; }

    // Focus. SetFocus returns false (and changes nothing) when the control cannot take the
    // focus: a kind without focus, hidden, disabled, or on a form that is not shown or disabled.
    bool SetFocus();
    bool HasFocus() const;
    bool CanFocus() const;
    virtual bool IsFocusableKind() const;

    // What a user does. Each returns false and does nothing when the control takes no input:
    // hidden, disabled (also through a container or the form), or its form is not shown.
    bool AcceptsInput() const;
    bool UserClick();
    // A left button released over the control after the front end's widget took the press (and
    // the focus with it): MouseUp, then the click of the kind (Click).
    bool UserClickReleased();
    bool UserDblClick();
    // One typed character: KeyPress (which may change or drop it), then the control takes it.
    bool TypeKey(char32_t ch);
    // Types each character of a UTF-8 text.
    bool TypeText(std::string_view utf8);
    // Ctrl-C, Ctrl-X and Ctrl-V (also from the context menu of an entry field): they arrive as
    // the typed characters 3, 24 and 22, so KeyPress sees them first and may drop them; an entry
    // field then copies, cuts or pastes with the application's clipboard.
    bool UserCopy() { return TypeKey(static_cast<char32_t>(kCtrlC)); }
    bool UserCut() { return TypeKey(static_cast<char32_t>(kCtrlX)); }
    bool UserPaste() { return TypeKey(static_cast<char32_t>(kCtrlV)); }
    // A key pressed and released (KeyDown, KeyUp); Tab moves the focus instead, and Enter on a
    // command button clicks it.
    bool UserKeyDown(int keyCode, int shift = 0);
    // Mouse buttons over the control (x, y in twips relative to the control).
    bool UserMouseDown(int button, int shift, int x, int y);
    bool UserMouseUp(int button, int shift, int x, int y);

    // Events.
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyCode, int shift)> KeyUp;
    std::function<void(int button, int shift, int x, int y)> MouseDown;
    std::function<void(int button, int shift, int x, int y)> MouseUp;
    std::function<void(int button, int shift, int x, int y)> MouseMove;

    std::uint64_t Revision() const { return revision_; }

  protected:
    void Touch() { ++revision_; }
    // A character that KeyPress let through (code != 0).
    virtual void TakeTypedChar(int code) {}
    // A typed character through the form's key preview and KeyPress: what the control gets.
    int PassKey(int code);
    // What a paste puts in: every character of a clipboard text through PassKey as if typed
    // (those that come back 0 or as control keys are left out; a tab comes as a space), line
    // breaks as "\r\n" when multiLine, else the text up to its first line break, and no more
    // than room characters (-1: no limit). The field's text is not touched.
    std::string FilterPasted(std::string_view clipboardText, bool multiLine, int room);
    // The application's clipboard; nullptr when none is installed.
    Clipboard* AppClipboard() const;
    // The kind's own reaction to a click by the user (focus is already set).
    virtual void OnUserClick();
    // The kind's own reaction to a key that KeyDown let through (arrows, Delete, ...).
    virtual void OnKeyDown(int keyCode, int shift) {}
    // Enter is the control's own: it acts at once, without KeyDown, KeyPress and KeyUp (a
    // command button with the focus is clicked).
    virtual bool TakesEnter() const { return false; }
    // The font changed (auto-sized controls fit themselves again).
    virtual void OnFontChanged() {}
    static void Fire(const std::function<void()>& f) {
        if (f) f();
    }

  private:
    friend class Form;
    Form& owner_;
    std::string name_;
    ControlKind kind_;
    int index_;
    Rect rect_;
    Control* container_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    FontInfo font_;
    Color foreColor_;
    Color backColor_;
    std::string toolTip_;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    bool allowOverlap_ = false;
    std::uint64_t revision_ = 1;
};

}  // namespace kavorin::forms
