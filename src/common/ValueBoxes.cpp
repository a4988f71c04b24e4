/*
 * Ties text boxes to the amount or quantity reader of Numbers.h. The Mark functions record the
 * kind and the display name on the box, and ReadBox dispatches on that kind. Take turns a reading
 * into a value, a blank default or a refusal shown to the user. TakeAmount and TakeQuantity first
 * check that the box was marked for the kind asked, and throw if not.
 */
#include "common/ValueBoxes.h"

#include <stdexcept>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

namespace kavorin::common {

void MarkAmountBox(forms::TextBox& box, std::string name) {
    box.SetHolds(forms::BoxValue::Amount, std::move(name));
}

void MarkQuantityBox(forms::TextBox& box, std::string name) {
    box.SetHolds(forms::BoxValue::Quantity, std::move(name));
}

namespace {

// The message names the box by its form and display name, so the unmarked box can be found.
[[noreturn]] void NotMarked(const forms::TextBox& box, const char* kind) {
    throw std::logic_error(box.Owner().Name() + "." + box.DisplayName() + " is read as " + kind +
                           " but not marked as one");
}

// The box, which must hold the kind of value it is read as.
const forms::TextBox& Holding(const forms::TextBox& box, forms::BoxValue kind) {
    if (box.Holds() != kind)
        NotMarked(box, kind == forms::BoxValue::Amount ? "an amount" : "a quantity");
    return box;
}

}  // namespace

TypedValue ReadBox(const forms::TextBox& box) {
    switch (box.Holds()) {
        case forms::BoxValue::Amount:
            return ReadAmount(box.Text());
        case forms::BoxValue::Quantity:
            return ReadQuantity(box.Text());
        case forms::BoxValue::Text:
            break;
    }
    // Reached for a text box; NotMarked never returns, so no value is needed after it.
    NotMarked(box, "a number");
}

void RefuseBox(forms::TextBox& box) {
    const bool amount = box.Holds() == forms::BoxValue::Amount;
    // The box is read again only to choose the message; any reading that is not too large is
    // reported as not read.
    const bool tooLarge = ReadBox(box).read == Typed::TooLarge;
    const std::string& name = box.ValueName();
    const std::string text =
        amount ? (tooLarge ? AmountTooLargeText(name) : AmountNotReadText(name))
               : (tooLarge ? QuantityTooLargeText(name) : QuantityNotReadText(name));
    box.Owner().MsgBox(text, forms::vbExclamation);
    box.SetFocus();
}

namespace {

// A blank box gives the caller's default and a read value is returned as is; any other reading is
// refused and told before nothing is returned.
std::optional<double> Take(forms::TextBox& box, double blank) {
    const TypedValue read = ReadBox(box);
    if (read.read == Typed::Blank) return blank;
    if (read.read == Typed::Value) return read.value;
    RefuseBox(box);
    return std::nullopt;
}

}  // namespace

std::optional<double> TakeAmount(forms::TextBox& box, double blank) {
    Holding(box, forms::BoxValue::Amount);
    return Take(box, blank);
}

std::optional<std::int64_t> TakeQuantity(forms::TextBox& box, std::int64_t blank) {
    Holding(box, forms::BoxValue::Quantity);
    const auto v = Take(box, static_cast<double>(blank));
    if (!v) return std::nullopt;
    // The cast drops any fraction of the value.
    return static_cast<std::int64_t>(*v);
}

std::optional<double> ShownAmount(const forms::TextBox& box) {
    // Unlike Take, a text that is no amount is neither reported nor focused, so this can run while
    // the user types.
    const TypedValue read = ReadBox(Holding(box, forms::BoxValue::Amount));
    if (read.read == Typed::Blank) return 0.0;
    if (read.read == Typed::Value) return read.value;
    return std::nullopt;
}

}  // namespace kavorin::common
