/*
 * Wires the screens' entry fields. Date boxes complete their text on Enter and on leaving the box,
 * pick-only fields drop typed keys, and numbers are checked with an optional message. Enter
 * becomes a Tab press through PressKey.
 */
#include "common/EntryKeys.h"

#include "common/Dates.h"
#include "common/Utf8.h"
#include "platform/forms/Controls.h"
#include "platform/regional/Regional.h"

namespace kavorin::common {

inline namespace Module4 {
void WireDateBox(forms::App& app, forms::TextBox& box, std::string refusal) {
    box.SetDateBox(true);
    // The handlers capture app and box by reference, so both must outlive the box's events.
    box.KeyPress = [&app, &box, refusal = std::move(refusal)](int& key) {
        if (key != kKeyEnter) return;
        // Zeroing the key swallows Enter, so the box itself never receives it.
        key = 0;
        const auto date = CompleteDate(box.Text());
        if (!date) {
            app.MsgBox(refusal, forms::vbExclamation);
            return;
        }
        if (*date != box.Text()) box.SetText(*date);
        box.MarkDateTaken();
        PressKey(app, kVkTab);
    };
    box.LostFocus = [&box] {
        const auto date = CompleteDate(box.Text());
        if (!date) return;
        if (*date != box.Text()) box.SetText(*date);
        box.MarkDateTaken();
    };
}

void PickOnlyKeyPress(forms::App& app, int& key) {
    // Enter is noted before key is zeroed, because zeroing drops every key, Enter included.
    const bool enter = key == static_cast<int>(kKeyEnter);
    key = 0;
    if (enter) PressKey(app, kVkTab);
}

std::string DecimalSeparator(const regional::RegionalSettings& settings) {
    const std::string sep = settings.DecimalSeparator();
    // A separator made only of blanks counts as none.
    return TrimBlanks(sep).empty() ? "," : sep;
}
}  // namespace Module4

inline namespace Module5 {
bool CheckNumber(forms::Dialogs& dialogs, std::string_view value, std::string_view label) {
    if (CheckNumber(value)) return true;
    if (!label.empty()) {
        forms::MessageRequest box;
        box.text = std::string(value) + "\n\n" + std::string(label);
        box.title = std::string(kCheckNumberTitle);
        box.buttons = forms::MsgButtons::OKOnly;
        box.icon = forms::MsgIcon::Exclamation;
        dialogs.MessageBox(box);
    }
    return false;
}
}  // namespace Module5

}  // namespace kavorin::common
