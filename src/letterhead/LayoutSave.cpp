/*
 * Runs the letterhead layout save in three steps that callers use in order. CorrectForSave fixes
 * the typed boxes, StoredLayout normalises them, and SaveLetterheadLayout writes them under the
 * brand's keys. The layout in memory is replaced only after the store succeeds.
 */
#include "letterhead/LayoutSave.h"

#include <string>
#include <vector>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/forms/Form.h"
#include "service_print/FormSettingsRules.h"
#include "service_print/SettingsStore.h"

namespace kavorin::letterhead {

namespace {

constexpr std::size_t kElements = service_print::kLetterheadSettings;
// The family order matches the push order below: X, Y, then General.
constexpr std::array<std::string_view, 3> kFamilies = {"YAN_", "UST_", "GEN_"};

std::string PositionText(const std::string& box) {
    return service_print::SettingNumberText(common::Val(box));
}

}  // namespace

std::string LayoutKey(LetterheadBrand brand, std::string_view family, int i) {
    return std::string(Brand(brand).keyPrefix) + std::string(family) + std::to_string(i);
}

void CorrectForSave(LayoutBoxes& boxes) {
    auto& general = boxes.boxes.General;
    // Check box k sets general box k to "1" or "0".
    for (std::size_t i = 1; i <= boxes.checks.size(); ++i) general[i] = boxes.checks[i - 1] ? "1" : "0";
    for (const auto& [i, fallback] : {std::pair<std::size_t, const char*>{10, "1"},
                                      {11, "8"},
                                      {12, "40"}}) {
        // A box whose number reads as 0 gets its default: box 12 typed as "0" becomes "40".
        if (common::Val(general[i]) == 0) general[i] = fallback;
    }
}

program::LetterheadLayout StoredLayout(const program::LetterheadLayout& boxes) {
    program::LetterheadLayout stored;
    for (std::size_t i = 1; i <= kElements; ++i) {
        stored.X[i] = PositionText(boxes.X[i]);
        stored.Y[i] = PositionText(boxes.Y[i]);
        stored.General[i] = common::Trimmed(boxes.General[i]);
    }
    return stored;
}

bool SaveLetterheadLayout(forms::Form& screen, LetterheadBrand brand,
                          const program::LetterheadLayout& layout) {
    // Element i's three keys side by side: entry 3 (i - 1) + f is family f of element i.
    std::vector<std::string> values;
    for (std::size_t i = 1; i <= kElements; ++i) {
        values.push_back(layout.X[i]);
        values.push_back(layout.Y[i]);
        values.push_back(layout.General[i]);
    }
    const auto keyOf = [brand](int entry) {
        // For example, entry 5 gives element (4 / 3) + 1 = 2 and family 4 % 3 = 1 ("UST_"), so the
        // key for Norvel is "ASF2_UST_2". Entry 75 gives element 25 with "GEN_".
        const int i = (entry - 1) / 3 + 1;
        return LayoutKey(brand, kFamilies[static_cast<std::size_t>((entry - 1) % 3)], i);
    };
    if (!service_print::SaveSettingsOf(screen, values, keyOf)) return false;
    // Only a successful store reaches here, so a failed save leaves the brand's arrays as they
    // were.
    program::Values(screen.app()).Letterhead[static_cast<std::size_t>(brand)] = layout;
    return true;
}

}  // namespace kavorin::letterhead
