#pragma once
// The boxes that hold an amount of money or a quantity of pieces, read by the one reader of
// their kind (common/Numbers.h). A box is marked with its kind and the name a refusal gives it;
// a save takes its value through TakeAmount or TakeQuantity, which refuse a text the reader
// cannot take exactly: the message names the box, the focus is put in it, and the save stores
// nothing. Never read as 0, nor as far as it is a number.
//
//   MarkAmountBox(M2, "İşçilik");                     // when the screen is built
//   const auto labour = TakeAmount(M2);               // at the save
//   if (!labour) return false;                        // refused and told

#include <cstdint>
#include <optional>
#include <string>

#include "common/Numbers.h"
#include "platform/forms/Controls.h"

namespace kavorin::common {

void MarkAmountBox(forms::TextBox& box, std::string name);
void MarkQuantityBox(forms::TextBox& box, std::string name);

// The box's text read by the reader of its kind. Throws std::logic_error for a box not marked
// as holding an amount or a quantity: every box read so is marked, so the input sweep finds it.
TypedValue ReadBox(const forms::TextBox& box);
// Tells why the box's text was not taken (a value beyond the largest, or none) and puts the
// focus in the box.
void RefuseBox(forms::TextBox& box);

// The value a save takes: the box's value, `blank` for a blank box, or nothing once the refusal
// was told.
std::optional<double> TakeAmount(forms::TextBox& box, double blank = 0);
std::optional<std::int64_t> TakeQuantity(forms::TextBox& box, std::int64_t blank = 0);

// The amount a box shows, for a figure worked out while the user types (a total): 0 for a blank
// box, nothing while its text is no amount (which its save refuses).
std::optional<double> ShownAmount(const forms::TextBox& box);

}  // namespace kavorin::common
