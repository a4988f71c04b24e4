#include "record_ledgers/LedgerSupport.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

namespace kavorin::record_ledgers {

std::string TodayText(forms::App& app) {
    const auto now = common::FromForms(app.Now());
    return now ? common::DateText(now->date) : std::string();
}

std::string NowTimeText(forms::App& app) {
    const auto now = common::FromForms(app.Now());
    return now ? common::FormatTime(*now) : std::string();
}

double BoxAmount(std::string_view text) {
    const auto value = common::ReadRegional(text);
    if (!value) return 0;
    return static_cast<double>(common::ToKurus(*value)) / 100.0;
}

std::string AmountText(double amount) {
    return amount > 0 ? common::NumberText(amount) : "0";
}

void ShowFailure(forms::Form& form, std::string_view title, int number,
                 std::string_view description) {
    form.MsgBox(forms::ErrorText(number, description), forms::vbExclamation, title);
}

}  // namespace kavorin::record_ledgers
