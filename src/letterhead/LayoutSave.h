#pragma once
// The save of a brand's letterhead layout: the settings screen's boxes put into the form the
// print reads (positions as plain numbers, switches "0" or "1", defaults for the font size, the
// characters per line and element 10), then the brand's 75 keys written in one transaction and
// the brand's arrays replaced.

#include <array>

#include "letterhead/LetterheadBrands.h"
#include "program/ProgramValues.h"

namespace kavorin::forms {
class Form;
}

namespace kavorin::letterhead {

// What the settings screen holds: its X, Y and general boxes 1 to 25 as typed and its four
// check boxes (bold and the three hidden switches).
struct LayoutBoxes {
    program::LetterheadLayout boxes;
    std::array<bool, 4> checks{};
};

// Sets general boxes 1 to 4 from the check boxes and puts the defaults into boxes 10 ("1"),
// 11 ("8") and 12 ("40") when they read as 0. The boxes then show what the save stores.
void CorrectForSave(LayoutBoxes& boxes);

// The layout as it is stored: positions as their normalised number text ("0" for no number),
// general settings trimmed.
program::LetterheadLayout StoredLayout(const program::LetterheadLayout& boxes);

// Writes the layout under the brand's keys (YAN, UST and GEN of 1, then of 2, ... 25) in one
// transaction and, when that succeeded, into the brand's arrays. A failure is shown on the
// screen ("KAYDETME HATASI"), nothing is written and false comes back.
bool SaveLetterheadLayout(forms::Form& screen, LetterheadBrand brand,
                          const program::LetterheadLayout& layout);

}  // namespace kavorin::letterhead
