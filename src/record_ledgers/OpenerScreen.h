#pragma once
// The screen that opened a spare-device dialog, reached by its name: the dialogs write their
// result straight into the opener's controls (hidden fields, a check box, a label, a timer).
// Every call does nothing when the opener or the control is not there.

#include <string>
#include <string_view>

namespace kavorin::forms {
class App;
class Form;
}  // namespace kavorin::forms

namespace kavorin::record_ledgers {

class OpenerScreen {
  public:
    OpenerScreen(forms::App& app, std::string_view name);

    bool Loaded() const { return form_ != nullptr; }
    // A text box's text or a label's caption; "" when none.
    std::string Text(std::string_view control) const;
    // A text box's text or a label's caption.
    void SetText(std::string_view control, std::string_view text) const;
    void SetChecked(std::string_view checkBox, bool checked) const;
    void StartTimer(std::string_view timer) const;
    void Enable() const;

  private:
    forms::Form* form_;
};

}  // namespace kavorin::record_ledgers
