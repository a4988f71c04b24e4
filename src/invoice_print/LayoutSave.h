#pragma once
// The save of the invoice layout: the settings screen's boxes put into the form the print reads
// (positions as plain numbers, switches "0" or "1", defaults for the VAT box, the font size, the
// address-line length and the lines per invoice), then the 75 keys FAT_YAN_i, FAT_UST_i and
// FAT_GEN_i written in one transaction and the program-wide arrays replaced.

#include <array>

#include "invoice_print/InvoicePrint.h"

namespace kavorin::forms {
class Form;
}

namespace kavorin::invoice_print {

// What the settings screen holds: its X, Y and general boxes 1 to 25 as typed and its four
// check boxes (bold and the three hidden switches).
struct LayoutBoxes {
    InvoiceLayout layout;
    std::array<bool, 4> checks{};
};

// Sets general boxes 1 to 4 from the check boxes and puts the defaults into boxes 10 ("1"),
// 11 ("8"), 12 ("40") and 14 ("20") when they read as 0.
void CorrectForSave(LayoutBoxes& boxes);

// The layout as it is stored: positions as their number text ("0" for no number), general
// settings trimmed.
InvoiceLayout StoredLayout(const InvoiceLayout& boxes);

// Writes the layout under its 75 keys (YAN, UST and GEN of 1, then of 2, ... 25) in one
// transaction and, when that succeeded, into the program-wide arrays. A failure is shown on the
// screen ("KAYDETME HATASI"), nothing is written and false comes back.
bool SaveInvoiceLayout(forms::Form& screen, const InvoiceLayout& layout);

// The layout of the program-wide arrays.
InvoiceLayout CurrentLayout(const forms::Form& screen);

}  // namespace kavorin::invoice_print
