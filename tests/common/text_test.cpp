/*
 * Checks the text cleaners and splitters. Upper-casing follows Turkish rules (i to İ, ı to I), one
 * character at a time. Quotes and control characters become blanks and the ends are trimmed. The
 * ASCII, SQL and number cleaners, the phone layout, and the address and line splitters all count
 * positions in characters, not bytes.
 */
#include <gtest/gtest.h>

#include "common/Text.h"

namespace kavorin::common {
namespace {

struct TextCase {
    const char* in;
    const char* out;
};

TEST(Text, Cleaners) {
    const TextCase upper[] = {
        {"  iğdır\tçarşı  ", "İĞDIR ÇARŞI"},
        {"   ", ""},
        {"", ""},
        {"ali'", "ALİ"},
        {"a\"b`c'd", "A B C D"},
        {"ışık\r\nyolu", "IŞIK  YOLU"},
        {"\tx", "X"},  // the tab becomes a blank after the trim, and the result is trimmed
    };
    // Trimming happens both before and after quotes and tabs become blanks, so "ali'" gives "ALİ"
    // with no trailing blank.
    for (const auto& c : upper) EXPECT_EQ(NormalizeUpper(c.in), c.out) << c.in;
    // One character at a time: ß keeps its single-character upper case.
    EXPECT_EQ(NormalizeUpper("straße"), "STRAßE");

    const TextCase text[] = {{"a'b", "a b"}, {" Ali\tVeli ", "Ali Veli"}, {"\"q\"", "q"}};
    for (const auto& c : text) EXPECT_EQ(NormalizeText(c.in), c.out) << c.in;

    const TextCase ascii[] = {
        {"müşteri", "MUSTERI"},
        {"MÜŞTERİ", "MUSTERI"},
        {" ığdır çay ", "IGDIR CAY"},
        {"Ö'z\t", "O'Z\t"},  // quotes and tabs stay
    };
    for (const auto& c : ascii) EXPECT_EQ(AsciiUpper(c.in), c.out) << c.in;

    const TextCase sql[] = {{" a#b\\c'd ", "a b c d"}, {"'x'", "x"}, {"ok", "ok"}};
    for (const auto& c : sql) EXPECT_EQ(CleanSqlText(c.in), c.out) << c.in;
}

TEST(Text, CleanNumberAndPhoneForms) {
    const TextCase numbers[] = {
        {"0 123 456 78 90", "1234567890"},
        {"0", ""},
        {"", ""},
        {"abc", ""},
        {"12a34", "12"},
        {"007.50", "7.5"},
        {"0.5", ".5"},
        {"-12", "-12"},
    };
    // CleanNumber reads as Val does and prints the result without leading zeros, so "0.5" gives
    // ".5" and 0 gives an empty text.
    for (const auto& c : numbers) EXPECT_EQ(CleanNumber(c.in), c.out) << c.in;

    const TextCase phones[] = {
        {"1234567890", "0 123 456 78 90"},
        {"123 456 78 90", "0 123 456 78 90"},
        {"01234567890", "0 123 456 78 90"},
        {"1234567", "123 45 67"},
        {"12345", "12345"},
        {" (212) 555 ", "(212) 555"},
        {"   ", ""},
        {"0 532 123 45 67", "0 532 123 45 67"},  // its own output comes back unchanged
        {"abcdefg", "abc de fg"},
    };
    // Blanks are removed first. Ten digits, or eleven starting with 0, give "0 ddd ddd dd dd", and
    // seven characters give "ddd dd dd" even if they are letters. Any other length is only
    // trimmed.
    for (const auto& c : phones) EXPECT_EQ(FormatPhone(c.in), c.out) << c.in;
}

// The head ends at the first blank lying past the limit. In "AAAA BBBBBB CCCC DDD" with limit 10,
// the blank at position 12 cuts after BBBBBB. The tail is the trimmed rest, and a limit that is
// not a number counts as 0.
TEST(Text, AddressSplitAtFirstBlankAfterTheLimit) {
    const struct {
        const char* text;
        const char* limit;
        const char* head;
        const char* tail;
    } cases[] = {
        {"AAAA BBBBBB CCCC DDD", "10", "AAAA BBBBBB", "CCCC DDD"},
        {"AAAA BBBBBB", "10", "AAAA BBBBBB", ""},
        {"AAAA BBBB", "", "AAAA", "BBBB"},  // no number: the limit is 0
        {"AAAA BBBB", "0", "AAAA", "BBBB"},
        {" AAAA", "0", " AAAA", "AAAA"},         // the head trims to nothing: the whole text
        {"ŞŞŞŞ ÇÇÇ ĞĞ", "5", "ŞŞŞŞ ÇÇÇ", "ĞĞ"},  // positions count characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitHead(c.text, c.limit), c.head) << c.text;
        EXPECT_EQ(SplitTail(c.text, c.limit), c.tail) << c.text;
    }
}

// LinePart returns the n-th chunk of the given size, counted from 1 and trimmed, so chunk 2 of
// "abc d ef" by 3 is "d". A zero count, a zero size or a chunk past the end gives "".
TEST(Text, LinePartCutsChunksOfCharacters) {
    std::string t;
    for (int i = 0; i < 250; ++i) t += static_cast<char>('a' + i % 26);
    EXPECT_EQ(LinePart(3, 100, t), t.substr(200));
    EXPECT_EQ(LinePart(1, 100, t), t.substr(0, 100));
    EXPECT_EQ(LinePart(10, 100, t), "");
    EXPECT_EQ(LinePart(1, 0, t), "");
    EXPECT_EQ(LinePart(0, 10, t), "");
    EXPECT_EQ(LinePart(4, 100, t), "");
    EXPECT_EQ(LinePart(2, 3, "abc d ef"), "d");
    EXPECT_EQ(LinePart(2, 2, "çğüş"), "üş");
}

}  // namespace
}  // namespace kavorin::common
