/*
 * Text cleaning, case folding, phone formatting and line cutting over UTF-8 strings. The cleaners
 * decode to characters through Utf8.h, map each character with CleanEach and encode again. Upper
 * case comes from ICU's u_toupper, except for the Turkish dotted and dotless i. Numbers are read
 * and written through Val and Str. Lengths and positions are counted in characters, not bytes.
 */
#include "common/Text.h"

#include <unicode/uchar.h>

#include <array>

#include "common/Numbers.h"
#include "common/Utf8.h"

namespace kavorin::common {
inline namespace Module2 {
namespace {

// These are the characters that NormalizeUpper and NormalizeText turn into blanks.
bool IsBlankedByCleaners(char32_t c) {
    return c == U'\t' || c == U'\n' || c == U'\r' || c == U'"' || c == U'\'' || c == U'`';
}

char32_t PlainUpper(char32_t c) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

template <typename Map>
std::string CleanEach(std::string_view text, Map map) {
    const std::u32string chars = ToU32(TrimBlanks(text));
    std::u32string out;
    out.reserve(chars.size());
    for (const char32_t c : chars) out.push_back(map(c));
    return ToUtf8(TrimBlanks(std::u32string_view(out)));
}

struct AsciiFold {
    char32_t from;
    char32_t to;
};
// This table is searched before PlainUpper, so 'i' becomes plain 'I' here rather than the Turkish
// 'İ' that TurkishUpper gives.
constexpr std::array<AsciiFold, 13> kAsciiFolds{{{U'i', U'I'},
                                                 {U'İ', U'I'},
                                                 {U'ı', U'I'},
                                                 {U'ç', U'C'},
                                                 {U'Ç', U'C'},
                                                 {U'ğ', U'G'},
                                                 {U'Ğ', U'G'},
                                                 {U'ö', U'O'},
                                                 {U'Ö', U'O'},
                                                 {U'ş', U'S'},
                                                 {U'Ş', U'S'},
                                                 {U'ü', U'U'},
                                                 {U'Ü', U'U'}}};

// Position (0-based) of the first blank at a 1-based position above the limit, or npos.
std::size_t SplitBlank(std::u32string_view chars, std::string_view limit) {
    // With limit "5", the first blank at index 5 or later (1-based position 6 or later) is taken.
    const double l = Val(limit);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == U' ' && static_cast<double>(i + 1) > l) return i;
    }
    return std::u32string_view::npos;
}

}  // namespace

char32_t TurkishUpper(char32_t c) {
    // The two Turkish cases are settled before the general ICU mapping.
    if (c == U'i') return U'İ';
    if (c == U'ı') return U'I';
    return PlainUpper(c);
}

std::string CleanSqlText(std::string_view text) {
    return CleanEach(text,
                     [](char32_t c) { return c == U'#' || c == U'\\' || c == U'\'' ? U' ' : c; });
}

std::string NormalizeUpper(std::string_view text) {
    return CleanEach(text,
                     [](char32_t c) { return IsBlankedByCleaners(c) ? U' ' : TurkishUpper(c); });
}

std::string NormalizeText(std::string_view text) {
    return CleanEach(text, [](char32_t c) { return IsBlankedByCleaners(c) ? U' ' : c; });
}

std::string AsciiUpper(std::string_view text) {
    return CleanEach(text, [](char32_t c) {
        for (const auto& f : kAsciiFolds) {
            if (f.from == c) return f.to;
        }
        return PlainUpper(c);
    });
}

// Inner blanks are dropped before Val reads the text, so a grouped number is read as one number. A
// value of 0 gives an empty text.
std::string CleanNumber(std::string_view text) {
    std::string joined;
    for (const char c : TrimBlanks(text)) {
        if (c != ' ') joined += c;
    }
    const double value = Val(joined);
    if (value == 0.0) return {};
    return std::string(TrimBlanks(Str(value)));
}

std::string FormatPhone(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    std::u32string c;
    for (const char32_t ch : ToU32(trimmed)) {
        if (ch != U' ') c.push_back(ch);
    }
    auto part = [&c](std::size_t from, std::size_t count) { return ToUtf8(c.substr(from, count)); };
    // Counts are of characters with blanks removed: "5321234567" has 10 and becomes "0 532 123 45
    // 67". Any other count returns the trimmed input with its inner blanks kept.
    switch (c.size()) {
        case 0:
            return {};
        case 7:
            return part(0, 3) + " " + part(3, 2) + " " + part(5, 2);
        case 10:
            return "0 " + part(0, 3) + " " + part(3, 3) + " " + part(6, 2) + " " + part(8, 2);
        case 11:
            return part(0, 1) + " " + part(1, 3) + " " + part(4, 3) + " " + part(7, 2) + " " +
                   part(9, 2);
        default:
            return std::string(trimmed);
    }
}

// With limit "5", "ab cd efgh ij" splits at the blank at index 5, giving head "ab cd". SplitTail
// gives "efgh ij". With no blank past the limit, the head is the whole text and the tail is empty.
std::string SplitHead(std::string_view text, std::string_view limit) {
    const std::u32string chars = ToU32(text);
    const std::size_t p = SplitBlank(chars, limit);
    if (p == std::u32string::npos) return std::string(text);
    const auto head = TrimBlanks(std::u32string_view(chars).substr(0, p + 1));
    // A head that trims to nothing returns the whole text.
    if (head.empty()) return std::string(text);
    return ToUtf8(head);
}

std::string SplitTail(std::string_view text, std::string_view limit) {
    const std::u32string chars = ToU32(text);
    const std::size_t p = SplitBlank(chars, limit);
    if (p == std::u32string::npos) return {};
    // The tail starts at the split blank itself, which the trim then removes.
    return ToUtf8(TrimBlanks(std::u32string_view(chars).substr(p)));
}

std::string LinePart(long long k, long long width, std::string_view text) {
    // Chunk k starts at character (k-1)*width, so k 2 with width 10 covers characters 10 to 19. A
    // start past the end gives an empty text, and the last chunk may be shorter than width.
    if (k < 1 || k > 9 || width <= 0) return {};
    const std::u32string chars = ToU32(text);
    const auto start = static_cast<std::size_t>((k - 1) * width);
    if (start >= chars.size()) return {};
    return ToUtf8(
        TrimBlanks(std::u32string_view(chars).substr(start, static_cast<std::size_t>(width))));
}

}  // namespace Module2
}  // namespace kavorin::common
