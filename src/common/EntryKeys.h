#pragma once
// Key handling of entry fields on the screens: Enter as Tab, the decimal separator, number checks
// with a message.

#include <string>
#include <string_view>

#include "common/Keys.h"
#include "platform/forms/App.h"

namespace kavorin::forms {
class TextBox;
}

namespace kavorin::regional {
class RegionalSettings;
}

namespace kavorin::common {

inline namespace Module4 {
// Sends one key press of the virtual key to the screen that has the focus (after the running
// handler returns); Tab moves the focus to the next field. A key release (down false) sends
// nothing: it moves no focus.
inline void PressKey(forms::App& app, int vk, bool down = true) {
    if (down) app.SendKey(vk);
}

// A date box (forms::TextBox::IsDateBox: a date typed at a bare caret into a whole date starts
// it anew). Enter puts the completed date into the box (CompleteDate: a date typed without its
// dots; a date with them stays as typed) and moves the focus on as Tab does; a text that gives no
// date a record can hold is refused with `refusal` (exclamation icon, the program's title) and kept
// for correction, and the focus stays. Leaving the box completes its date the same way; a text that
// gives no date is left as typed for the screen's own check.
void WireDateBox(forms::App& app, forms::TextBox& box, std::string refusal);

// A field set only by a choice from its list, a pick dialog, a click or the calendar: it takes no
// typed key. Enter moves the focus on as Tab does; any other key is dropped and the focus stays,
// so no later key of the same word lands in the next field.
void PickOnlyKeyPress(forms::App& app, int& key);

// The decimal separator of the regional settings; "," when they give none.
std::string DecimalSeparator(const regional::RegionalSettings& settings);
}  // namespace Module4

inline namespace Module5 {
inline constexpr std::string_view kCheckNumberTitle = "HATALI DEĞER GİRİŞİ";

// True when the value reads as a number; otherwise false, and with a label the value, an empty
// line and the label are shown with the exclamation icon first.
bool CheckNumber(forms::Dialogs& dialogs, std::string_view value, std::string_view label = {});
}  // namespace Module5

}  // namespace kavorin::common
