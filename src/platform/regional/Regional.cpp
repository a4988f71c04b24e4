/*
 * Date arithmetic, ISO date text, host local time and the fixed Turkish regional settings. Date
 * arithmetic converts a Date to std::chrono's year_month_day and sys_days and back, so month
 * lengths and leap years come from the standard library. The Turkish settings format with fixed
 * printf patterns but parse only through ReadTypedDate, then keep or refuse its result by whether
 * a date or a time was written.
 */
#include "platform/regional/Regional.h"

#include "platform/regional/TypedDate.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace kavorin::regional {

namespace {

namespace chr = std::chrono;

chr::year_month_day ToYmd(const Date& date) {
    return chr::year{date.year} / chr::month{static_cast<unsigned>(date.month)} /
           chr::day{static_cast<unsigned>(date.day)};
}

Date FromSysDays(chr::sys_days days) {
    const chr::year_month_day ymd{days};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// Reads a run of 1 to `maxDigits` digits at `pos`; advances `pos`.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, std::size_t minDigits,
                              std::size_t maxDigits) {
    // A text shorter than minDigits returns nothing and leaves pos unmoved; at most four digits
    // are read here, so the int cannot overflow.
    std::size_t end = pos;
    while (end < text.size() && end - pos < maxDigits && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    if (end - pos < minDigits) return std::nullopt;
    int value = 0;
    std::from_chars(text.data() + pos, text.data() + end, value);
    pos = end;
    return value;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

class TurkishRegionalSettings : public RegionalSettings {
  public:
    std::string DecimalSeparator() const override { return ","; }
    std::string GroupingSeparator() const override { return "."; }
    std::string ShortDatePattern() const override { return "dd.MM.yyyy"; }
    std::string TimePattern() const override { return "HH:mm:ss"; }

    std::string FormatShortDate(const Date& date) const override {
        char buffer[32];
        // Padding gives "05.03.2024" for 5 March 2024.
        std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", date.day, date.month, date.year);
        return buffer;
    }

    std::optional<Date> ParseShortDate(std::string_view text) const override {
        const auto typed = ReadTypedDate(text);
        // A text with a time, or a time alone (hasDate false), is not a short date.
        if (!typed || !typed->hasDate || typed->hasTime) return std::nullopt;
        return typed->value.date;
    }

    std::string FormatTime(const TimeOfDay& time) const override {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", time.hour, time.minute, time.second);
        return buffer;
    }

    std::optional<TimeOfDay> ParseTime(std::string_view text) const override {
        const auto typed = ReadTypedDate(text);
        // Only a time alone passes; a date, with or without a time, is refused.
        if (!typed || typed->hasDate) return std::nullopt;
        return typed->value.time;
    }
};

}  // namespace

bool Date::IsValid() const {
    // The range test runs first so the unsigned casts in ToYmd see sensible values; ok() then
    // refuses days past the month's end, e.g. {2023, 2, 29} passes day <= 31 but fails ok().
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
           ToYmd(*this).ok();
}

Date Date::AddDays(long days) const {
    // Going through sys_days carries over months and years: 31.12.2023 plus 1 gives 1.1.2024.
    return FromSysDays(chr::sys_days{ToYmd(*this)} + chr::days{days});
}

long Date::DaysSince(const Date& from) const {
    // Counts actual calendar days, so 1.3.2024 since 28.2.2024 is 2 because of the leap day.
    return (chr::sys_days{ToYmd(*this)} - chr::sys_days{ToYmd(from)}).count();
}

Weekday Date::DayOfWeek() const {
    // iso_encoding gives 1 for Monday through 7 for Sunday, the same numbers as the Weekday enum,
    // so the cast maps directly.
    const unsigned iso = chr::weekday{chr::sys_days{ToYmd(*this)}}.iso_encoding();
    return static_cast<Weekday>(iso);
}

std::string Date::ToIso() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

std::optional<Date> Date::FromIso(std::string_view text) {
    std::size_t pos = 0;
    // Each field must have exactly its digit count and pos must reach the end, so "2024-3-05" or
    // "2024-03-05x" give nothing; "2024-02-30" is read but refused by IsValid.
    const auto year = ReadNumber(text, pos, 4, 4);
    if (!year || !Expect(text, pos, '-')) return std::nullopt;
    const auto month = ReadNumber(text, pos, 2, 2);
    if (!month || !Expect(text, pos, '-')) return std::nullopt;
    const auto day = ReadNumber(text, pos, 2, 2);
    if (!day || pos != text.size()) return std::nullopt;
    const Date date{*year, *month, *day};
    if (!date.IsValid()) return std::nullopt;
    return date;
}

DateTime LocalDateTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, hence the offsets.
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
            {local.tm_hour, local.tm_min, local.tm_sec}};
}

std::unique_ptr<RegionalSettings> MakeTurkishRegionalSettings() {
    return std::make_unique<TurkishRegionalSettings>();
}

}  // namespace kavorin::regional
