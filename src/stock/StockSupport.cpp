#include "stock/StockSupport.h"

#include <array>

#include <cmath>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

namespace kavorin::stock {

std::int64_t CountOf(std::string_view text) {
    const double value = common::Val(text);
    if (!std::isfinite(value) || std::fabs(value) > 1e15) return 0;
    return static_cast<std::int64_t>(std::trunc(value));
}

void EnterMovesOn(forms::Form& form, int& keyAscii) {
    if (keyAscii != common::kKeyEnter) return;
    keyAscii = 0;
    common::PressKey(form.app(), common::kVkTab);
}

void CountKeyPress(forms::Form& form, int& keyAscii) {
    if (keyAscii == common::kKeyEnter) return EnterMovesOn(form, keyAscii);
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != common::kKeyBackspace) keyAscii = 0;
}

void UpperKeyPress(forms::Form& form, int& keyAscii) {
    if (keyAscii == common::kKeyEnter) return EnterMovesOn(form, keyAscii);
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void SelectAllOnFocus(forms::TextBox& box) {
    box.GotFocus = [&box] {
        box.SetSelStart(0);
        box.SetSelLength(box.TextLength());
    };
}

void ShowWriteFailure(forms::Form& form, int number, std::string_view description) {
    form.MsgBox(forms::ErrorText(number, description), forms::vbExclamation, "KAYDETME HATASI");
}

bool PartFieldsGiven(forms::Form& form, const forms::TextBox& code, const forms::TextBox& name,
                     const forms::TextBox& buying, const forms::TextBox& selling,
                     const forms::TextBox& dealer) {
    struct Check {
        const forms::TextBox* box;
        bool blanksCount;  // true: a box of blanks only is empty too
        const char* message;
    };
    const std::array<Check, 5> checks = {{
        {&code, false, "Parça Kodunu Belirtmelisiniz..."},
        {&name, false, "Parça Adını Belirtmelisiniz..."},
        {&buying, true, "Alış Fiyatını Belirtmelisiniz..."},
        {&selling, true, "Satış Fiyatını Belirtmelisiniz..."},
        {&dealer, true, "Bayi Fiyatını Belirtmelisiniz..."},
    }};
    for (const Check& check : checks) {
        const std::string& text = check.box->Text();
        // A price box holds a price: a text that reads as no number (a date, "1.5") names none
        // and is not saved as 0.
        if (text.empty() || (check.blanksCount && !common::HoldsAmount(text))) {
            form.MsgBox(check.message, forms::vbExclamation);
            return false;
        }
    }
    const struct {
        const forms::TextBox& box;
        std::string_view what;
    } prices[] = {{buying, "Alış Fiyatı"}, {selling, "Satış Fiyatı"}, {dealer, "Bayi Fiyatı"}};
    for (const auto& price : prices) {
        if (!common::ReadAmount(price.box.Text())) {
            form.MsgBox(common::AmountTooLargeText(price.what), forms::vbExclamation);
            return false;
        }
    }
    return true;
}

}  // namespace kavorin::stock
