#include "platform/db/ContainsSearch.h"

#include <unicode/utf8.h>

#include "platform/db/TurkishText.h"

namespace kavorin::db {
namespace {

constexpr std::size_t kShortestTerm = 3;  // the trigram index finds nothing shorter

std::size_t CharCount(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The length in bytes of the UTF-8 character that starts at s[i].
std::size_t CharLength(std::string_view s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Well-formed UTF-8: LIKE reads each byte of a malformed sequence as a character of its own, which
// a term cut by the lead bytes would not match.
bool WellFormed(std::string_view s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const auto n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace

std::string ContainsIndexName(std::string_view table, std::string_view column) {
    return "ara_" + std::string(table) + "_" + std::string(column);
}

std::string NameListName(std::string_view table, std::string_view column) {
    return "adlar_" + std::string(table) + "_" + std::string(column);
}

std::string FoldedIndexName(std::string_view table, std::string_view column) {
    return "katla_" + std::string(table) + "_" + std::string(column);
}

std::string PiecesIndexName(std::string_view table, std::string_view column) {
    return "ikili_" + std::string(table) + "_" + std::string(column);
}

std::optional<FoldedRange> FoldedPrefixRange(std::string_view pattern) {
    // The characters before the first wildcard; a bracketed one ends the start too (a shorter
    // start only widens the range). The fold works character by character, so the fold of a
    // text starts with the fold of its start.
    std::size_t end = 0;
    while (end < pattern.size() && pattern[end] != '*' && pattern[end] != '?' &&
           pattern[end] != '#' && pattern[end] != '[')
        ++end;
    if (end == 0) return std::nullopt;
    FoldedRange range;
    range.low = TurkishFold(pattern.substr(0, end));
    // The first text after every one that starts with `low`: its last byte below 0xFF raised
    // by one, the bytes 0xFF after it dropped.
    range.high = range.low;
    while (!range.high.empty() && static_cast<unsigned char>(range.high.back()) == 0xFF)
        range.high.pop_back();
    if (!range.high.empty()) range.high.back() = static_cast<char>(range.high.back() + 1);
    return range;
}

namespace {

// The folded text a pattern's body without wildcards stands for; nothing when it holds one.
std::optional<std::string> LiteralBody(std::string_view body) {
    if (!WellFormed(body)) return std::nullopt;
    std::string term;
    for (std::size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (c == '*' || c == '?' || c == '#' || c == ']') return std::nullopt;
        if (c == '[') {
            // Only a set of exactly one character, which stands for that character.
            if (i + 1 >= body.size() || body[i + 1] == '!' || body[i + 1] == ']')
                return std::nullopt;
            const std::size_t n = CharLength(body, i + 1);
            if (i + 1 + n >= body.size() || body[i + 1 + n] != ']') return std::nullopt;
            term.append(body.substr(i + 1, n));
            i += n + 2;
            continue;
        }
        const std::size_t n = CharLength(body, i);
        term.append(body.substr(i, n));
        i += n;
    }
    return TurkishFold(term);
}

}  // namespace

std::optional<std::string> LiteralContainsTerm(std::string_view pattern) {
    if (pattern.size() < 2 || pattern.front() != '*' || pattern.back() != '*') return std::nullopt;
    return LiteralBody(pattern.substr(1, pattern.size() - 2));
}

std::optional<FoldedRange> LiteralPrefixRange(std::string_view pattern) {
    if (pattern.size() < 2 || pattern.back() != '*') return std::nullopt;
    auto low = LiteralBody(pattern.substr(0, pattern.size() - 1));
    if (!low || low->empty()) return std::nullopt;
    // The last character, raised to the next one that UTF-8 can carry.
    const auto* p = reinterpret_cast<const uint8_t*>(low->data());
    auto end = static_cast<int32_t>(low->size());
    UChar32 last;
    U8_PREV(p, 0, end, last);
    if (last == 0x10FFFF) return std::nullopt;
    const UChar32 next = last + 1 == 0xD800 ? 0xE000 : last + 1;
    std::string high = low->substr(0, static_cast<std::size_t>(end));
    uint8_t bytes[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(bytes, n, next);
    high.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
    return FoldedRange{std::move(*low), std::move(high)};
}

bool TrigramsNarrow(std::string_view term) {
    return CharCount(term) >= kShortestTerm;
}

std::optional<std::string> ContainsTerm(std::string_view pattern) {
    auto term = LiteralContainsTerm(pattern);
    if (!term || !TrigramsNarrow(*term)) return std::nullopt;
    return term;
}

std::string ContainsPhrase(std::string_view foldedTerm) {
    std::string phrase = "\"";
    for (const char c : foldedTerm) {
        phrase += c;
        if (c == '"') phrase += '"';
    }
    phrase += '"';
    return phrase;
}

}  // namespace kavorin::db
