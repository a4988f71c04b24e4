/*
 * Checks the number helpers case by case: reading typed or stored text as a number, printing
 * numbers in the comma-decimal form and an invariant dot form, rounding, and comparing money in
 * whole kurus. Each test walks a table of inputs with the expected result and streams the input
 * after the check, so a failure names its case. Amounts and quantities come back as a TypedValue
 * that tells a blank field, an unreadable one and one over its limit apart, and each refusal has a
 * message built from the field's name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/Numbers.h"

namespace kavorin::common {
namespace {

// Val drops every blank, tab and newline wherever it stands, so " 1 2 3" reads 123. It takes one
// sign and one point, then stops at the first other character. "1e5" gives 1, so no exponent is
// read. Text with no digits, such as "--1" or "", gives 0 rather than an error.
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

// A comma is the only decimal mark. A dot passes only between whole-digit groups of three, so
// "1.234,5" gives 1234.5 while "12.5" and "1234.567" are refused. Too many digits for a double is
// refused, but a fraction too small for one reads as 0.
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

// Both formatters keep two decimals and round halves away from zero, so 2.345 becomes "2,35" and
// -2.345 becomes "-2,35". 999.995 carries into "1000,00", and -0.001 rounds to a zero with no
// minus sign. FormatGrouped2 adds a dot every three whole digits.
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

// Only an exact half moves to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Any other value
// goes to the nearest whole number.
TEST(Numbers, WholeNumberConversionRoundsHalfToEven) {
    const struct {
        double value;
        double rounded;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4},
                 {2.4, 2}, {2.6, 3}, {-2.6, -3}, {0.5, 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

// ToKurus rounds hundredths half away from zero, so 12.345 gives 1235. Both comparisons use those
// whole kurus, so 100.004 equals 100.0, while 100.005 becomes 10001 and is greater.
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
    // The limit is 9999999999999,99, fifteen digits in kurus. Anything larger, infinite or NaN
    // gives nullopt from ToKurus and from RoundToKurus alike.
    EXPECT_EQ(ToKurus(kMaxAmount), 999999999999999);
    EXPECT_EQ(ToKurus(-kMaxAmount), -999999999999999);
    EXPECT_EQ(RoundToKurus(1234.565), 1234.57);
    for (const double big :
         {1e13, -1e13, 99999999999999999.0, 1e17, 1e300, HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(ToKurus(big), std::nullopt) << big;
        EXPECT_EQ(RoundToKurus(big), std::nullopt) << big;
    }
    // CompareAmounts still orders amounts that ToKurus refuses.
    EXPECT_EQ(CompareAmounts(1e17, 1.0), 1);
    EXPECT_EQ(CompareAmounts(-1e17, 1e17), -1);

    EXPECT_EQ(AmountTooLargeText("Alış Fiyatı"),
              "Alış Fiyatı Çok Büyük. En Fazla 9.999.999.999.999,99 Olabilir...");
}

// The amount a person types is read exactly as the Turkish forms write it, or not at all: never
// as 0, nor as far as it is a number.
TEST(Numbers, AnAmountIsReadExactlyOrRefused) {
    // A default TypedValue is the blank result. The lambda builds a read value.
    const TypedValue blank{};
    const TypedValue notRead{Typed::NotRead};
    const TypedValue tooLarge{Typed::TooLarge};
    const auto value = [](double v) { return TypedValue{Typed::Value, v}; };
    const struct {
        std::string text;
        TypedValue read;
    } cases[] = {
        {"1.250,75", value(1250.75)},
        {"1250,75", value(1250.75)},
        {"1250", value(1250)},
        {" 1.234.567,5 ", value(1234567.5)},
        {",5", value(0.5)},
        {"12,345", value(12.35)},  // as the money format shows it
        {"-5", value(-5)},
        {"9999999999999,99", value(kMaxAmount)},
        {"", blank},
        {"   ", blank},
        {"50.75", notRead},
        {"2.5", notRead},
        {"1,250.75", notRead},
        {"1.25,5", notRead},
        {"12a", notRead},
        {"abc", notRead},
        {"31.02.2024", notRead},
        {"1,2,3", notRead},
        {",", notRead},
        {"10000000000000", tooLarge},
        {"99999999999999999", tooLarge},
        {std::string(400, '9'), tooLarge},
    };
    // Only comma-decimal text with dot grouping reads. "50.75" is refused, not read as 5075.
    // "12,345" is rounded to the kurus as 12.35. 1e13 and more is TooLarge, even with 400 digits.
    for (const auto& c : cases) EXPECT_EQ(ReadAmount(c.text), c.read) << c.text;
    EXPECT_EQ(AmountNotReadText("İşçilik"),
              "İşçilik Yanlış Girildi. Tutarı 1.250,75 Biçiminde Yazmalısınız...");
}

// A quantity is a whole number of pieces: "2,5" is not two.
TEST(Numbers, AQuantityIsAWholeNumberOrRefused) {
    // Only unsigned digits read, with blanks around them allowed and leading zeros ignored. Nine
    // digits is the most. Ten digits give TooLarge, while a sign, comma, dot or word gives
    // NotRead.
    const struct {
        std::string text;
        TypedValue read;
    } cases[] = {
        {"12", {Typed::Value, 12}},
        {" 3 ", {Typed::Value, 3}},
        {"0", {Typed::Value, 0}},
        {"000000000007", {Typed::Value, 7}},
        {"999999999", {Typed::Value, kMaxQuantity}},
        {"", {}},
        {"  ", {}},
        {"2,5", {Typed::NotRead}},
        {",5", {Typed::NotRead}},
        {"12,", {Typed::NotRead}},
        {"1.000", {Typed::NotRead}},
        {"2 adet", {Typed::NotRead}},
        {"-1", {Typed::NotRead}},
        {"1000000000", {Typed::TooLarge}},
        {std::string(40, '9'), {Typed::TooLarge}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadQuantity(c.text), c.read) << c.text;
    EXPECT_EQ(QuantityNotReadText("Adet"),
              "Adet Yanlış Girildi. Adedi Tam Sayı Olarak Yazmalısınız...");
    EXPECT_EQ(QuantityTooLargeText("Adet"), "Adet Çok Büyük. En Fazla 999.999.999 Olabilir...");
}

}  // namespace
}  // namespace kavorin::common

// Text that reads as a regional number is redrawn with the format: "0.00" gives two decimals and
// "#,##0.00" adds dot grouping. Empty text, words, a date, a 17-digit number, or an empty format
// leave the text as it came.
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
