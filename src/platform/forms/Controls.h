#pragma once
// The simple control kinds: text and masked boxes, labels, buttons, check and option buttons,
// frames, images, progress and status bars, date pickers, the month calendar, charts, file
// lists, menus and timers.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/DateTime.h"

namespace kavorin::forms {

// The kind of value a text box holds, for the program's one reader of each kind
// (common/ValueBoxes.h): free text, an amount of money, or a quantity of whole pieces.
enum class BoxValue { Text, Amount, Quantity };

// Text box, single or multi-line. Setting Text by code fires Change when the text changes and
// is cut to MaxLength (characters); typing respects MaxLength, Locked and the selection. Whatever
// way a text comes in, NUL is dropped and malformed UTF-8 becomes U+FFFD (text::CleanInput). Typed
// 3, 24 and 22 (Ctrl-C, Ctrl-X, Ctrl-V) copy, cut and paste with the application's clipboard
// through Copy, Cut and Paste.
class TextBox : public Control {
  public:
    TextBox(Form& owner, std::string name, int index = -1)
        : TextBox(owner, std::move(name), ControlKind::TextBox, index) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    int MaxLength() const { return maxLength_; }  // 0 = no limit
    void SetMaxLength(int n);
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool v);
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return scrollBars_; }
    void SetScrollBars(int v);
    const std::string& PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(std::string c);
    bool Locked() const { return locked_; }
    void SetLocked(bool v);
    Align Alignment() const { return alignment_; }
    void SetAlignment(Align a);
    // Caret and selection in characters.
    int SelStart() const { return selStart_; }
    void SetSelStart(int v);
    int SelLength() const { return selLength_; }
    void SetSelLength(int v);
    std::string SelText() const;
    void SetSelText(std::string_view t);
    // Characters of Text (not bytes).
    int TextLength() const;
    // A box that holds a date as typed text (a date box). A key typed or a text pasted at a bare
    // caret while the box holds a whole date starts the date anew, wherever a click left the
    // caret: the whole date typed next becomes the box's date.
    bool IsDateBox() const { return dateBox_; }
    void SetDateBox(bool v);
    // The date box's date was taken as it stands (Enter, or the box left): whole even with a year
    // of two digits (15.06.98), which while it is typed may be the start of a longer one. Any
    // change of the text ends it. DateTaken fires when the date becomes taken.
    void MarkDateTaken();
    // The box holds a whole date: day, month and a four-digit year (or the year first), or a date
    // taken with a year of one or two digits; not a date being typed, nor a time alone.
    bool HoldsWholeDate() const;
    // The kind of value the box holds, and the name a refusal of its text gives it ("İşçilik").
    BoxValue Holds() const { return holds_; }
    const std::string& ValueName() const { return valueName_; }
    void SetHolds(BoxValue kind, std::string name);

    // The clipboard work, once KeyPress let the key through. Copy gives the selection; nothing
    // when none is selected or the box shows a password character.
    std::optional<std::string> Copy() const;
    // Copy, and the selection taken out (Change fires); nothing in a Locked box.
    std::optional<std::string> Cut();
    // Replaces the selection with a clipboard text, each character through KeyPress as if typed
    // (those dropped are left out); line breaks only in a multi-line box (a single-line box takes
    // the first line); cut to MaxLength; nothing in a Locked box. Change fires once. False when
    // nothing went in (the selection then stays).
    bool Paste(std::string_view clipboardText);

    std::function<void()> Change;
    std::function<void()> DateTaken;

  protected:
    TextBox(Form& owner, std::string name, ControlKind kind, int index);
    void TakeTypedChar(int code) override;
    void OnKeyDown(int keyCode, int shift) override;
    // A click that filled the box (today's date into an empty date box) leaves what it put there
    // selected, so that typing replaces it.
    void OnUserClick() override;
    // Puts a text with its caret; fires Change when it differs.
    void ApplyText(std::string text, int caret);

  private:
    // A date box holding a whole date with a bare caret has it all selected (IsDateBox).
    void StartDateAnew();
    std::string text_;
    int maxLength_ = 0;
    bool multiLine_ = false;
    int scrollBars_ = 0;
    std::string passwordChar_;
    bool locked_ = false;
    Align alignment_ = Align::Left;
    int selStart_ = 0;
    int selLength_ = 0;
    bool dateBox_ = false;
    bool dateTaken_ = false;
    BoxValue holds_ = BoxValue::Text;
    std::string valueName_;
};

// Masked edit field. Text is the raw text; DisplayText() is the text as shown: the raw text while
// the field has the focus, else the raw text passed through the display format (Format), using
// the application's display formatter.
class MaskedBox : public TextBox {
  public:
    MaskedBox(Form& owner, std::string name, int index = -1)
        : TextBox(owner, std::move(name), ControlKind::MaskedBox, index) {}
    const std::string& Format() const { return format_; }
    void SetFormat(std::string f);
    const std::string& Mask() const { return mask_; }
    void SetMask(std::string m);
    std::string FormattedText() const;
    std::string DisplayText() const;

  private:
    std::string format_;
    std::string mask_;
};

class Label : public Control {
  public:
    Label(Form& owner, std::string name, int index = -1);
    const std::string& Caption() const { return caption_; }
    // Fires Change when the caption changes.
    void SetCaption(std::string_view c);
    Align Alignment() const { return alignment_; }
    void SetAlignment(Align a);
    // Transparent background (BackStyle 0).
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    // Sized to its text (AutoSize); the size is an estimate from the font.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool Border() const { return border_; }
    void SetBorder(bool v);
    bool UseMnemonic() const { return useMnemonic_; }
    void SetUseMnemonic(bool v);

    std::function<void()> Change;

  protected:
    void OnFontChanged() override { Fit(); }

  private:
    void Fit();
    std::string caption_;
    Align alignment_ = Align::Left;
    bool transparent_ = false;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool border_ = false;
    bool useMnemonic_ = true;
};

class CommandButton : public Control {
  public:
    CommandButton(Form& owner, std::string name, int index = -1);
    // May hold line breaks.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    const forms::Picture& Picture() const { return picture_; }
    void SetPicture(forms::Picture p);
    // Enter anywhere on the form presses the default button; Escape the cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v);

  protected:
    // With the focus, Enter clicks the button, and so does Space once KeyPress let it through.
    bool TakesEnter() const override { return true; }
    void TakeTypedChar(int code) override;

  private:
    std::string caption_;
    forms::Picture picture_;
    bool default_ = false;
    bool cancel_ = false;
};

inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

// Setting Value by code fires Click when the value changes; a click by the user toggles it.
class CheckBox : public Control {
  public:
    CheckBox(Form& owner, std::string name, int index = -1);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    int Value() const { return value_; }
    void SetValue(int v);
    bool Checked() const { return value_ == vbChecked; }
    Align Alignment() const { return alignment_; }  // Right puts the box right of the caption
    void SetAlignment(Align a);

  protected:
    void OnUserClick() override;

  private:
    std::string caption_;
    int value_ = vbUnchecked;
    Align alignment_ = Align::Left;
};

// Option buttons form a group per container (the form, a frame or a picture box): selecting one
// clears the others of its container. Setting Value to true by code fires Click.
class OptionButton : public Control {
  public:
    OptionButton(Form& owner, std::string name, int index = -1);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    bool Value() const { return value_; }
    void SetValue(bool v);
    Align Alignment() const { return alignment_; }
    void SetAlignment(Align a);

  protected:
    void OnUserClick() override;
    // The arrow keys choose the next (Right, Down) or the previous (Left, Up) option of the
    // group in the tab order, round from the last to the first; Space chooses the focused one.
    void OnKeyDown(int keyCode, int shift) override;
    void TakeTypedChar(int code) override;

  private:
    std::string caption_;
    bool value_ = false;
    Align alignment_ = Align::Left;
};

// A group box; a container.
class Frame : public Control {
  public:
    Frame(Form& owner, std::string name, int index = -1);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    bool Border() const { return border_; }
    void SetBorder(bool v);

  private:
    std::string caption_;
    bool border_ = true;
};

// A picture, drawn stretched to the control when Stretch is set.
class Image : public Control {
  public:
    Image(Form& owner, std::string name, int index = -1);
    const forms::Picture& Picture() const { return picture_; }
    void SetPicture(forms::Picture p);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v);
    bool Border() const { return border_; }
    void SetBorder(bool v);

  private:
    forms::Picture picture_;
    bool stretch_ = false;
    bool border_ = false;
};

class ProgressBar : public Control {
  public:
    ProgressBar(Form& owner, std::string name, int index = -1);
    double Min() const { return min_; }
    void SetMin(double v);
    double Max() const { return max_; }
    void SetMax(double v);
    double Value() const { return value_; }
    void SetValue(double v);

  private:
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};

// Status bar with panels, counted from 1 as the designer counts them; a new bar has one panel.
class StatusBar : public Control {
  public:
    struct Panel {
        std::string text;
        int width = 1440;  // twips
        Align alignment = Align::Left;
        bool operator==(const Panel&) const = default;
    };
    StatusBar(Form& owner, std::string name, int index = -1);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    // Adds a panel at the end and returns its number.
    int AddPanel(std::string text = {}, int width = 1440);
    void RemovePanel(int number);
    void ClearPanels();
    const Panel& GetPanel(int number) const;
    void SetPanelText(int number, std::string text);
    void SetPanelWidth(int number, int width);
    void SetPanelAlignment(int number, Align a);
    const std::vector<Panel>& Panels() const { return panels_; }
    // A single text over the whole bar instead of the panels (Style simple).
    bool Simple() const { return simple_; }
    void SetSimple(bool v);
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(std::string t);

  private:
    Panel& At(int number);
    std::vector<Panel> panels_;
    bool simple_ = false;
    std::string simpleText_;
};

enum class DateFormat { ShortDate, LongDate, Time, Custom };

// Date picker (or time picker with Format Time). With the check box shown, an unticked box means
// no value (IsNull). Setting the value by code or by the user fires Change when it differs.
class DatePicker : public Control {
  public:
    DatePicker(Form& owner, std::string name, int index = -1);
    const DateTime& Value() const { return value_; }
    void SetValue(const DateTime& v);
    bool ShowCheckBox() const { return checkBox_; }
    void SetShowCheckBox(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool IsNull() const { return checkBox_ && !checked_; }
    DateFormat Format() const { return format_; }
    void SetFormat(DateFormat f);
    // Pattern of the Custom format, e.g. "dd.MM.yyyy HH:mm".
    const std::string& CustomFormat() const { return customFormat_; }
    void SetCustomFormat(std::string f);
    // The user picks a value (focus, then the value). A date outside the records' years is
    // refused with RefuseDate's message, and the picker shows its value again.
    bool UserSetValue(const DateTime& v);
    // The user is done typing a date (DateEntry) and leaves it (Tab, Enter, the picker left: the
    // focus is not touched): the date, or nullopt for one that does not exist or that no record
    // holds, refused with a message naming the text shown (the value stays).
    bool UserTypeDate(const std::optional<DateTime>& typed, std::string_view shown);
    // The user ticks or clears the check box (focus, then Checked); false without a check box.
    bool UserSetChecked(bool v);

    std::function<void()> Change;

  protected:
    // Space, once KeyPress let it through, turns the check box over.
    void TakeTypedChar(int code) override;

  private:
    // Shows why a date is not taken; the picker shows its value again.
    void RefuseDate(std::string_view shown);
    DateTime value_;
    bool checkBox_ = false;
    bool checked_ = true;
    DateFormat format_ = DateFormat::ShortDate;
    std::string customFormat_;
};

class TimePicker : public DatePicker {
  public:
    TimePicker(Form& owner, std::string name, int index = -1);
};

// A month calendar; clicking a day fires DateClick with that day, then Click.
class MonthView : public Control {
  public:
    MonthView(Form& owner, std::string name, int index = -1);
    const DateTime& Value() const { return value_; }
    void SetValue(const DateTime& v);
    bool UserClickDate(const DateTime& day);

    std::function<void(const DateTime& day)> DateClick;

  private:
    DateTime value_;
};

// A chart of rows, each a label and one value, with a series label and a title.
class Chart : public Control {
  public:
    struct Row {
        std::string label;
        double value = 0;
        bool operator==(const Row&) const = default;
    };
    enum class Type { Bar, Line, Pie };
    Chart(Form& owner, std::string name, int index = -1);
    void SetData(std::vector<Row> rows, std::string seriesLabel = {});
    void ClearData();
    const std::vector<Row>& Rows() const { return rows_; }
    const std::string& SeriesLabel() const { return seriesLabel_; }
    const std::string& Title() const { return title_; }
    void SetTitle(std::string t);
    Type ChartType() const { return type_; }
    void SetChartType(Type t);
    // The value axis: from 0 to `top` in `steps` equal steps. A chart of whole numbers (counts)
    // steps by a whole 1, 2 or 5 times a power of ten, in at most ten steps; for other values
    // `steps` is 0 and the front end chooses the steps up to `top`.
    struct Scale {
        double top = 1;
        int steps = 0;
        bool operator==(const Scale&) const = default;
    };
    Scale ValueScale() const;

  private:
    std::vector<Row> rows_;
    std::string seriesLabel_;
    std::string title_;
    Type type_ = Type::Bar;
};

// The files of a folder matching a pattern ("*.jpg;*.bmp", letter case ignored), in name order.
class FileListBox : public Control {
  public:
    FileListBox(Form& owner, std::string name, int index = -1);
    const std::string& Path() const { return path_; }
    void SetPath(std::string folder);  // reads the folder again
    const std::string& Pattern() const { return pattern_; }
    void SetPattern(std::string pattern);  // reads the folder again
    void Refresh();
    int ListCount() const { return static_cast<int>(files_.size()); }
    const std::string& List(int i) const;
    int ListIndex() const { return listIndex_; }
    // Fires Click when the index changes to an item.
    void SetListIndex(int i);
    // The selected file name ("" when none).
    std::string FileName() const;
    const std::vector<std::string>& Files() const { return files_; }
    bool UserSelect(int i);

  private:
    std::string path_;
    std::string pattern_ = "*.*";
    std::vector<std::string> files_;
    int listIndex_ = -1;
};

// A menu entry; top-level entries have no parent. A caption "-" is a separator; "&" marks the
// access key.
class Menu : public Control {
  public:
    Menu(Form& owner, std::string name, std::string caption = {}, Menu* parent = nullptr,
         int index = -1);
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    Menu* Parent() const { return parent_; }
    void SetParent(Menu* parent);
    bool IsSeparator() const { return caption_ == "-"; }
    // Visible and enabled along the path from the menu bar.
    bool EffectiveMenuVisible() const;
    bool EffectiveMenuEnabled() const;
    bool IsFocusableKind() const override { return false; }
    // A click by the user: only when the entry and its parents are visible and enabled and the
    // form takes input. The window is drawn (the menu closed) before Click runs.
    bool UserChoose();

  private:
    std::string caption_;
    bool checked_ = false;
    Menu* parent_ = nullptr;
};

// Fires OnTimer every Interval ms while enabled; Interval 0 never fires. Enabling an enabled
// timer does not restart it; disabling and enabling again does, and so does a new Interval.
class Timer : public Control {
  public:
    Timer(Form& owner, std::string name, int interval = 0, bool enabled = false, int index = -1);
    ~Timer() override;
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    void SetEnabled(bool v) override;
    bool IsFocusableKind() const override { return false; }
    // Armed: enabled with an interval, on a loaded form.
    bool Armed() const { return armed_; }
    std::int64_t DueMillis() const { return due_; }

    std::function<void()> OnTimer;

  private:
    friend class App;
    friend class Form;
    void Arm();
    void Disarm();
    int interval_;
    bool armed_ = false;
    std::int64_t due_ = 0;
    std::uint64_t seq_ = 0;
};

}  // namespace kavorin::forms
