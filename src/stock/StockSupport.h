#pragma once
// What the screens of the parts stock share: the readers of their count and money boxes, their
// key rules and the failure message of a write.

#include <cstdint>
#include <string>
#include <string_view>

namespace kavorin::forms {
class Form;
class TextBox;
}  // namespace kavorin::forms

namespace kavorin::stock {

// A count box's number: the whole number its text starts with (the leading-number rule cut to
// a whole number); 0 for an empty box or one without a leading number.
std::int64_t CountOf(std::string_view text);

// Count boxes take the digits and Backspace; Enter is dropped and moves the focus on (Tab).
void CountKeyPress(forms::Form& form, int& keyAscii);
// Free-text boxes: Enter moves the focus on; every other key through the upper-case filter.
void UpperKeyPress(forms::Form& form, int& keyAscii);
// Enter alone moves the focus on; other keys are left as typed.
void EnterMovesOn(forms::Form& form, int& keyAscii);

// A money box entered with the keyboard or the mouse selects its whole text, so a typed price
// replaces the "0" it holds.
void SelectAllOnFocus(forms::TextBox& box);

// The part card's required boxes: the code and the name must not be empty, the buying, selling
// and dealer prices neither empty nor blank, nor an amount the program cannot keep to the kuruş.
// The first one missing shows its message; true when every one is given.
bool PartFieldsGiven(forms::Form& form, const forms::TextBox& code, const forms::TextBox& name,
                     const forms::TextBox& buying, const forms::TextBox& selling,
                     const forms::TextBox& dealer);

// A write the database refused: its number and description, with the exclamation icon.
void ShowWriteFailure(forms::Form& form, int number, std::string_view description);

}  // namespace kavorin::stock
