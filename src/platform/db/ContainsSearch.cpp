#include "platform/db/ContainsSearch.h"

#include <algorithm>
#include <vector>

#include <unicode/uchar.h>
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

// Appends the UTF-8 bytes of `c`.
void AppendChar(std::string& out, UChar32 c) {
    uint8_t bytes[U8_MAX_LENGTH];
    int32_t n = 0;
    U8_APPEND_UNSAFE(bytes, n, c);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

// The character after `c` that UTF-8 carries; -1 after the last one.
UChar32 NextChar(UChar32 c) {
    return c >= 0x10FFFF ? -1 : c + 1 == 0xD800 ? 0xE000 : c + 1;
}

// The first text after every one that starts with the well-formed `start`, a well-formed text
// as well (as a server takes its values): its last character raised to the next one, a last
// character that none follows dropped first; "" where none is left.
std::string Above(std::string start) {
    while (!start.empty()) {
        const auto* p = reinterpret_cast<const uint8_t*>(start.data());
        auto end = static_cast<int32_t>(start.size());
        UChar32 last;
        U8_PREV_OR_FFFD(p, 0, end, last);
        start.resize(static_cast<std::size_t>(end));
        if (const UChar32 next = NextChar(last); next >= 0) {
            AppendChar(start, next);
            return start;
        }
    }
    return start;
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

std::string StoredFoldName(std::string_view column) {
    return "katla_" + std::string(column);
}

namespace {

// The ranges of FoldedPrefixRanges, and whether they are exact (PrefixRangesExact).
struct PrefixRanges {
    std::vector<FoldedRange> ranges;
    bool exact = false;
};

PrefixRanges ReadPrefixRanges(std::string_view pattern) {
    // The characters before the first wildcard, a set of one character standing for it (the
    // fold works character by character, so the fold of a text starts with the fold of its
    // start), folded as LIKE folds the pattern; then a '#' or a set, as the spans of its
    // characters. They hold exactly the matches where nothing but '*' follows.
    const std::string folded = TurkishFold(pattern);
    const auto* p = reinterpret_cast<const uint8_t*>(folded.data());
    const auto n = static_cast<int32_t>(folded.size());
    std::string start;
    std::vector<std::pair<UChar32, UChar32>> spans;  // the characters that may follow the start
    bool leftOut = false;                            // or all but them
    int32_t rest = n;  // where the part of the pattern the ranges do not hold begins
    // The ranges stand for the pattern alone where it ends there or with '*' only after them.
    const auto onlyStars = [&folded, &rest] {
        const std::string_view after =
            std::string_view(folded).substr(static_cast<std::size_t>(rest));
        return !after.empty() && after.find_first_not_of('*') == std::string_view::npos;
    };
    for (int32_t i = 0; i < n;) {
        const int32_t at = i;
        UChar32 c;
        U8_NEXT_OR_FFFD(p, i, n, c);
        if (c == '*' || c == '?') {
            rest = at;
            break;
        }
        if (c == '#') {
            spans.emplace_back('0', '9');
            rest = i;
            break;
        }
        if (c == '[') {
            // [x] is x; [a-cx] its members and spans as LIKE reads them ("a-c" between two
            // characters); [!...] the characters left out; a set left open gives no range.
            std::vector<UChar32> set;
            while (i < n) {
                U8_NEXT_OR_FFFD(p, i, n, c);
                if (c == ']') break;
                set.push_back(c);
            }
            if (c != ']') {
                rest = -1;
                break;
            }
            leftOut = !set.empty() && set.front() == '!';
            if (leftOut) set.erase(set.begin());
            if (set.empty() && !leftOut) {
                rest = -1;  // "[]" stands for nothing: the pattern goes on after it
                break;
            }
            if (set.size() == 1 && !leftOut) {
                start.append(folded.substr(static_cast<std::size_t>(at) + 1,
                                           static_cast<std::size_t>(i - at) - 2));
                continue;
            }
            for (std::size_t k = 0; k < set.size(); ++k) {
                const bool span = k + 2 < set.size() && set[k + 1] == '-';
                if (span && set[k + 2] < set[k]) return {};  // no text matches it
                spans.emplace_back(set[k], span ? set[k + 2] : set[k]);
                if (span) k += 2;
            }
            rest = i;
            break;
        }
        start.append(folded.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(i - at)));
    }
    const bool stars = rest >= 0 && onlyStars();
    // The text of the start followed by `c`, and the first text after all that start with it.
    const auto followed = [&start](UChar32 c) {
        std::string text = start;
        AppendChar(text, c);
        return text;
    };
    const std::string above = Above(start);  // "": open above
    const auto next = NextChar;
    if (spans.empty() && !leftOut) {
        if (start.empty()) return {};
        return {{FoldedRange{start, above}}, stars};
    }
    std::ranges::sort(spans);
    if (!leftOut) {
        // From the least character to the greatest (what lies between only lets more through;
        // where the spans leave no gap, nothing more).
        UChar32 most = spans.front().second;
        bool gap = false;
        for (const auto& s : spans) {
            gap = gap || (next(most) >= 0 && s.first > next(most));
            most = std::max(most, s.second);
        }
        const UChar32 after = next(most);
        return {{FoldedRange{followed(spans.front().first), after < 0 ? above : followed(after)}},
                stars && !gap};
    }
    // A set left out: the ranges around its spans, from the start (which needs a character more)
    // up to the first and from after each up to the next one, the last up to the end of the
    // start's texts.
    PrefixRanges out{{}, stars};
    std::string low = start;
    bool lowOut = true;
    for (const auto& [least, most] : spans) {
        std::string high = followed(least);
        if (low < high) out.ranges.push_back({low, high, lowOut});
        const UChar32 after = next(most);
        if (after < 0) return out;
        if (followed(after) > low) {
            low = followed(after);
            lowOut = false;
        }
    }
    out.ranges.push_back({low, above, lowOut});
    return out;
}

}  // namespace

std::vector<FoldedRange> FoldedPrefixRanges(std::string_view pattern) {
    return ReadPrefixRanges(pattern).ranges;
}

bool PrefixRangesExact(std::string_view pattern) {
    if (!WellFormed(pattern)) return false;
    const PrefixRanges read = ReadPrefixRanges(pattern);
    return read.exact && !read.ranges.empty();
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

namespace {

// The characters in a row that a trigram index makes its trigrams of, counted over a run.
class TrigramRun {
  public:
    explicit TrigramRun(Trigrams made) : made_(made) {}
    // Adds the character `c` (negative: malformed); true once the run is long enough.
    bool Add(UChar32 c) {
        const bool counts = c >= 0 && (made_ == Trigrams::EveryCharacter || u_isalnum(c));
        run_ = counts ? run_ + 1 : 0;
        return run_ >= kShortestTerm;
    }
    void Break() { run_ = 0; }

  private:
    Trigrams made_;
    std::size_t run_ = 0;
};

}  // namespace

bool TrigramsNarrow(std::string_view term, Trigrams made) {
    const auto* p = reinterpret_cast<const uint8_t*>(term.data());
    const auto n = static_cast<int32_t>(term.size());
    TrigramRun run(made);
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (run.Add(c)) return true;
    }
    return false;
}

bool PatternTrigramsNarrow(std::string_view pattern, Trigrams made) {
    const auto* p = reinterpret_cast<const uint8_t*>(pattern.data());
    const auto n = static_cast<int32_t>(pattern.size());
    TrigramRun run(made);
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c == '*' || c == '?' || c == '#') {
            run.Break();
            continue;
        }
        if (c == '[') {
            // A set of one character stands for it; any other set breaks the run.
            const int32_t inside = i;
            UChar32 one = -1;
            if (i < n) U8_NEXT(p, i, n, one);
            if (one >= 0 && one != '!' && one != ']' && i < n && p[i] == ']') {
                ++i;
                c = one;
            } else {
                i = inside;
                while (i < n && p[i] != ']') ++i;
                if (i < n) ++i;
                run.Break();
                continue;
            }
        }
        if (run.Add(c)) return true;
    }
    return false;
}

bool IsPiece(std::string_view term) {
    const std::size_t n = CharCount(term);
    return n >= 1 && n < kShortestTerm;
}

std::optional<std::string> ContainsTerm(std::string_view pattern) {
    auto term = LiteralContainsTerm(pattern);
    if (!term || !TrigramsNarrow(*term, Trigrams::EveryCharacter)) return std::nullopt;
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
