#pragma once
// Date texts, Jet date literals, stamps, completion of short typed dates and working days.
// Date texts are in the program's short date form dd.MM.yyyy.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/DateTime.h"

namespace kavorin::common {

// A calendar date with a time of day (00:00:00 when the value has none).
struct DateTime {
    std::chrono::year_month_day date{};
    std::chrono::seconds time{0};
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Reads a text as a date the way the Turkish locale does (regional::ReadTypedDate, the one
// grammar of typed dates): day, month and year separated by ".", "/" or "-" (a one- or two-digit
// year is 2000 to 2029 or 1930 to 1999), or a four-digit year first (2024-03-05); optionally
// followed by a time H:MM or H:MM:SS. A time alone reads as that time on 30.12.1899. nullopt when
// the text is no date.
std::optional<DateTime> ReadDate(std::string_view text);
inline bool IsDate(std::string_view text) {
    return ReadDate(text).has_value();
}
// A date a record can hold, as a date box's text is checked: a date (ReadDate, not a time alone)
// whose year lies within forms::kFirstRecordYear to forms::kLastRecordYear; nullopt otherwise.
std::optional<DateTime> ReadRecordDate(std::string_view text);

// The short date text dd.MM.yyyy.
std::string DateText(std::chrono::year_month_day date);

// Today's date and the present moment on this computer.
std::chrono::year_month_day Today();
DateTime Now();

// The screens' date and time value as a DateTime (nullopt when it is no valid date).
std::optional<DateTime> FromForms(const forms::DateTime& value);
// A date as the screens' date value (midnight).
forms::DateTime ToForms(std::chrono::year_month_day date);

// A routine's date argument: a date value or a text that may read as a date.
class DateArg {
  public:
    DateArg(const DateTime& value) : value_(value) {}
    DateArg(std::chrono::year_month_day date) : value_(DateTime{date}) {}
    DateArg(const forms::DateTime& value) : value_(FromForms(value)) {}
    DateArg(std::string_view text) : value_(ReadDate(text)) {}
    DateArg(const std::string& text) : value_(ReadDate(text)) {}
    DateArg(const char* text) : value_(ReadDate(text)) {}
    const std::optional<DateTime>& value() const { return value_; }

  private:
    std::optional<DateTime> value_;
};

inline namespace Module2 {

// First or last day of the value's month, 1 January or 31 December of its year, as date text;
// a value that is no date counts as today.
std::string MonthStart(const DateArg& value, std::chrono::year_month_day today = Today());
std::string MonthEnd(const DateArg& value, std::chrono::year_month_day today = Today());
std::string YearStart(const DateArg& value, std::chrono::year_month_day today = Today());
std::string YearEnd(const DateArg& value, std::chrono::year_month_day today = Today());

// Jet date literal "#m/d/yyyy#"; "#1/2/3#" when the value is no date.
std::string JetDate(const DateArg& value);

// "ddMMyyyy", "HHmmss" and "HH:mm:ss".
std::string DateStamp(const DateTime& value);
std::string TimeStamp(const DateTime& value);
// "HH:mm:ss"; an empty text when the value is no date or time.
std::string FormatTime(const DateArg& value);

// Completes a date typed without separators (3, 4, 5, 6 or 8 characters) to dd.MM.yyyy; a text
// that already reads as a date comes back unchanged; anything else gives an empty text.
std::string ExpandShortDate(std::string_view text);

// The date a date box takes from its text: a text that reads as a date as it stands (ReadDate: a
// one- or two-digit year is the grammar's, 15.06.98 is 1998), a short date completed by
// ExpandShortDate (150698 gives 15.06.2098); an empty text stays empty. nullopt when the text
// gives no date a record can hold (31.02.2024, 311324, 12, 05.05.205, 01.01.1752, a time alone).
std::optional<std::string> CompleteDate(std::string_view text);

// Saturday is a working day when character 6 of the option flag string is "1".
bool SaturdayIsWorkingDay(std::string_view optionFlags);

// Working days from the value's day to today, both included, as text; "0" for a value that is no
// date or lies after today. Sundays never count, Saturdays only with option 6.
std::string WorkingDaysSince(const DateArg& value, std::string_view optionFlags,
                             std::chrono::year_month_day today = Today());

// Jet date literal of the cut-off day n working days back (today counting as the first); the
// count is read as a number (no number is 0), capped at 999, its whole part used.
std::string WorkingDaysBack(std::string_view count, std::string_view optionFlags,
                            std::chrono::year_month_day today = Today());
std::string WorkingDaysBack(double count, std::string_view optionFlags,
                            std::chrono::year_month_day today = Today());

}  // namespace Module2
}  // namespace kavorin::common
