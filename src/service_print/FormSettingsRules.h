#pragma once
// The service-form settings screen's rules: what it shows of the stored settings and what its
// save writes.

#include <string>
#include <vector>

#include "service_print/ServiceForm.h"

namespace kavorin::service_print {

// A number written back as a setting: its shortest text, with a point before its decimals, so
// that it reads back as the same number ("-150", "50.5").
std::string SettingNumberText(double value);

// What the screen shows: the boxes 1 to 40 (31 to 40 hold their own numbers, the tolerances
// their number values), the three lists' texts and the choices.
struct FormSettingsView {
    FormSettings boxes;
    std::string copiesAtIntake;    // Combo1
    std::string copiesAtDelivery;  // Combo2
    std::string companyFontSize;   // Combo3
    bool a5 = false;               // Op3, else Op4
    bool letterheadPaper = false;  // Op2, else Op1
    bool barcode = false;          // Check1
    bool setPaperSize = false;     // Check2
};

// The screen as it loads, from the stored values of elements 1 to 30 (index 0 is element 1).
FormSettingsView LoadFormSettings(const std::vector<std::string>& stored);

// The 40 values the save writes, from what the screen shows.
std::vector<std::string> FormSettingsToSave(const FormSettingsView& view);

}  // namespace kavorin::service_print
