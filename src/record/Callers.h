#pragma once
// The screens that open the record screen, by their caller code.

#include <optional>
#include <span>
#include <string_view>

namespace kavorin::forms {
class App;
}

namespace kavorin::record {

struct Caller {
    std::string_view code;
    std::string_view screen;        // the opener's screen name
    bool hidden;                    // hidden while the record screen is open
    std::string_view refreshTimer;  // its one-shot query step, "" when it has none
};

// Every caller of the record screen.
std::span<const Caller> Callers();
// The entry of a caller code; nothing for a code that is not in the table.
std::optional<Caller> FindCaller(std::string_view code);

// Hides the opener named by the code while the record screen is open (when the table says so).
// A screen name of the table that the screen registry does not hold raises.
void HideCaller(forms::App& app, std::string_view code);
// Shows the opener again; after a save also starts its refresh timer (an opener without it
// raises), whose reading of the list keeps the list's current row.
void ShowCaller(forms::App& app, std::string_view code, bool refresh);

}  // namespace kavorin::record
