#pragma once
// The web module settings 1 to 20 (keys "601" to "620" of the settings table) and the reading of
// a setting's leading number.

#include <string>
#include <string_view>

#include "platform/forms/App.h"

namespace kavorin::web_upload {

inline constexpr int kWebSettingCount = 20;
inline constexpr int kWebSettingBase = 600;

// The number a text begins with (blanks ignored, "." the decimal point); 0 when it begins with
// none.
double LeadingNumber(std::string_view text);
// A switch setting is on when its text reads as a non-zero number.
inline bool SwitchOn(std::string_view text) {
    return LeadingNumber(text) != 0;
}

// Reads the twenty settings into the program's WebSettings (a missing row gives "").
void LoadWebSettings(forms::App& app);
// Writes the program's WebSettings to their twenty keys in one transaction. Throws on failure.
void SaveWebSettings(forms::App& app);

}  // namespace kavorin::web_upload
