/*
 * Tests the key filters that edit boxes run on each typed character, and the number check. A
 * filter returns the key to deliver, or 0 to swallow it.
 */
#include <gtest/gtest.h>

#include "common/Keys.h"

namespace kavorin::common {
namespace {

TEST(Keys, UpperKeyFilter) {
    // Letters go to upper case by Turkish rules, dotted i to İ and dotless ı to I. Quotes and the
    // backtick are swallowed, and keys 8 and 13 pass.
    const struct {
        char32_t typed;
        char32_t delivered;
    } cases[] = {
        {U'i', U'İ'}, {U'ı', U'I'}, {U'a', U'A'}, {U'ş', U'Ş'}, {U'ç', U'Ç'}, {U'ğ', U'Ğ'},
        {U'ö', U'Ö'}, {U'ü', U'Ü'}, {U'5', U'5'}, {U'"', 0},    {U'\'', 0},   {U'`', 0},
        {U' ', U' '}, {U'I', U'I'}, {U'İ', U'İ'}, {8, 8},       {13, 13},     {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpperKeyFilter(c.typed), c.delivered) << static_cast<unsigned>(c.typed);
}

TEST(Keys, NumericKeyFilter) {
    // Digits, one decimal separator and dots as grouping pass; with a dot as separator, a second
    // dot is refused. Minus, letters, spaces, Enter and keys 22 and 24 are swallowed, while keys 8
    // and 3 pass.
    const struct {
        const char* text;
        char32_t key;
        const char* sep;
        bool accepted;
    } cases[] = {
        {"", U'1', ",", true},      {"1", U',', ",", true}, {"1,", U'5', ",", true},
        {"1,5", U',', ",", false},  {"1", U'.', ",", true}, {"1", U'-', ",", false},
        {"1.234", U'.', ",", true}, {"1", 8, ",", true},    {"1", 3, ",", true},
        {"1", 22, ",", false},  // Ctrl-V
        {"1", 24, ",", false},      {"1", 13, ",", false},  {"1", U'a', ",", false},
        {"1", U' ', ",", false},    {"1", U'.', ".", true}, {"1", U',', ".", false},
        {"1.5", U'.', ".", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumericKeyFilter(c.text, c.key, c.sep), c.accepted ? c.key : 0)
            << c.text << " + " << static_cast<unsigned>(c.key) << " sep " << c.sep;
    }
}

TEST(Keys, CheckNumberUsesTheRegionalRules) {
    // Comma is the decimal mark and dots group thousands, and blanks around the text are ignored.
    // A lone minus, a second comma and 12.5 fail.
    for (const char* yes : {"12,50", "12", "-3", "1.234,5", " 7 "})
        EXPECT_TRUE(CheckNumber(yes)) << yes;
    for (const char* no : {"", "12a", "1,2,3", "abc", "-", "31.02.2024", "12.5"})
        EXPECT_FALSE(CheckNumber(no)) << no;
}

}  // namespace
}  // namespace kavorin::common
