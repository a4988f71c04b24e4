/*
 * Converts between calendar dates and a count of days from 1970-01-01, and builds millisecond
 * times on that count. DaysFromCivil and CivilFromDays are inverse helpers shared by the DateTime
 * members. EpochMillis and FromEpochMillis add and split the time of day. IsValid checks a date by
 * sending it through both helpers and comparing the result.
 */
#include "platform/forms/DateTime.h"

namespace kavorin::forms {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls last. Worked: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and
    // 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Rounds toward negative infinity, where the built-in division rounds toward zero: FloorDiv(-1,
// 86400000) gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

std::int64_t DateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

DateTime DateTime::FromDayNumber(std::int64_t days) {
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = t.minute = t.second = t.millisecond = 0;
    return t;
}

std::int64_t DateTime::EpochMillis() const {
    return DayNumber() * 86400000 + ((hour * 60 + minute) * 60 + second) * std::int64_t{1000} +
           millisecond;
}

// Flooring keeps rest in 0..86399999 for times before 1970: -1 ms gives day -1 and rest 86399999,
// that is 1969-12-31 23:59:59.999.
DateTime DateTime::FromEpochMillis(std::int64_t ms) {
    const std::int64_t days = FloorDiv(ms, 86400000);
    std::int64_t rest = ms - days * 86400000;
    DateTime t = FromDayNumber(days);
    t.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    t.second = static_cast<int>(rest % 60);
    rest /= 60;
    t.minute = static_cast<int>(rest % 60);
    t.hour = static_cast<int>(rest / 60);
    return t;
}

// Adding 7 before the last modulo keeps negative day numbers in range: day -1 gives (-1 + 7 + 4) %
// 7 = 3, so 4, a Wednesday.
int DateTime::Weekday() const {
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    const std::int64_t w = (DayNumber() % 7 + 7 + 4) % 7;  // 0 = Sunday
    return static_cast<int>(w) + 1;
}

// The round trip catches a day past the month's end: 2023-02-30 counts as 2023-03-02, so back
// differs and the date is refused. The year itself is not bounded here.
bool DateTime::IsValid() const {
    if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return false;
    const DateTime back = FromDayNumber(DayNumber());
    return back.year == year && back.month == month && back.day == day;
}

}  // namespace kavorin::forms
