/*
 * Holds the key handlers that the cash screens pass their KeyPress events to. Each handler
 * rewrites keyAscii in place.
 */
#include "cash/CashKeys.h"

#include "common/EntryKeys.h"
#include "common/Keys.h"
#include "platform/forms/Forms.h"

namespace kavorin::cash {

void AmountKeyPress(const forms::Form& form, const forms::MaskedBox& amount, int& keyAscii) {
    keyAscii = static_cast<int>(common::NumericKeyFilter(
        amount.Text(), static_cast<char32_t>(keyAscii), form.app().Globals().gDecimalSep));
}

void NoteKeyPress(const forms::Form& form, int& keyAscii) {
    if (keyAscii != common::kKeyEnter) return;
    // Zeroing keyAscii swallows the Enter before the Tab is sent, so the box never receives it.
    keyAscii = 0;
    common::PressKey(form.app(), common::kVkTab);
}

}  // namespace kavorin::cash
