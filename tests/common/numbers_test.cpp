#include <gtest/gtest.h>

#include <cmath>

#include "common/Numbers.h"

namespace kavorin::common {
namespace {

TEST(Numbers, ValReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12a34", 12},  {" 1 2 3", 123}, {"-4.5x", -4.5}, {"+7", 7},  {".5", 0.5},
        {"1.2.3", 1.2}, {"abc", 0},      {"", 0},         {"-", 0},   {"0123", 123},
        {"12,5", 12},   {"\t3\n4", 34},  {"1e5", 1},      {"--1", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(Numbers, RegionalReaderTakesCommaDecimalAndDotGrouping) {
    const struct {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"12,50", 12.5},
        {"1.234,5", 1234.5},
        {" -3 ", -3.0},
        {"+0,25", 0.25},
        {",5", 0.5},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"1,2,3", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {".5", std::nullopt},
        // "." groups whole digits by three, nowhere else: a date is no number.
        {"1.234.567", 1234567.0},
        {"12.5", std::nullopt},
        {"31.02.2024", std::nullopt},
        {"1.2345", std::nullopt},
        {"1234.567", std::nullopt},
        {"1.234.", std::nullopt},
        {"1,234.5", std::nullopt},
        {"1.234,5.6", std::nullopt},
        // More digits than a double holds is no number either, not 0.
        {std::string(400, '9'), std::nullopt},
        {"0," + std::string(400, '0') + "1", 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadRegional(c.text), c.value) << c.text;
}

TEST(Numbers, RegionalFormatsRoundHalfAwayFromZero) {
    const struct {
        double value;
        const char* fixed;
        const char* grouped;
    } cases[] = {
        {0, "0,00", "0,00"},
        {1234.5, "1234,50", "1.234,50"},
        {2.345, "2,35", "2,35"},
        {1.005, "1,01", "1,01"},
        {-2.345, "-2,35", "-2,35"},
        {0.125, "0,13", "0,13"},
        {999.995, "1000,00", "1.000,00"},
        {-0.001, "0,00", "0,00"},
        {1234567.891, "1234567,89", "1.234.567,89"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed2(c.value), c.fixed) << c.value;
        EXPECT_EQ(FormatGrouped2(c.value), c.grouped) << c.value;
    }
}

TEST(Numbers, PlainAndInvariantTexts) {
    const struct {
        double value;
        const char* plain;
        const char* str;
    } cases[] = {
        {106.2, "106,2", " 106.2"},
        {0, "0", " 0"},
        {0.5, "0,5", " .5"},
        {-0.5, "-0,5", "-.5"},
        {-3.25, "-3,25", "-3.25"},
        {1234567890, "1234567890", " 1234567890"},
        {123456789012345, "123456789012345", " 123456789012345"},
        {1234567890123456, "1,23456789012346E+15", " 1.23456789012346E+15"},
        {0.1 + 0.2, "0,3", " .3"},
        {0.0001, "0,0001", " .0001"},
        {0.00001, "1E-05", " 1E-05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.plain) << c.value;
        EXPECT_EQ(Str(c.value), c.str) << c.value;
    }
}

TEST(Numbers, WholeNumberConversionRoundsHalfToEven) {
    const struct {
        double value;
        double rounded;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4},
                 {2.4, 2}, {2.6, 3}, {-2.6, -3}, {0.5, 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(Numbers, AmountsCompareInWholeKurus) {
    EXPECT_EQ(ToKurus(12.345), 1235);
    EXPECT_EQ(ToKurus(-12.345), -1235);
    EXPECT_TRUE(SameAmount(0.1 + 0.2, 0.3));
    EXPECT_TRUE(SameAmount(100.004, 100.0));
    EXPECT_EQ(CompareAmounts(100.005, 100.0), 1);
    EXPECT_EQ(CompareAmounts(99.99, 100.0), -1);
}

// An amount the program cannot keep to the kurus is refused, never wrapped to another value.
TEST(Numbers, AmountsBeyondFifteenDigitsAreRefused) {
    EXPECT_EQ(ToKurus(kMaxAmount), 999999999999999);
    EXPECT_EQ(ToKurus(-kMaxAmount), -999999999999999);
    EXPECT_EQ(RoundToKurus(1234.565), 1234.57);
    for (const double big :
         {1e13, -1e13, 99999999999999999.0, 1e17, 1e300, HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(ToKurus(big), std::nullopt) << big;
        EXPECT_EQ(RoundToKurus(big), std::nullopt) << big;
    }
    EXPECT_EQ(CompareAmounts(1e17, 1.0), 1);
    EXPECT_EQ(CompareAmounts(-1e17, 1e17), -1);

    const struct {
        std::string text;
        std::optional<double> amount;
    } cases[] = {
        {"12,345", 12.35},
        {"", 0.0},
        {"abc", 0.0},
        {"31.02.2024", 0.0},
        {"9999999999999,99", kMaxAmount},
        {"10000000000000", std::nullopt},
        {"99999999999999999", std::nullopt},
        {std::string(400, '9'), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadAmount(c.text), c.amount) << c.text;
    // A box names an amount when it holds a number, even one too large to keep.
    for (const char* amount : {"0", "12,345", "1.234,5", "99999999999999999"})
        EXPECT_TRUE(HoldsAmount(amount)) << amount;
    for (const char* none : {"", " ", "abc", "31.02.2024", "1.5"})
        EXPECT_FALSE(HoldsAmount(none)) << none;
    EXPECT_EQ(AmountTooLargeText("Alış Fiyatı"),
              "Alış Fiyatı Çok Büyük. En Fazla 9.999.999.999.999,99 Olabilir...");
}

}  // namespace
}  // namespace kavorin::common

TEST(MoneyDisplay, FormatsNumbersAndLeavesOtherTextAlone) {
    using kavorin::common::FormatForDisplay;
    const struct {
        const char* text;
        const char* format;
        const char* shown;
    } cases[] = {
        {"120", "0.00", "120,00"},
        {"106,2", "0.00", "106,20"},
        {"1234,5", "#,##0.00", "1.234,50"},
        {"", "0.00", ""},
        {"abc", "0.00", "abc"},
        {"12", "", "12"},
        {"31.02.2024", "#,##0.00", "31.02.2024"},
        {"99999999999999999", "0.00", "99999999999999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatForDisplay(c.text, c.format), c.shown) << c.text;
}
