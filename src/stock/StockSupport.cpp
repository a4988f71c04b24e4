/*
 * Holds the helpers the stock screens share: the count reader, the key filters, whole-text
 * selection on focus, and the checks of a part's required boxes. Each check shows the first
 * refusal and returns false.
 */
#include "stock/StockSupport.h"

#include <array>

#include <cmath>

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "common/ValueBoxes.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

namespace kavorin::stock {

std::int64_t CountOf(std::string_view text) {
    const common::TypedValue read = common::ReadQuantity(text);
    // Any read other than a value (a blank box, a text that is no count) gives 0; the value is
    // cast to a whole number.
    return read.read == common::Typed::Value ? static_cast<std::int64_t>(read.value) : 0;
}

void EnterMovesOn(forms::Form& form, int& keyAscii) {
    if (keyAscii != common::kKeyEnter) return;
    // Zeroing the key keeps Enter out of the box, and the Tab press then moves the focus on.
    keyAscii = 0;
    common::PressKey(form.app(), common::kVkTab);
}

void CountKeyPress(forms::Form& form, int& keyAscii) {
    // Enter is handled before the digit filter, so it still moves the focus.
    if (keyAscii == common::kKeyEnter) return EnterMovesOn(form, keyAscii);
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // Every other key is dropped, the minus sign and separators included, so only non-negative
    // whole counts can be typed.
    if (!digit && keyAscii != common::kKeyBackspace) keyAscii = 0;
}

void UpperKeyPress(forms::Form& form, int& keyAscii) {
    if (keyAscii == common::kKeyEnter) return EnterMovesOn(form, keyAscii);
    // The filter's result replaces the typed key.
    keyAscii = static_cast<int>(common::UpperKeyFilter(static_cast<char32_t>(keyAscii)));
}

void SelectAllOnFocus(forms::TextBox& box) {
    // The handler holds the box by reference, so the box must outlive it.
    box.GotFocus = [&box] {
        box.SetSelStart(0);
        box.SetSelLength(box.TextLength());
    };
}

void ShowWriteFailure(forms::Form& form, int number, std::string_view description) {
    form.MsgBox(forms::ErrorText(number, description), forms::vbExclamation, "KAYDETME HATASI");
}

void MarkPriceBoxes(forms::TextBox& buying, forms::TextBox& selling, forms::TextBox& dealer) {
    common::MarkAmountBox(buying, "Alış Fiyatı");
    common::MarkAmountBox(selling, "Satış Fiyatı");
    common::MarkAmountBox(dealer, "Bayi Fiyatı");
}

bool PartFieldsGiven(forms::Form& form, const forms::TextBox& code, const forms::TextBox& name,
                     forms::TextBox& buying, forms::TextBox& selling, forms::TextBox& dealer) {
    const struct {
        const forms::TextBox& box;
        const char* message;
    } names[] = {{code, "Parça Kodunu Belirtmelisiniz..."},
                 {name, "Parça Adını Belirtmelisiniz..."}};
    for (const auto& n : names) {
        // Only an empty text is refused: a code or name of blanks counts as given.
        if (n.box.Text().empty()) {
            form.MsgBox(n.message, forms::vbExclamation);
            return false;
        }
    }
    // The prices are checked only after the code and the name, in the order buying, selling,
    // dealer. The first refusal stops the check.
    return PricesGiven(form, {{buying, "Alış Fiyatını Belirtmelisiniz..."},
                              {selling, "Satış Fiyatını Belirtmelisiniz..."},
                              {dealer, "Bayi Fiyatını Belirtmelisiniz..."}});
}

bool PricesGiven(forms::Form& form, std::initializer_list<PriceBox> prices) {
    for (const PriceBox& price : prices) {
        // A price box holds a price: a blank one names none, and a text that is no amount (a
        // date, "1.5") is refused, never saved as 0.
        if (common::ReadBox(price.box).read == common::Typed::Blank) {
            form.MsgBox(price.missing, forms::vbExclamation);
            return false;
        }
        // A false from TakeAmount ends the loop; no message is shown here.
        if (!common::TakeAmount(price.box)) return false;
    }
    return true;
}

}  // namespace kavorin::stock
