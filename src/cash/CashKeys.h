#pragma once
// The key rules of the amount and note boxes that the cash entry screens share.

namespace kavorin::forms {
class Form;
class MaskedBox;
}  // namespace kavorin::forms

namespace kavorin::cash {

// The amount box takes only the keys that keep its text a number with the program's decimal
// separator.
void AmountKeyPress(const forms::Form& form, const forms::MaskedBox& amount, int& keyAscii);
// Enter in the note box moves the focus on (Tab); other keys are left as typed.
void NoteKeyPress(const forms::Form& form, int& keyAscii);

}  // namespace kavorin::cash
