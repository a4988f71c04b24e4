/*
 * Turns the invoice layout screen's boxes into the stored layout and writes it. CorrectForSave
 * copies the four check boxes into general boxes 1 to 4 and fills defaults into boxes that read as
 * 0. StoredLayout normalises positions to number text and trims the general settings.
 * SaveInvoiceLayout writes all three families in one call and only then replaces the program-wide
 * arrays, which CurrentLayout reads back. The settings screen calls them in that order: correct,
 * then normalise, then save.
 */
#include "invoice_print/LayoutSave.h"

#include <string>
#include <utility>
#include <vector>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/forms/Form.h"
#include "program/ProgramValues.h"
#include "program/Settings.h"
#include "service_print/FormSettingsRules.h"
#include "service_print/SettingsStore.h"

namespace kavorin::invoice_print {

namespace {

namespace G = InvoiceGeneral;
// The order must match the order in which SaveInvoiceLayout pushes each element's values: X first,
// then Y, then general.
constexpr std::array<const char*, 3> kFamilies = {"FAT_YAN_", "FAT_UST_", "FAT_GEN_"};

std::string PositionText(const std::string& box) {
    return service_print::SettingNumberText(common::Val(box));
}

}  // namespace

void CorrectForSave(LayoutBoxes& boxes) {
    auto& general = boxes.layout.General;
    // Check box 0 goes to general box 1, and so on up to check box 3 and general box 4. A ticked
    // box gives "1" and a clear one gives "0".
    for (std::size_t i = 1; i <= boxes.checks.size(); ++i)
        general[i] = boxes.checks[i - 1] ? "1" : "0";
    for (const auto& [i, fallback] : {std::pair<int, const char*>{G::DefaultVatRate, "1"},
                                      {G::FontSize, "8"},
                                      {G::AddressLength, "40"},
                                      {G::LinesPerInvoice, "20"}}) {
        auto& box = general[static_cast<std::size_t>(i)];
        // Only a box that reads as 0 is replaced. Any nonzero value the user typed is kept as it
        // stands.
        if (common::Val(box) == 0) box = fallback;
    }
}

InvoiceLayout StoredLayout(const InvoiceLayout& boxes) {
    InvoiceLayout stored;
    for (std::size_t i = 1; i <= kInvoiceSettings; ++i) {
        stored.X[i] = PositionText(boxes.X[i]);
        stored.Y[i] = PositionText(boxes.Y[i]);
        stored.General[i] = common::Trimmed(boxes.General[i]);
    }
    return stored;
}

bool SaveInvoiceLayout(forms::Form& screen, const InvoiceLayout& layout) {
    // Element i's three keys side by side: entry 3 (i - 1) + f is family f of element i.
    std::vector<std::string> values;
    for (std::size_t i = 1; i <= kInvoiceSettings; ++i) {
        values.push_back(layout.X[i]);
        values.push_back(layout.Y[i]);
        values.push_back(layout.General[i]);
    }
    // Entry 1 gives FAT_YAN_ and element 1. Entry 5 gives (4 % 3) = 1, which is FAT_UST_, and
    // element 4 / 3 + 1 = 2. Entry 75 gives FAT_GEN_ and element 25.
    const auto keyOf = [](int entry) {
        return program::FamilyKey(kFamilies[static_cast<std::size_t>((entry - 1) % 3)],
                                  (entry - 1) / 3 + 1);
    };
    // The program-wide arrays change only after the store accepted every key, so the printer never
    // uses a layout that was not saved.
    if (!service_print::SaveSettingsOf(screen, values, keyOf)) return false;
    program::ProgramValues& arrays = program::Values(screen.app());
    arrays.InvoiceX = layout.X;
    arrays.InvoiceY = layout.Y;
    arrays.InvoiceGeneral = layout.General;
    return true;
}

InvoiceLayout CurrentLayout(const forms::Form& screen) {
    const program::ProgramValues& values = program::Values(screen.app());
    return {values.InvoiceX, values.InvoiceY, values.InvoiceGeneral};
}

}  // namespace kavorin::invoice_print
