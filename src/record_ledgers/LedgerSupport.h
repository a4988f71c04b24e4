#pragma once
// What the record's side dialogs share: the money-box rules and the failure message.

#include <string>
#include <string_view>

namespace kavorin::forms {
class App;
class Form;
}  // namespace kavorin::forms

namespace kavorin::record_ledgers {

// Today's date as the short date text dd.MM.yyyy, and the time HH:mm:ss, by the program's clock.
std::string TodayText(forms::App& app);
std::string NowTimeText(forms::App& app);

// The text written into a money box: an amount above 0 as its plain number text (up to 15
// significant digits, regional separator), anything else "0".
std::string AmountText(double amount);

// "Hata No  :" number, line break, "Açıklama : " description, line break; exclamation icon.
void ShowFailure(forms::Form& form, std::string_view title, int number,
                 std::string_view description);

}  // namespace kavorin::record_ledgers
