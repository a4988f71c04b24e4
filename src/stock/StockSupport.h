#pragma once
// What the screens of the parts stock share: the readers of their count and money boxes, their
// key rules and the failure message of a write.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kavorin::forms {
class Form;
class TextBox;
}  // namespace kavorin::forms

namespace kavorin::stock {

// A count box's number, read by the quantity reader (common::ReadQuantity; the box takes digits
// alone); 0 for an empty box or a text that is no count, which the screens refuse where a count
// is needed.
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

// Marks a part's three price boxes as amount boxes, named as their captions name them.
void MarkPriceBoxes(forms::TextBox& buying, forms::TextBox& selling, forms::TextBox& dealer);

// A price box and the message that refuses it blank.
struct PriceBox {
    forms::TextBox& box;
    const char* missing;
};
// Each price given and taken, in order: a blank box is refused with its message, a text that is
// no amount by the amount reader (common/ValueBoxes.h); true when every one is.
bool PricesGiven(forms::Form& form, std::initializer_list<PriceBox> prices);

// The part card's required boxes: the code and the name must not be empty, the buying, selling
// and dealer prices given (PricesGiven). The first one missing or refused shows its message;
// true when every one is given.
bool PartFieldsGiven(forms::Form& form, const forms::TextBox& code, const forms::TextBox& name,
                     forms::TextBox& buying, forms::TextBox& selling, forms::TextBox& dealer);

// A write the database refused: its number and description, with the exclamation icon.
void ShowWriteFailure(forms::Form& form, int number, std::string_view description);

}  // namespace kavorin::stock
