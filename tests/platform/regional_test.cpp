#include <gtest/gtest.h>

#include "platform/regional/Regional.h"

namespace kavorin::regional {
namespace {

TEST(RegionalSettings, AreTurkishWhateverTheHostSays) {
    const auto settings = MakeTurkishRegionalSettings();
    EXPECT_EQ(settings->DecimalSeparator(), ",");
    EXPECT_EQ(settings->GroupingSeparator(), ".");
    EXPECT_EQ(settings->ShortDatePattern(), "dd.MM.yyyy");
    EXPECT_EQ(settings->TimePattern(), "HH:mm:ss");
    EXPECT_EQ(settings->FormatShortDate({2024, 3, 5}), "05.03.2024");
    EXPECT_EQ(settings->FormatTime({9, 7, 3}), "09:07:03");
}

TEST(RegionalSettings, ParsesShortDates) {
    const auto settings = MakeTurkishRegionalSettings();
    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    const Case cases[] = {
        {"05.03.2024", Date{2024, 3, 5}},    {"5.3.2024", Date{2024, 3, 5}},
        {" 29.02.2024 ", Date{2024, 2, 29}}, {"29.02.2023", std::nullopt},
        {"31.04.2024", std::nullopt},        {"05.03.24", std::nullopt},
        {"05/03/2024", std::nullopt},        {"", std::nullopt},
        {"05.03.2024x", std::nullopt},       {"00.01.2024", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(settings->ParseShortDate(c.text), c.date) << c.text;
}

TEST(RegionalSettings, ParsesTimes) {
    const auto settings = MakeTurkishRegionalSettings();
    EXPECT_EQ(settings->ParseTime("16:45:30"), (TimeOfDay{16, 45, 30}));
    EXPECT_EQ(settings->ParseTime("9:07"), (TimeOfDay{9, 7, 0}));
    for (const char* bad : {"24:00", "12:60", "12:5", "12:30:", "1230", ""}) {
        EXPECT_EQ(settings->ParseTime(bad), std::nullopt) << bad;
    }
}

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
