/*
 * Tests the date helpers against a fixed today, kWednesday, so the fallbacks and working-day
 * counts don't depend on the clock. Texts are read by ReadDate and IsDate, bounded to months and
 * years, and written as Jet literals and stamps. Typed digits are completed either by
 * ExpandShortDate or, for a date box, by CompleteDate, whose shown text ReadRecordDate turns back
 * into a held date. The working-day helpers count forward and back from today, and an optional
 * flag string lets Saturdays count.
 */
#include <gtest/gtest.h>

#include <optional>

#include "common/Dates.h"

namespace kavorin::common {
namespace {

using namespace std::chrono;

// 13 November 2024 is a Wednesday; the working-day cases below count from it.
constexpr year_month_day kWednesday = 2024y / November / 13d;

// Day comes before month in every separated form, 24 gives 2024 and 45 gives 1945, and a time with
// no date sits on 30 December 1899. IsDate refuses impossible days, months or hours, missing or
// three-digit years, empty parts and mixed separators.
TEST(Dates, ReadingDateTexts) {
    EXPECT_EQ(ReadDate("05.03.2024"), (DateTime{2024y / March / 5d}));
    EXPECT_EQ(ReadDate(" 5.3.2024 "), (DateTime{2024y / March / 5d}));
    EXPECT_EQ(ReadDate("5/3/24"), (DateTime{2024y / March / 5d}));
    EXPECT_EQ(ReadDate("5.3.45"), (DateTime{1945y / March / 5d}));
    EXPECT_EQ(ReadDate("2024-03-05"), (DateTime{2024y / March / 5d}));
    EXPECT_EQ(ReadDate("05.03.2024 14:05:09"), (DateTime{2024y / March / 5d, 14h + 5min + 9s}));
    EXPECT_EQ(ReadDate("9:05"), (DateTime{1899y / December / 30d, 9h + 5min}));
    for (const char* no : {"", "abc", "3112", "30.02.2002", "31.13.2024", "1.2", "1.2.345",
                           "12..0.2005", "1.2.2024 25:00", "01.0-.2005", "5.3-2024"}) {
        EXPECT_FALSE(IsDate(no)) << no;
    }
}

// Results are dd.mm.yyyy texts. February's end follows the leap year, and a text that is no date
// falls back to the given today.
TEST(Dates, MonthAndYearBounds) {
    EXPECT_EQ(MonthStart("15.02.2024"), "01.02.2024");
    EXPECT_EQ(MonthEnd("15.02.2024"), "29.02.2024");
    EXPECT_EQ(MonthEnd("15.02.2023"), "28.02.2023");
    EXPECT_EQ(MonthEnd(DateTime{2024y / December / 3d, 5h}), "31.12.2024");
    EXPECT_EQ(YearStart("15.02.2024"), "01.01.2024");
    EXPECT_EQ(YearEnd("15.02.2024"), "31.12.2024");
    EXPECT_EQ(MonthStart("xyz", kWednesday), "01.11.2024");
    EXPECT_EQ(MonthEnd("", kWednesday), "30.11.2024");
    EXPECT_EQ(YearEnd("xyz", kWednesday), "31.12.2024");
}

// Jet literals put the month first without zero padding and drop any time, so 03.05.2024 becomes
// #5/3/2024#. Unreadable or empty text yields the fixed literal #1/2/3# rather than an error.
// Stamps and FormatTime pad each field to two digits.
TEST(Dates, JetLiteralsStampsAndTimes) {
    EXPECT_EQ(JetDate(2024y / December / 1d), "#12/1/2024#");
    EXPECT_EQ(JetDate("03.05.2024 10:11"), "#5/3/2024#");
    EXPECT_EQ(JetDate("abc"), "#1/2/3#");
    EXPECT_EQ(JetDate(""), "#1/2/3#");
    EXPECT_EQ(DateStamp(DateTime{2025y / January / 1d}), "01012025");
    EXPECT_EQ(TimeStamp(DateTime{2025y / January / 1d}), "000000");
    EXPECT_EQ(TimeStamp(DateTime{2025y / January / 1d, 9h + 5min + 7s}), "090507");
    EXPECT_EQ(FormatTime(DateTime{2025y / January / 1d, 14h + 5min + 9s}), "14:05:09");
    EXPECT_EQ(FormatTime("8:01"), "08:01:00");
    EXPECT_EQ(FormatTime("nothing"), "");
}

// Digits alone are split from the left: three digits are d m y, four dd m y, five dd mm y, six dd
// mm yy and eight dd mm yyyy, with short years put in the 2000s, so 3112 is 31.01.2002. Impossible
// dates, seven or eleven digits and letters give an empty text. A text with separators comes back
// as typed.
TEST(Dates, ShortDateCompletion) {
    const struct {
        const char* typed;
        const char* result;
    } cases[] = {
        {"125", "01.02.2005"},
        {"1225", "12.02.2005"},
        {"12055", "12.05.2005"},
        {"120524", "12.05.2024"},
        {"12052024", "12.05.2024"},
        {" 120524", "12.05.2024"},
        {"3112", "31.01.2002"},
        {"3022", ""},
        {"311324", ""},
        {"1234567", ""},
        {"5.3.2024", "5.3.2024"},
        {"", ""},
        {"ab12", ""},
        {"12345678901", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandShortDate(c.typed), c.result) << c.typed;
}

// What a date box takes from its text: short dates completed, a date with its separators kept as
// typed, impossible dates and years no record holds refused.
TEST(Dates, DateBoxCompletion) {
    // An empty optional means refused. A blank text gives an empty text, and years pass from 1900
    // to 2099, both ends included.
    const struct {
        const char* typed;
        std::optional<std::string> result;
    } cases[] = {
        {"131226", "13.12.2026"},
        {"150698", "15.06.2098"},
        {"16.03.24", "16.03.24"},
        {" 5.3.24 ", " 5.3.24 "},
        {"15.06.98", "15.06.98"},
        {"16/03/4", "16/03/4"},
        {"16.03.2024", "16.03.2024"},
        {"2024-03-16", "2024-03-16"},
        {"16.03.24 10:30", "16.03.24 10:30"},
        {"", ""},
        {"  ", ""},
        {"31.02.2024", std::nullopt},
        {"29.02.23", std::nullopt},
        {"311324", std::nullopt},
        {"12", std::nullopt},
        {"abc", std::nullopt},
        {"21032025", "21.03.2025"},
        {"01.01.1900", "01.01.1900"},
        {"31.12.2099", "31.12.2099"},
        {"05.05.205", std::nullopt},
        {"09.09.999", std::nullopt},
        {"14.09.1752", std::nullopt},
        {"31.12.1899", std::nullopt},
        {"01.01.2100", std::nullopt},
        {"10:30", std::nullopt},  // a time alone is no date
    };
    for (const auto& c : cases) EXPECT_EQ(CompleteDate(c.typed), c.result) << c.typed;
}

// The date a box holds is the year its text shows: a two-digit year written with the separators
// is read as every date is (30 to 99 are the 1900s), one completed from digits alone is 20yy.
TEST(Dates, DateBoxHoldsTheYearItShows) {
    const struct {
        const char* typed;
        const char* held;
    } cases[] = {
        {"15.06.98", "15.06.1998"}, {"15.06.45", "15.06.1945"}, {"16.03.24", "16.03.2024"},
        {"16/03/4", "16.03.2004"},  {"150698", "15.06.2098"},   {"150645", "15.06.2045"},
    };
    for (const auto& c : cases) {
        // CompleteDate's text is read back as a record would hold it, and DateText writes the held
        // date with a four-digit year.
        const auto shown = CompleteDate(c.typed);
        ASSERT_TRUE(shown) << c.typed;
        const auto held = ReadRecordDate(*shown);
        ASSERT_TRUE(held) << c.typed;
        EXPECT_EQ(DateText(held->date), c.held) << c.typed;
    }
}

TEST(Dates, WorkingDaysSince) {
    // Both ends are counted. From Friday 1 November the count is that Friday, five days of the
    // next week and Monday to Wednesday: 1 + 5 + 3 = 9. From Monday 13 November 2023, 52 weeks
    // give 260 and the last Monday to Wednesday 3 more, 263. A future or unreadable start gives 0,
    // and the sixth flag character lets Saturdays count.
    const struct {
        const char* since;
        const char* flags;
        const char* count;
    } cases[] = {
        {"13.11.2024", "", "1"},            // today, a Wednesday
        {"14.11.2024", "", "0"},            // tomorrow
        {"10.11.2024", "", "3"},            // Sunday to Wednesday
        {"09.11.2024", "", "3"},            // from Saturday
        {"09.11.2024", "0000010000", "4"},  // Saturdays count with option 6
        {"09.11.2024", "000001", "4"},
        {"09.11.2024", "00000", "3"},  // a shorter flag string:
                                       // option 6 off
        {"01.11.2024", "", "9"},
        {"13.11.2023", "", "263"},
        {"no date", "", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkingDaysSince(c.since, c.flags, kWednesday), c.count) << c.since << c.flags;
    // Today on a Sunday is no working day.
    EXPECT_EQ(WorkingDaysSince("10.11.2024", "", 2024y / November / 10d), "0");
}

TEST(Dates, WorkingDaysBackLeavesItsArgumentAlone) {
    const year_month_day monday = 2024y / November / 11d;
    // The walk goes back from today counting working days, today included, and answers the day
    // before the last one counted. Five from Wednesday counts the 13th, 12th, 11th, 8th and 7th of
    // November and lands on the 6th. A count that is zero or less, unreadable, or far beyond any
    // integer gives today; a fraction keeps its whole part.
    const struct {
        const char* count;
        const char* flags;
        year_month_day today;
        const char* literal;
    } cases[] = {
        {"0", "", kWednesday, "#11/13/2024#"},
        {"", "", kWednesday, "#11/13/2024#"},
        {"abc", "", kWednesday, "#11/13/2024#"},
        {"1", "", kWednesday, "#11/12/2024#"},
        {"1", "", monday, "#11/10/2024#"},           // the Sunday before
        {"5", "", kWednesday, "#11/6/2024#"},        // Wednesday of the week before
        {"2.7", "", kWednesday, "#11/11/2024#"},     // the whole part counts
        {"2", "", monday, "#11/7/2024#"},            // Monday, Friday; then Thursday
        {"2", "0000010000", monday, "#11/8/2024#"},  // Monday, Saturday; then Friday
        {"-3", "", kWednesday, "#11/13/2024#"},
        // A count beyond any whole number is no count of days either way.
        {"-345645564565645564564506445064", "", kWednesday, "#11/13/2024#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkingDaysBack(c.count, c.flags, c.today), c.literal) << c.count << c.flags;

    // 1000 lands on the same day as 999 while 998 does not, so the count stops at 999.
    EXPECT_EQ(WorkingDaysBack("1000", "", kWednesday), WorkingDaysBack("999", "", kWednesday));
    EXPECT_NE(WorkingDaysBack("998", "", kWednesday), WorkingDaysBack("999", "", kWednesday));
    // The numeric overload walks as the text one does. The text argument comes back unchanged
    // after the call.
    EXPECT_EQ(WorkingDaysBack(5.0, "", kWednesday), "#11/6/2024#");
    const std::string n = "1500";
    WorkingDaysBack(n, "", kWednesday);
    EXPECT_EQ(n, "1500");
}

}  // namespace
}  // namespace kavorin::common
