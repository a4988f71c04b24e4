/*
 * Checks the fixed Turkish regional settings, the single grammar for typed dates and times, and
 * the Date helpers. Formatting and parsing go through the object from MakeTurkishRegionalSettings.
 * ReadTypedDate turns raw text into a value plus flags, and StoredDateText renders that value as
 * stored text. The Date tests cover ISO text, day arithmetic, weekdays, ordering and converting a
 * clock value to local date and time.
 */
#include <gtest/gtest.h>

#include "platform/regional/Regional.h"
#include "platform/regional/TypedDate.h"

namespace kavorin::regional {
namespace {

// The separators and patterns are fixed, whatever the host locale. Day, month and time parts are
// zero-padded to two digits, so {2024, 3, 5} becomes "05.03.2024" and {9, 7, 3} becomes
// "09:07:03".
TEST(RegionalSettings, AreTurkishWhateverTheHostSays) {
    const auto settings = MakeTurkishRegionalSettings();
    EXPECT_EQ(settings->DecimalSeparator(), ",");
    EXPECT_EQ(settings->GroupingSeparator(), ".");
    EXPECT_EQ(settings->ShortDatePattern(), "dd.MM.yyyy");
    EXPECT_EQ(settings->TimePattern(), "HH:mm:ss");
    EXPECT_EQ(settings->FormatShortDate({2024, 3, 5}), "05.03.2024");
    EXPECT_EQ(settings->FormatTime({9, 7, 3}), "09:07:03");
}

// The one grammar of typed dates, and the text each date is stored as.
TEST(TypedDate, TheGrammarAndTheStoredText) {
    // shortYear is expected only where the year was typed with fewer than four digits.
    struct Case {
        const char* text;
        const char* stored;  // nullptr: no date
        bool shortYear = false;
    };
    // Day-first dates may use '.', '/' or '-', and year-first dates need a four-digit year.
    // Two-digit years 00 to 29 map into the 2000s and 30 upward into the 1900s, so "15.03.30"
    // gives 1930 and "1.2.3" gives 2003-02-01. The 29th of February is checked against leap years,
    // so 2000 passes and 1900 fails. The outer spaces are trimmed, but a leading tab is refused.
    const Case cases[] = {
        {"15.03.2024", "2024-03-15"},
        {" 5.3.2024 ", "2024-03-05"},
        {"15/03/2024", "2024-03-15"},
        {"15-03-2024", "2024-03-15"},
        {"2024-03-15", "2024-03-15"},
        {"2024.3.5", "2024-03-05"},
        {"2024/03/05", "2024-03-05"},
        {"15.03.24", "2024-03-15", true},
        {"15.03.29", "2029-03-15", true},
        {"15.03.30", "1930-03-15", true},
        {"1.2.3", "2003-02-01", true},
        {"29.02.2024", "2024-02-29"},
        {"29.02.2000", "2000-02-29"},
        {"29.02.00", "2000-02-29", true},
        {"29.02.2023", nullptr},
        {"29.02.1900", nullptr},
        {"31.04.2024", nullptr},
        {"00.01.2024", nullptr},
        {"15.00.2024", nullptr},
        {"15.03.2024 14:30", "2024-03-15 14:30:00"},
        {"15.03.2024   9:5:07 ", "2024-03-15 09:05:07"},
        {"15.03.2024 00:00", "2024-03-15"},  // midnight is the date alone
        {"15/03/2024 23:59:59", "2024-03-15 23:59:59"},
        {"9:05", "1899-12-30 09:05:00"},  // a time alone
        {"15.03.2024 24:00", nullptr},
        {"15.03.2024 12:60", nullptr},
        {"15.03.2024 14:30:", nullptr},
        {"15.03.2024 14:30:00:00", nullptr},
        {"15.03.2024 2:30 PM", nullptr},
        {"15.03.2024 14:30:-5", nullptr},
        {"15.03.2024 14: 30", nullptr},
        {"15.03.2024T14:30", nullptr},
        {"-5.3.2024", nullptr},
        {"+5.3.2024", nullptr},
        {"5.3-2024", nullptr},
        {"15..2024", nullptr},
        {"15.03.202", nullptr},  // a three-digit year is a typing slip
        {"15.03.02024", nullptr},
        {"015.03.2024", nullptr},
        {"15.003.2024", nullptr},
        {"15.03.0099", nullptr},
        {"2024-03-15-1", nullptr},
        {"15.03", nullptr},
        {"150324", nullptr},  // completed by the date box, no date as it stands
        {"\t15.03.2024", nullptr},
        {"15 Mart 2024", nullptr},
        {"", nullptr},
        {"   ", nullptr},
    };
    // The time part follows the date after one or more spaces. Hours run 0 to 23 and minutes and
    // seconds 0 to 59, with one or two colons. A time of 00:00 is stored as the date alone, and a
    // time alone is stored on 1899-12-30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto typed = ReadTypedDate(c.text);
        // ASSERT ends the test on a mismatch, so the lines below never dereference an empty
        // result.
        ASSERT_EQ(typed.has_value(), c.stored != nullptr);
        if (!typed) continue;
        EXPECT_EQ(StoredDateText(typed->value), c.stored);
        EXPECT_EQ(typed->shortYear, c.shortYear);
        // "15.03.2024 00:00" still counts as having a time, even though its stored text drops the
        // time.
        EXPECT_EQ(typed->hasTime, std::string_view(c.text).find(':') != std::string_view::npos);
        // "9:05" is the only accepted case without a date part.
        EXPECT_EQ(typed->hasDate, std::string_view(c.text) != "9:05");
    }
}

// The regional settings read dates and times by the same grammar: a date without a time, and a
// time alone.
TEST(RegionalSettings, ParseShortDatesAndTimesByTheTypedGrammar) {
    // ParseShortDate refuses text that carries a time, and also a time alone. ParseTime refuses
    // text that carries a date, and it fills in missing seconds with 0. "24:00" is out of range
    // for both.
    const auto settings = MakeTurkishRegionalSettings();
    EXPECT_EQ(settings->ParseShortDate("05.03.2024"), (Date{2024, 3, 5}));
    EXPECT_EQ(settings->ParseShortDate("5/3/24"), (Date{2024, 3, 5}));
    EXPECT_EQ(settings->ParseShortDate("05.03.2024 10:00"), std::nullopt);
    EXPECT_EQ(settings->ParseShortDate("10:00"), std::nullopt);
    EXPECT_EQ(settings->ParseTime("16:45:30"), (TimeOfDay{16, 45, 30}));
    EXPECT_EQ(settings->ParseTime("9:07"), (TimeOfDay{9, 7, 0}));
    EXPECT_EQ(settings->ParseTime("05.03.2024 10:00"), std::nullopt);
    EXPECT_EQ(settings->ParseTime("24:00"), std::nullopt);
}

// FromIso wants a two-digit month, so "2024-1-01" fails. AddDays crosses the leap day and the year
// end. DaysSince over 2024 gives 366 because 2024 is a leap year.
TEST(Date, IsoTextDayArithmeticAndWeekday) {
    EXPECT_EQ((Date{2024, 3, 5}).ToIso(), "2024-03-05");
    EXPECT_EQ(Date::FromIso("2024-12-31"), (Date{2024, 12, 31}));
    EXPECT_EQ(Date::FromIso("2024-13-01"), std::nullopt);
    EXPECT_EQ(Date::FromIso("2024-1-01"), std::nullopt);

    EXPECT_EQ((Date{2024, 2, 28}).AddDays(1), (Date{2024, 2, 29}));
    EXPECT_EQ((Date{2024, 12, 31}).AddDays(1), (Date{2025, 1, 1}));
    EXPECT_EQ((Date{2024, 3, 1}).AddDays(-1), (Date{2024, 2, 29}));
    EXPECT_EQ((Date{2025, 1, 1}).DaysSince({2024, 1, 1}), 366);

    EXPECT_EQ((Date{2024, 11, 14}).DayOfWeek(), Weekday::Thursday);
    EXPECT_EQ((Date{2024, 11, 17}).DayOfWeek(), Weekday::Sunday);
    EXPECT_LT((Date{2024, 1, 31}), (Date{2024, 2, 1}));
}

// tm_mon counts from zero, so 10 is November. tm_isdst of -1 lets mktime decide daylight saving,
// so LocalDateTime should give back the same fields.
TEST(Date, LocalDateTimeOfAClockValue) {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 10;
    local.tm_mday = 14;
    local.tm_hour = 16;
    local.tm_min = 45;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    EXPECT_EQ(LocalDateTime(when), (DateTime{{2024, 11, 14}, {16, 45, 30}}));
}

}  // namespace
}  // namespace kavorin::regional
