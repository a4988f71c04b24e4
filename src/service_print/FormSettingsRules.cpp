/*
 * Converts between the stored service-form settings and what the settings screen shows. Loading
 * copies elements 1 to 30, numbers boxes 31 to 40 with their own index, and takes out the three
 * list texts and the four 0/1 choices. Saving writes these back, with defaults for the lists and
 * "1" or "0" for the choices. Boxes 20 and 30 are rewritten as number text in both directions.
 */
#include "service_print/FormSettingsRules.h"

#include <algorithm>

#include "common/Numbers.h"

namespace kavorin::service_print {

namespace {

// Only elements up to this index are read from storage.
constexpr int kStored = 30;

// The number value of a list's text, its default when that is 0.
std::string CountOrDefault(const std::string& text, const char* fallback) {
    const double value = common::Val(text);
    // "", "0" or any text that Val reads as 0 gives the fallback; "2" gives "2".
    return value == 0 ? std::string(fallback) : SettingNumberText(value);
}

}  // namespace

std::string SettingNumberText(double value) {
    std::string text = common::NumberText(value);
    // Any comma from NumberText becomes a point, so "50,5" is stored as "50.5".
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

FormSettingsView LoadFormSettings(const std::vector<std::string>& stored) {
    FormSettingsView view;
    // Elements 31 to 40 are not loaded: their boxes hold their own numbers.
    for (std::size_t i = 1; i <= FormSettings::size(); ++i) {
        // An element past the end of stored keeps the box's default value.
        if (i > kStored)
            view.boxes[i] = std::to_string(i);
        else if (i <= stored.size())
            view.boxes[i] = stored[i - 1];
    }
    view.copiesAtIntake = view.boxes[26];
    view.copiesAtDelivery = view.boxes[27];
    view.companyFontSize = view.boxes[28];
    // A choice is on only when its box reads exactly 1.
    view.a5 = common::Val(view.boxes[19]) == 1;
    view.letterheadPaper = common::Val(view.boxes[29]) == 1;
    view.barcode = common::Val(view.boxes[21]) == 1;
    view.setPaperSize = common::Val(view.boxes[25]) == 1;
    for (const std::size_t i : {20u, 30u})
        view.boxes[i] = SettingNumberText(common::Val(view.boxes[i]));
    return view;
}

std::vector<std::string> FormSettingsToSave(const FormSettingsView& view) {
    FormSettings boxes = view.boxes;
    boxes[26] = CountOrDefault(view.copiesAtIntake, "1");
    boxes[27] = CountOrDefault(view.copiesAtDelivery, "1");
    boxes[28] = CountOrDefault(view.companyFontSize, "10");
    for (const std::size_t i : {20u, 30u}) boxes[i] = SettingNumberText(common::Val(boxes[i]));
    boxes[21] = view.barcode ? "1" : "0";
    boxes[25] = view.setPaperSize ? "1" : "0";
    boxes[19] = view.a5 ? "1" : "0";
    boxes[29] = view.letterheadPaper ? "1" : "0";
    return {boxes.begin(), boxes.end()};
}

}  // namespace kavorin::service_print
