/*
 * Saves each box's typed text and shows its CleanNumber form for the save; the destructor puts
 * back whatever Keep has not cleared.
 */
#include "common/StoredNumbers.h"

#include "common/Text.h"
#include "platform/forms/Controls.h"

namespace kavorin::common {

StoredNumbers::StoredNumbers(std::initializer_list<forms::TextBox*> boxes) {
    for (forms::TextBox* box : boxes) {
        // The typed text is recorded before the box is overwritten.
        typed_.emplace_back(box, box->Text());
        box->SetText(CleanNumber(box->Text()));
    }
}

StoredNumbers::~StoredNumbers() {
    for (const auto& [box, text] : typed_) box->SetText(text);
}

}  // namespace kavorin::common
