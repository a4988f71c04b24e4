/*
 * Reads typed date and time text and writes the stored date text. ReadTypedDate trims blanks,
 * splits at the first blank into a day part and a time part, and hands them to ReadDay and
 * ReadTime, which both cut their text at separators and check each piece with ReadPart. A text
 * with a colon and no blank is read as a time alone. StoredDateText writes the ISO form back,
 * leaving out a midnight time.
 */
#include "platform/regional/TypedDate.h"

#include <cstdio>

namespace kavorin::regional {
namespace {

struct Number {
    int value = 0;
    // The digit count lets ReadDay tell a two-digit year from a four-digit one and refuse three.
    std::size_t digits = 0;
};

// A part of a date or time: one to `most` digits and nothing else.
std::optional<Number> ReadPart(std::string_view s, std::size_t most) {
    // The whole piece must be digits; the length limit keeps the value at most 9999, so no
    // overflow.
    if (s.empty() || s.size() > most) return std::nullopt;
    Number n{0, s.size()};
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n.value = n.value * 10 + (c - '0');
    }
    return n;
}

// Only spaces are trimmed; tabs stay and make the text fail.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// H:MM or H:MM:SS.
std::optional<TimeOfDay> ReadTime(std::string_view t) {
    const std::size_t first = t.find(':');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = t.find(':', first + 1);
    const auto h = ReadPart(t.substr(0, first), 2);
    const bool seconds = second != std::string_view::npos;
    const auto m =
        ReadPart(seconds ? t.substr(first + 1, second - first - 1) : t.substr(first + 1), 2);
    // Without a second colon the seconds are 0: "9:05" gives 9:05:00. A trailing "9:05:" leaves an
    // empty third piece and fails; a third colon leaves a non-digit in the seconds piece.
    const auto s = seconds ? ReadPart(t.substr(second + 1), 2) : std::optional(Number{});
    if (!h || !m || !s || h->value > 23 || m->value > 59 || s->value > 59) return std::nullopt;
    return TimeOfDay{h->value, m->value, s->value};
}

struct Day {
    Date date;
    bool shortYear = false;
};

// d.m.y, d/m/y or d-m-y, or a four-digit year first.
std::optional<Day> ReadDay(std::string_view t) {
    const std::size_t sep1 = t.find_first_of("./-");
    if (sep1 == std::string_view::npos) return std::nullopt;
    // The second separator must be the same sign as the first, so "5.3/2024" fails.
    const std::size_t sep2 = t.find(t[sep1], sep1 + 1);
    if (sep2 == std::string_view::npos) return std::nullopt;
    const std::string_view a = t.substr(0, sep1);
    const std::string_view b = t.substr(sep1 + 1, sep2 - sep1 - 1);
    const std::string_view c = t.substr(sep2 + 1);
    // A four-character first piece means year first: "2024-03-05" takes its day from the last
    // piece.
    const bool yearFirst = a.size() == 4;
    const auto year = ReadPart(yearFirst ? a : c, 4);
    const auto month = ReadPart(b, 2);
    const auto day = ReadPart(yearFirst ? c : a, 2);
    if (!year || !month || !day || year->digits == 3) return std::nullopt;
    Day d{{year->value, month->value, day->value}, year->digits <= 2};
    // "5.3.24" becomes 2024 and "5.3.95" becomes 1995.
    if (d.shortYear) d.date.year += d.date.year < 30 ? 2000 : 1900;
    // Short years end up at 1930 or later, so this only refuses four-digit years such as "0099".
    if (d.date.year < 100 || !d.date.IsValid()) return std::nullopt;
    return d;
}

}  // namespace

std::optional<TypedDate> ReadTypedDate(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    const std::size_t blank = t.find(' ');
    const std::string_view dayText = t.substr(0, blank);
    const std::string_view timeText =
        blank == std::string_view::npos ? std::string_view() : TrimBlanks(t.substr(blank));
    TypedDate typed;
    // A colon with no blank is a time alone; a date must come before any time.
    if (blank == std::string_view::npos && t.find(':') != std::string_view::npos) {
        const auto time = ReadTime(t);
        if (!time) return std::nullopt;
        typed.value = {{1899, 12, 30}, *time};
        typed.hasTime = true;
        return typed;
    }
    const auto day = ReadDay(dayText);
    if (!day) return std::nullopt;
    typed.value.date = day->date;
    typed.hasDate = true;
    typed.shortYear = day->shortYear;
    if (blank != std::string_view::npos) {
        const auto time = ReadTime(timeText);
        if (!time) return std::nullopt;
        typed.value.time = *time;
        typed.hasTime = true;
    }
    return typed;
}

std::string StoredDateText(const DateTime& value) {
    char buffer[40];
    const Date& d = value.date;
    const TimeOfDay& t = value.time;
    // Midnight is left out, so {5.3.2024, 00:00:00} stores as "2024-03-05" and 10:30 as
    // "2024-03-05 10:30:00".
    if (t == TimeOfDay{}) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month,
                      d.day, t.hour, t.minute, t.second);
    }
    return buffer;
}

}  // namespace kavorin::regional
