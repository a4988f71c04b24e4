/*
 * Checks the Code 128 encoder from its pattern table up. Each symbol value maps to a width string,
 * Code128Values turns a text into start, data, check and stop values, and Code128Modules spreads
 * those values into bar and space widths. The value tests fix when digit pairs are packed and how
 * the check value is summed. The module test ties the two stages together.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "common/Code128.h"

namespace kavorin::common {
namespace {

TEST(Code128, PatternTableIsWellFormed) {
    std::set<std::string_view> seen;
    // Values 0 to 105 are the ordinary six-width patterns; 106 is checked apart below because its
    // string has seven widths.
    for (int v = 0; v <= 105; ++v) {
        const auto p = Code128Pattern(v);
        ASSERT_EQ(p.size(), 6u) << v;
        int total = 0;
        int bars = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            total += p[i] - '0';
            // Positions 0, 2 and 4 are bars and the odd positions are spaces.
            if (i % 2 == 0) bars += p[i] - '0';
        }
        EXPECT_EQ(total, 11) << v;
        EXPECT_EQ(bars % 2, 0) << v;  // every symbol has an even count of bar modules
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 106u);
    EXPECT_EQ(Code128Pattern(100), "114131");
    EXPECT_EQ(Code128Pattern(104), "211214");
    EXPECT_EQ(Code128Pattern(105), "211232");
    EXPECT_EQ(Code128Pattern(106), "2331112");
}

// A text of digits alone starts with 105 and packs digit pairs. An odd last digit follows 100 at
// its set B value, the character code minus 32, so '5' is 21. The check is the start plus each
// value times its position, modulo 103: for "123456", 105 + 12 + 2·34 + 3·56 = 353, and 353 mod
// 103 = 44.
TEST(Code128, SymbolValues) {
    const struct {
        const char* text;
        std::vector<int> values;
    } cases[] = {
        {"123456", {105, 12, 34, 56, 44, 106}},
        {"123456789012345", {105, 12, 34, 56, 78, 90, 12, 34, 100, 21, 45, 106}},
        {"5", {105, 100, 21, 41, 106}},
        {"12345", {105, 12, 34, 100, 21, 54, 106}},
        {"", {105, 2, 106}},
        {"AB-1", {104, 33, 34, 13, 17, 3, 106}},
        {"12 34", {104, 17, 18, 0, 19, 20, (104 + 17 + 36 + 0 + 76 + 100) % 103, 106}},
        {"\t", {104, 0, 1, 106}},      // below a blank: the blank's value
        {"\x7f", {104, 95, 96, 106}},  // the last character of code set B
    };
    for (const auto& c : cases) EXPECT_EQ(Code128Values(c.text), c.values) << c.text;
}

TEST(Code128, LongTextsKeepAnExactCheck) {
    // 'z' is 122 − 32 = 90. The expected sum reaches about 1.1e9 before its single modulo, and the
    // check sits just before the stop value.
    std::string text(5000, 'z');  // value 90
    long long sum = 104;
    for (long long i = 1; i <= 5000; ++i) sum += 90 * i;
    const auto values = Code128Values(text);
    EXPECT_EQ(values[values.size() - 2], sum % 103);
}

TEST(Code128, CharactersOutsideCodeSetBAreRefused) {
    // Texts holding letters beyond ASCII throw Code128Error rather than giving values.
    for (const char* text : {"ŞAHİN", "çay", "AB\xC2\x80", "12ü"}) {
        EXPECT_THROW(Code128Values(text), Code128Error) << text;
    }
}

TEST(Code128, ModuleWidthsAddUpToTheSymbolWidth) {
    // Start, three pairs and the check make five 11-module symbols, and the stop pattern adds 13.
    // The first six widths are pattern 105 and the last seven the stop pattern 106.
    const auto values = Code128Values("123456");  // start, 3 data, check: 5 symbols of 11
    const auto modules = Code128Modules(values);
    EXPECT_EQ(std::accumulate(modules.begin(), modules.end(), 0), 11 * 5 + 13);
    EXPECT_EQ(modules.size() % 2, 1u);  // begins and ends with a bar
    EXPECT_EQ(std::vector<int>(modules.begin(), modules.begin() + 6),
              (std::vector<int>{2, 1, 1, 2, 3, 2}));
    EXPECT_EQ(std::vector<int>(modules.end() - 7, modules.end()),
              (std::vector<int>{2, 3, 3, 1, 1, 1, 2}));
}

}  // namespace
}  // namespace kavorin::common
