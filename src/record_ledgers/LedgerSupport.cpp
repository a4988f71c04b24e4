/*
 * Helpers shared by the record's side dialogs: date and time text from the program's clock, the
 * text a money box shows, and the exclamation message box for a failure.
 */
#include "record_ledgers/LedgerSupport.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

namespace kavorin::record_ledgers {

std::string TodayText(forms::App& app) {
    const auto now = common::FromForms(app.Now());
    // When the clock value cannot be converted, the result is an empty text rather than a date.
    return now ? common::DateText(now->date) : std::string();
}

std::string NowTimeText(forms::App& app) {
    const auto now = common::FromForms(app.Now());
    return now ? common::FormatTime(*now) : std::string();
}

std::string AmountText(double amount) {
    // Zero, negatives and NaN all give the literal "0", because NaN compares false with 0.
    return amount > 0 ? common::NumberText(amount) : "0";
}

void ShowFailure(forms::Form& form, std::string_view title, int number,
                 std::string_view description) {
    form.MsgBox(forms::ErrorText(number, description), forms::vbExclamation, title);
}

}  // namespace kavorin::record_ledgers
