/*
 * Converts between the program's DateTime, the regional reader's typed dates and the screens' date
 * values, and builds date texts, Jet literals, stamps and working-day counts. Parsing goes through
 * regional::ReadTypedDate and then FromRegional, and formatting goes through the Two and Four
 * padding helpers. The Module2 routines take a DateArg, whose value is empty when its input was no
 * date. They also take a `today` that callers may pass to get fixed results.
 */
#include "common/Dates.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "common/Numbers.h"
#include "common/Utf8.h"
#include "platform/regional/TypedDate.h"

namespace kavorin::common {
namespace {

using namespace std::chrono;

// Copies the typed fields without checking them; in this file only values produced by
// regional::ReadTypedDate reach it.
DateTime FromRegional(const regional::DateTime& v) {
    return DateTime{year_month_day{year(v.date.year), month(static_cast<unsigned>(v.date.month)),
                                   day(static_cast<unsigned>(v.date.day))},
                    hours(v.time.hour) + minutes(v.time.minute) + seconds(v.time.second)};
}

// Pads to two digits: 7 gives "07" and 12 stays "12"; a value of 100 or more is not cut.
std::string Two(unsigned v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Pads with leading zeros to at least four characters, so year 98 gives "0098" and 2024 stays
// "2024".
std::string Four(int v) {
    std::string s = std::to_string(v);
    while (s.size() < 4) s.insert(s.begin(), '0');
    return s;
}

// The fallback the month and year routines use when the argument read as no date.
year_month_day DateOr(const DateArg& value, year_month_day today) {
    return value.value() ? value.value()->date : today;
}

// Sunday never counts, Saturday counts only with the option, and Monday to Friday always count.
bool IsWorkingDay(sys_days day, bool saturday) {
    const weekday wd{day};
    if (wd == Sunday) return false;
    if (wd == Saturday) return saturday;
    return true;
}

}  // namespace

// A time alone is accepted here, since hasDate is not checked, unlike in ReadRecordDate.
std::optional<DateTime> ReadDate(std::string_view text) {
    const auto typed = regional::ReadTypedDate(text);
    if (!typed) return std::nullopt;
    return FromRegional(typed->value);
}

// A text with no date part fails before the year range is checked, so a time alone (which reads as
// 30.12.1899) gives nullopt.
std::optional<DateTime> ReadRecordDate(std::string_view text) {
    const auto typed = regional::ReadTypedDate(text);
    if (!typed || !typed->hasDate) return std::nullopt;
    const int y = typed->value.date.year;
    if (y < forms::kFirstRecordYear || y > forms::kLastRecordYear) return std::nullopt;
    return FromRegional(typed->value);
}

std::string DateText(year_month_day date) {
    return Two(static_cast<unsigned>(date.day())) + "." + Two(static_cast<unsigned>(date.month())) +
           "." + Four(static_cast<int>(date.year()));
}

forms::DateTime ToForms(year_month_day date) {
    return forms::DateTime::Date(static_cast<int>(date.year()),
                                 static_cast<int>(static_cast<unsigned>(date.month())),
                                 static_cast<int>(static_cast<unsigned>(date.day())));
}

// year_month_day::ok() refuses a day beyond its month, so 31 February gives nullopt rather than a
// day in March.
std::optional<DateTime> FromForms(const forms::DateTime& v) {
    const year_month_day d{year(v.year), month(static_cast<unsigned>(v.month)),
                           day(static_cast<unsigned>(v.day))};
    if (!d.ok() || v.hour < 0 || v.hour > 23 || v.minute < 0 || v.minute > 59 || v.second < 0 ||
        v.second > 59)
        return std::nullopt;
    return DateTime{d, hours(v.hour) + minutes(v.minute) + seconds(v.second)};
}

DateTime Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills tm with local time; tm_year counts from 1900 and tm_mon from 0, hence the
    // +1900 and +1 below.
    localtime_r(&t, &tm);
    return DateTime{
        year_month_day{year(tm.tm_year + 1900), month(static_cast<unsigned>(tm.tm_mon + 1)),
                       day(static_cast<unsigned>(tm.tm_mday))},
        hours(tm.tm_hour) + minutes(tm.tm_min) + seconds(tm.tm_sec)};
}

year_month_day Today() {
    return Now().date;
}

inline namespace Module2 {

std::string MonthStart(const DateArg& value, year_month_day today) {
    const auto d = DateOr(value, today);
    return DateText(d.year() / d.month() / day(1));
}

std::string MonthEnd(const DateArg& value, year_month_day today) {
    const auto d = DateOr(value, today);
    // `last` picks the month's final day, leap years included: any day of February 2024 gives
    // 29.02.2024.
    return DateText(year_month_day{d.year() / d.month() / last});
}

std::string YearStart(const DateArg& value, year_month_day today) {
    return DateText(DateOr(value, today).year() / January / day(1));
}

std::string YearEnd(const DateArg& value, year_month_day today) {
    return DateText(DateOr(value, today).year() / December / day(31));
}

std::string JetDate(const DateArg& value) {
    // A value that is no date gets this fixed literal, not today's date.
    if (!value.value()) return "#1/2/3#";
    const auto d = value.value()->date;
    return "#" + std::to_string(static_cast<unsigned>(d.month())) + "/" +
           std::to_string(static_cast<unsigned>(d.day())) + "/" + Four(static_cast<int>(d.year())) +
           "#";
}

std::string DateStamp(const DateTime& value) {
    return Two(static_cast<unsigned>(value.date.day())) +
           Two(static_cast<unsigned>(value.date.month())) +
           Four(static_cast<int>(value.date.year()));
}

std::string TimeStamp(const DateTime& value) {
    const hh_mm_ss t{value.time};
    return Two(static_cast<unsigned>(t.hours().count())) +
           Two(static_cast<unsigned>(t.minutes().count())) +
           Two(static_cast<unsigned>(t.seconds().count()));
}

std::string FormatTime(const DateArg& value) {
    if (!value.value()) return {};
    const hh_mm_ss t{value.value()->time};
    return Two(static_cast<unsigned>(t.hours().count())) + ":" +
           Two(static_cast<unsigned>(t.minutes().count())) + ":" +
           Two(static_cast<unsigned>(t.seconds().count()));
}

// Characters are counted as code points (ToU32), so the case is chosen by typed characters, not
// bytes. Traces: "153" gives 01.05.2003, "1503" gives 15.03.2003, "15036" gives 15.03.2006,
// "150698" gives 15.06.2098 and "15062024" gives 15.06.2024; 7 characters give an empty text.
std::string ExpandShortDate(std::string_view text) {
    if (IsDate(text)) return std::string(text);
    const std::u32string c = ToU32(TrimBlanks(text));
    auto at = [&c](std::size_t i) { return ToUtf8(c[i]); };
    std::string completed;
    switch (c.size()) {
        case 3:
            completed = "0" + at(0) + ".0" + at(1) + ".200" + at(2);
            break;
        case 4:
            completed = at(0) + at(1) + ".0" + at(2) + ".200" + at(3);
            break;
        case 5:
            completed = at(0) + at(1) + "." + at(2) + at(3) + ".200" + at(4);
            break;
        case 6:
            completed = at(0) + at(1) + "." + at(2) + at(3) + ".20" + at(4) + at(5);
            break;
        case 8:
            completed = at(0) + at(1) + "." + at(2) + at(3) + "." + at(4) + at(5) + at(6) + at(7);
            break;
        default:
            return {};
    }
    // The built text must itself read as a date, so "311324" (month 13) gives an empty text.
    return IsDate(completed) ? completed : std::string();
}

std::optional<std::string> CompleteDate(std::string_view text) {
    if (TrimBlanks(text).empty()) return std::string();
    // A text that reads as a date stays as typed, its year read as every date is read (15.06.98
    // is 1998); only a date typed without separators is completed (150698 gives 15.06.2098).
    std::string completed = ExpandShortDate(text);
    // ReadRecordDate adds the record year range, which IsDate inside ExpandShortDate does not
    // check.
    if (completed.empty() || !ReadRecordDate(completed)) return std::nullopt;
    return completed;
}

bool SaturdayIsWorkingDay(std::string_view optionFlags) {
    return OptionOn(optionFlags, 6);
}

std::string WorkingDaysSince(const DateArg& value, std::string_view optionFlags,
                             year_month_day today) {
    if (!value.value()) return "0";
    const bool saturday = SaturdayIsWorkingDay(optionFlags);
    const sys_days from{value.value()->date};
    const sys_days to{today};
    if (from > to) return "0";
    // The span counts both ends. Any seven days in a row hold exactly 5 working days (6 with
    // Saturday), so only the 0 to 6 days left after the whole weeks are checked one by one.
    // Example: from a Monday to the Wednesday of the following week is a span of 10; one week
    // gives 5, and the Monday to Wednesday add 3, so the result is 8.
    const long long span = (to - from).count() + 1;
    long long count = (span / 7) * (saturday ? 6 : 5);
    for (sys_days d = from + days(span / 7 * 7); d <= to; d += days(1)) {
        if (IsWorkingDay(d, saturday)) ++count;
    }
    return std::to_string(count);
}

std::string WorkingDaysBack(double count, std::string_view optionFlags, year_month_day today) {
    const bool saturday = SaturdayIsWorkingDay(optionFlags);
    if (!std::isfinite(count)) count = 0;
    // Below 0 no day is passed; the clamp keeps the whole number within its type.
    const long long n = static_cast<long long>(std::floor(std::clamp(count, 0.0, 999.0)));
    sys_days d{today};
    // d is moved back after each check, also after the n-th working day is counted, so the result
    // is the day before it. A count of 1 on a Monday gives the Sunday before, and a count of 0
    // gives today.
    for (long long passed = 0; passed < n; d -= days(1)) {
        if (IsWorkingDay(d, saturday)) ++passed;
    }
    return JetDate(year_month_day{d});
}

std::string WorkingDaysBack(std::string_view count, std::string_view optionFlags,
                            year_month_day today) {
    // Val reads the text as a number, and the result then goes through the same non-finite and
    // clamp handling.
    return WorkingDaysBack(Val(count), optionFlags, today);
}

}  // namespace Module2
}  // namespace kavorin::common
