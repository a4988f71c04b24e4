#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kavorin::regional {

enum class Weekday { Monday = 1, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

// A calendar date (proleptic Gregorian).
struct Date {
    int year = 1900;
    int month = 1;
    int day = 1;

    auto operator<=>(const Date&) const = default;

    bool IsValid() const;
    Date AddDays(long days) const;
    // Days from `from` to this date (negative when this date is earlier).
    long DaysSince(const Date& from) const;
    Weekday DayOfWeek() const;

    // "yyyy-mm-dd" and back; nullopt for a text that is not a valid date in that form.
    std::string ToIso() const;
    static std::optional<Date> FromIso(std::string_view text);
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const TimeOfDay&) const = default;
};

struct DateTime {
    Date date;
    TimeOfDay time;

    auto operator<=>(const DateTime&) const = default;
};

// The local date and time of a clock value (the host's time zone).
DateTime LocalDateTime(std::chrono::system_clock::time_point when);

// The program's regional settings. They are Turkish whatever the host's locale says.
class RegionalSettings {
  public:
    virtual ~RegionalSettings() = default;

    virtual std::string DecimalSeparator() const = 0;
    virtual std::string GroupingSeparator() const = 0;
    virtual std::string ShortDatePattern() const = 0;
    virtual std::string TimePattern() const = 0;

    // A date in the short date form, and a typed date without a time back (as ReadTypedDate of
    // TypedDate.h reads it).
    virtual std::string FormatShortDate(const Date& date) const = 0;
    virtual std::optional<Date> ParseShortDate(std::string_view text) const = 0;
    // A time in the time form, and a typed time alone back: hours and minutes, seconds optional.
    virtual std::string FormatTime(const TimeOfDay& time) const = 0;
    virtual std::optional<TimeOfDay> ParseTime(std::string_view text) const = 0;
};

// The Turkish settings: "dd.MM.yyyy", "HH:mm:ss", decimal separator ",", grouping ".".
std::unique_ptr<RegionalSettings> MakeTurkishRegionalSettings();

}  // namespace kavorin::regional
