#pragma once
// A local calendar date and time as the screens see it (no time zone).

#include <compare>
#include <cstdint>

namespace kavorin::forms {

// The years a workshop's records hold. A date box takes no date outside them: a year typed short
// or mistyped (205, 1752) is refused, never stored.
inline constexpr int kFirstRecordYear = 1900;
inline constexpr int kLastRecordYear = 2099;

struct DateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    auto operator<=>(const DateTime&) const = default;

    static DateTime Date(int y, int m, int d) { return {y, m, d, 0, 0, 0, 0}; }
    DateTime DateOnly() const { return {year, month, day, 0, 0, 0, 0}; }

    // Days since 1970-01-01 of the date part.
    std::int64_t DayNumber() const;
    static DateTime FromDayNumber(std::int64_t days);
    // Milliseconds since 1970-01-01 00:00 of this local time.
    std::int64_t EpochMillis() const;
    static DateTime FromEpochMillis(std::int64_t ms);

    DateTime AddMilliseconds(std::int64_t ms) const { return FromEpochMillis(EpochMillis() + ms); }
    DateTime AddDays(int days) const { return AddMilliseconds(std::int64_t{days} * 86400000); }
    // 1 = Sunday ... 7 = Saturday.
    int Weekday() const;
    bool IsValid() const;
    // A valid date (and time) whose year lies within the records' years.
    bool IsRecordDate() const {
        return IsValid() && year >= kFirstRecordYear && year <= kLastRecordYear;
    }
};

}  // namespace kavorin::forms
