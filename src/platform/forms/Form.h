#pragma once
// A screen: a window with its controls, its events and its place in the application.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Types.h"

namespace kavorin::forms {

class App;
class Menu;

enum class BorderStyle {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5
};
enum class StartPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// Window chrome around the client area, in twips (used to turn client sizes into outer sizes).
inline constexpr int kWindowBorder = 60;
inline constexpr int kWindowTitle = 330;
inline constexpr int kWindowMenuBar = 300;

// Derive a screen from Form, hold its controls as members and wire their events in the
// constructor; the application object creates it and runs Form_Load.
class Form {
  public:
    Form(App& app, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    App& app() const { return app_; }
    const std::string& Name() const { return name_; }

    // Events.
    virtual void Form_Load() {}
    // Runs before the screen unloads; return true to cancel.
    virtual bool Form_Unload() { return false; }
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    // With KeyPreview on, keys reach the form before the control that has the focus.
    virtual void Form_KeyPress(int& keyAscii) {}
    virtual void Form_KeyDown(int& keyCode, int shift) {}
    // The mouse wheel over the screen (keys, rotation in 120ths per notch, pointer position in
    // twips relative to the client area). Does nothing unless the screen takes it.
    virtual void MouseWheel(int keys, int rotation, int x, int y) {}

    // Window properties.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    int Left() const { return left_; }
    int Top() const { return top_; }
    void SetLeft(int v);
    void SetTop(int v);
    void Move(int left, int top);
    // Outer size (with border, title and menu bar).
    int Width() const;
    int Height() const;
    void SetWidth(int v);
    void SetHeight(int v);
    // Client area (ScaleWidth x ScaleHeight).
    int ScaleWidth() const { return clientWidth_; }
    int ScaleHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height);
    forms::BorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(forms::BorderStyle b);
    bool MinButton() const { return minButton_; }
    void SetMinButton(bool v);
    bool MaxButton() const { return maxButton_; }
    void SetMaxButton(bool v);
    bool ControlBox() const { return controlBox_; }
    void SetControlBox(bool v);
    // A button in the desktop's task bar.
    bool ShowInTaskbar() const { return showInTaskbar_; }
    void SetShowInTaskbar(bool v);
    StartPosition StartUpPosition() const { return startPosition_; }
    void SetStartUpPosition(StartPosition p);
    forms::WindowState WindowState() const { return windowState_; }
    void SetWindowState(forms::WindowState s);
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color c);
    // Background picture, drawn at its own size from the top left corner.
    const forms::Picture& Picture() const { return picture_; }
    void SetPicture(forms::Picture p);
    forms::MousePointer MousePointer() const { return mousePointer_; }
    void SetMousePointer(forms::MousePointer p);
    const FontInfo& Font() const { return font_; }
    void SetFont(const FontInfo& f);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    // A window of work that runs by itself (the periodic web upload) shows over the others
    // without taking the keyboard from the window the user types in: it is never the active one.
    bool ShowsWithoutActivating() const { return showsWithoutActivating_; }
    void SetShowsWithoutActivating(bool v);

    // Shown or hidden; Show also brings the window to the front and makes it active (a window
    // already shown too), and gives the focus to the first tab stop when no control has it.
    bool Visible() const { return visible_; }
    void Show();
    // Counts the calls of Show: the front end brings the window forward for each.
    std::uint64_t ShowCount() const { return showCount_; }
    // A dialog (a window without a minimise button: finders, pickers, the calendar, the dialogs,
    // lists and settings boxes) belongs to the window it was opened from and closes with Escape.
    // Work screens and the main screen stand on their own.
    bool IsDialog() const { return !minButton_; }
    // A dialog closes with Escape; so does a list screen, which stands on its own otherwise.
    bool ClosesWithEscape() const { return IsDialog() || closesWithEscape_; }
    void SetClosesWithEscape(bool v) { closesWithEscape_ = v; }
    // The window that was active when this dialog was shown; when that one unloads, its own
    // opener. nullptr for a work screen or a dialog opened with no window active.
    Form* Opener() const { return opener_; }
    void Hide();
    void SetVisible(bool v) { v ? Show() : Hide(); }
    // A disabled form takes no input; enabled again without a focused control, it gives the
    // focus to the first tab stop.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // Runs Form_Unload; unless it cancels, hides the window at once and destroys the screen
    // after the running handler returns. Returns false when cancelled.
    bool Unload();
    // Unloaded (waiting to be destroyed): takes no input, its timers are off.
    bool IsUnloaded() const { return unloaded_; }
    // Repaints in the front end (nothing to do headless).
    void Refresh();
    // The user closes the window with its close box.
    bool UserClose() { return Unload(); }

    // Focus and keys.
    Control* ActiveControl() const { return focus_; }
    // A key sent to the screen: Tab (Shift+Tab) moves the focus to the next (previous) tab
    // stop; any other key goes to the focused control. Escape then closes a dialog or a list
    // screen that is still open as its close box does.
    void PressKey(int keyCode, int shift = 0);
    // The control that Tab would move to from the current focus; nullptr when none.
    Control* NextTabStop(bool backwards = false) const;
    // Puts the focus where the tab order starts: the first tab stop that can take it. Returns
    // false when none can.
    bool FocusFirstTabStop();
    // Controls in the order of their declaration (the screen's control collection).
    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FindControl(std::string_view name, int index = -1) const;
    std::vector<Menu*> Menus() const;
    // Takes user input: shown, enabled and loaded.
    bool AcceptsInput() const { return visible_ && enabled_ && !unloaded_; }

    // A message box on behalf of the screen: style = buttons + icon; an empty title is the
    // program's title. Returns vbOK, vbYes, vbNo, ...
    int MsgBox(std::string_view text, int style = 0, std::string_view title = {});
    // Asks whether something is to be deleted (Yes and No, the question icon); No is the default
    // button, so that Enter pressed once too often deletes nothing. True when Yes was pressed.
    bool AskToDelete(std::string_view question, std::string_view title = {});

    std::uint64_t Revision() const { return revision_; }

  protected:
    void Touch() { ++revision_; }

  private:
    friend class Control;
    friend class App;
    void Register(Control& c);
    void Unregister(Control& c);
    void MoveFocus(Control* to);
    // A window that takes input has a focused control: the first tab stop when none has it.
    void FocusFirstIfNone();
    void ControlGoingAway(Control& c);
    void ReorderTab(Control& c, int index);
    void RunLoad();

    App& app_;
    std::string name_;
    std::string caption_;
    int left_ = 0;
    int top_ = 0;
    int clientWidth_ = 4800;
    int clientHeight_ = 3600;
    forms::BorderStyle borderStyle_ = forms::BorderStyle::Sizable;
    bool minButton_ = true;
    bool maxButton_ = true;
    bool controlBox_ = true;
    bool showInTaskbar_ = true;
    StartPosition startPosition_ = StartPosition::WindowsDefault;
    forms::WindowState windowState_ = forms::WindowState::Normal;
    Color backColor_ = vbButtonFace;
    forms::Picture picture_;
    forms::MousePointer mousePointer_ = forms::MousePointer::Default;
    FontInfo font_;
    bool keyPreview_ = false;
    bool closesWithEscape_ = false;
    bool showsWithoutActivating_ = false;
    bool visible_ = false;
    bool enabled_ = true;
    bool unloaded_ = false;
    bool loadedOnce_ = false;
    std::uint64_t showCount_ = 0;
    Form* opener_ = nullptr;
    std::vector<Control*> controls_;
    Control* focus_ = nullptr;
    int nextTabIndex_ = 0;
    std::uint64_t revision_ = 1;
};

}  // namespace kavorin::forms
