#pragma once
// The calendar pop-up: a borderless month calendar that fills one date field of its opener. The
// opener places it, writes a target code into the hidden `Text1`, sets `Calendar1` to the field's
// date (or leaves today), shows it and disables itself. A click on a day writes the day in the
// short date form into the code's field and closes; Escape closes without writing; closing, in
// any way, enables the code's opener (see PickerTargets.h: field PickField::Date under the
// calendar code, screens "1", "7" and "79").

#include <optional>
#include <string_view>

#include "platform/forms/Forms.h"

namespace kavorin::intake {

// One target code of the calendar: compared as text, in this order.
struct CalendarTarget {
    std::string_view code;
    std::string_view opener;  // caller key of the screen enabled on closing
};

// The nine target codes, in the order a date click tests them.
inline constexpr CalendarTarget kCalendarTargets[] = {
    {"121", "1"}, {"124", "1"}, {"75", "7"},   {"721", "7"},  {"724", "7"},
    {"736", "7"}, {"735", "7"}, {"792", "79"}, {"793", "79"},
};

// The target of a code; nullopt for a code the calendar does not know.
std::optional<CalendarTarget> FindCalendarTarget(std::string_view code);

class Form65 : public forms::Form {
  public:
    explicit Form65(forms::App& app);

    void Form_Load() override;
    bool Form_Unload() override;
    void Calendar1_DateClick(const forms::DateTime& day);
    void Calendar1_KeyPress(int& keyAscii);

    forms::TextBox Text1{*this, "Text1"};  // the target code
    forms::MonthView Calendar1{*this, "Calendar1"};
};

}  // namespace kavorin::intake
