#include "common/EntryKeys.h"

#include "common/Utf8.h"
#include "platform/regional/Regional.h"

namespace kavorin::common {

inline namespace Module4 {
std::string DecimalSeparator(const regional::RegionalSettings& settings) {
    const std::string sep = settings.DecimalSeparator();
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
