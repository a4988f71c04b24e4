#include "platform/db/TurkishText.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/utf8.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

#include "platform/db/AsciiText.h"
#include "platform/db/DbError.h"
#include "platform/db/JetFunctions.h"

namespace kavorin::db {

struct TurkishCollator::Impl {
    UCollator* coll = nullptr;
    // Rank of each ASCII character in the collator's order (0: ignored), so that texts of ASCII
    // characters only compare without the collator and give the same answer.
    std::array<unsigned char, 128> rank{};

    ~Impl() {
        if (coll) ucol_close(coll);
    }
};

TurkishCollator::TurkishCollator() : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    impl_->coll = ucol_open("tr", &status);
    if (U_FAILURE(status)) throw DbError(static_cast<int>(status), "Türkçe sıralama açılamadı");
    // Secondary strength: letters of another case are equal, accents still count.
    ucol_setStrength(impl_->coll, UCOL_SECONDARY);

    std::array<int, 128> order{};
    std::iota(order.begin(), order.end(), 0);
    const auto cmp1 = [&](int a, int b) {
        const char ca = static_cast<char>(a), cb = static_cast<char>(b);
        UErrorCode st = U_ZERO_ERROR;
        return ucol_strcollUTF8(impl_->coll, &ca, 1, &cb, 1, &st);
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cmp1(a, b) < 0; });
    unsigned char r = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const char c = static_cast<char>(order[i]);
        UErrorCode st = U_ZERO_ERROR;
        const bool ignorable = ucol_strcollUTF8(impl_->coll, &c, 1, "", 0, &st) == UCOL_EQUAL;
        if (ignorable) {
            impl_->rank[static_cast<std::size_t>(order[i])] = 0;
            continue;
        }
        if (r == 0 || cmp1(order[i - 1], order[i]) != 0) ++r;
        impl_->rank[static_cast<std::size_t>(order[i])] = r;
    }
}

TurkishCollator::~TurkishCollator() = default;

std::string TurkishCollator::Version() const {
    UVersionInfo version{};
    ucol_getVersion(impl_->coll, version);
    char text[U_MAX_VERSION_STRING_LENGTH] = {};
    u_versionToString(version, text);
    return text;
}

int TurkishCollator::Compare(std::string_view a, std::string_view b) const {
    // Equal bytes are equal texts: the usual case when an index walks a run of equal keys.
    if (a == b) return 0;
    // ASCII fast path: compare ranks, skipping ignorable characters.
    std::size_t i = 0, j = 0;
    const auto& rank = impl_->rank;
    for (;;) {
        while (i < a.size() && static_cast<unsigned char>(a[i]) < 128 &&
               rank[static_cast<unsigned char>(a[i])] == 0)
            ++i;
        while (j < b.size() && static_cast<unsigned char>(b[j]) < 128 &&
               rank[static_cast<unsigned char>(b[j])] == 0)
            ++j;
        const bool endA = i == a.size(), endB = j == b.size();
        if (endA && endB) return 0;
        // A non-ASCII character left on either side (it may be ignorable): ask the collator.
        if ((!endA && static_cast<unsigned char>(a[i]) >= 128) ||
            (!endB && static_cast<unsigned char>(b[j]) >= 128))
            break;
        if (endA || endB) return endA ? -1 : 1;
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        if (rank[ca] != rank[cb]) {
            // A combining mark after either letter may make it another letter ("I" + U+0307 is
            // "İ", "C" + U+0327 is "Ç"): only the collator knows.
            if ((i + 1 < a.size() && static_cast<unsigned char>(a[i + 1]) >= 128) ||
                (j + 1 < b.size() && static_cast<unsigned char>(b[j + 1]) >= 128))
                break;
            return rank[ca] < rank[cb] ? -1 : 1;
        }
        ++i;
        ++j;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r =
        ucol_strcollUTF8(impl_->coll, a.data(), static_cast<int32_t>(a.size()), b.data(),
                         static_cast<int32_t>(b.size()), &status);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

bool TextsSurelyDiffer(const TurkishCollator& collator, std::string_view a, std::string_view b) {
    return !EqualsNoCase(a, b) && collator.Compare(a, b) != 0;
}

namespace {

// Turkish simple case folding: I -> ı, İ -> i, others as ICU folds them.
UChar32 Fold(UChar32 c) {
    if (c < 128) {
        if (c == 'I') return 0x0131;
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    }
    return u_foldCase(c, U_FOLD_CASE_EXCLUDE_SPECIAL_I);
}

void Decode(std::string_view s, std::vector<UChar32>& out) {
    out.clear();
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    const auto n = static_cast<int32_t>(s.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT_OR_FFFD(p, i, n, c);
        out.push_back(Fold(c));
    }
}

struct SetRange {
    UChar32 lo, hi;
};

struct PatternElem {
    enum Kind { Literal, AnyOne, Digit, Star, Set };
    PatternElem(Kind k, UChar32 c = 0) : kind(k), ch(c) {}
    Kind kind;
    UChar32 ch;
    bool negate = false;
    std::vector<SetRange> ranges;
};

// Compiles a Jet pattern; nullopt when it is invalid.
std::optional<std::vector<PatternElem>> Compile(const std::vector<UChar32>& p) {
    std::vector<PatternElem> out;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const UChar32 c = p[i];
        if (c == '*') {
            if (out.empty() || out.back().kind != PatternElem::Star)
                out.push_back({PatternElem::Star});
        } else if (c == '?') {
            out.push_back({PatternElem::AnyOne});
        } else if (c == '#') {
            out.push_back({PatternElem::Digit});
        } else if (c == '[') {
            PatternElem e{PatternElem::Set};
            std::size_t j = i + 1;
            if (j < p.size() && p[j] == '!') {
                e.negate = true;
                ++j;
            }
            bool closed = false;
            for (; j < p.size(); ++j) {
                if (p[j] == ']') {
                    closed = true;
                    break;
                }
                if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
                    if (p[j + 2] < p[j]) return std::nullopt;
                    e.ranges.push_back({p[j], p[j + 2]});
                    j += 2;
                } else {
                    e.ranges.push_back({p[j], p[j]});
                }
            }
            if (!closed) return std::nullopt;
            i = j;
            if (e.ranges.empty() && !e.negate) continue;  // "[]" stands for nothing
            out.push_back(std::move(e));
        } else {
            out.push_back({PatternElem::Literal, c});
        }
    }
    return out;
}

bool MatchOne(const PatternElem& e, UChar32 c) {
    switch (e.kind) {
        case PatternElem::Literal:
            return e.ch == c;
        case PatternElem::AnyOne:
            return true;
        case PatternElem::Digit:
            return c >= '0' && c <= '9';
        case PatternElem::Set: {
            bool in = false;
            for (const auto& r : e.ranges)
                if (c >= r.lo && c <= r.hi) in = true;
            return in != e.negate;
        }
        case PatternElem::Star:
            break;
    }
    return false;
}

}  // namespace

struct CompiledLike {
    std::optional<std::vector<PatternElem>> elems;
};

std::shared_ptr<const void> CompileJetLike(std::string_view pattern) {
    std::vector<UChar32> p;
    Decode(pattern, p);
    auto c = std::make_shared<CompiledLike>();
    c->elems = Compile(p);
    return c;
}

bool MatchJetLike(const void* compiled, std::string_view text, std::vector<UChar32>& scratch) {
    const auto& cl = *static_cast<const CompiledLike*>(compiled);
    if (!cl.elems) return false;
    const auto& pat = *cl.elems;
    Decode(text, scratch);
    const auto& s = scratch;
    // Wildcard matching with back-tracking to the last '*'.
    std::size_t si = 0, pi = 0;
    std::size_t starP = std::string::npos, starS = 0;
    while (si < s.size()) {
        if (pi < pat.size() && pat[pi].kind == PatternElem::Star) {
            starP = pi++;
            starS = si;
        } else if (pi < pat.size() && MatchOne(pat[pi], s[si])) {
            ++pi;
            ++si;
        } else if (starP != std::string::npos) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < pat.size() && pat[pi].kind == PatternElem::Star) ++pi;
    return pi == pat.size();
}

namespace {

// Letters of the Turkish alphabet outside ASCII, both cases: each is one letter of its own in
// the collation and has no other case partner than the one listed here.
constexpr std::array<std::pair<UChar32, UChar32>, 6> kTurkishLetters = {{{0x00C7, 0x00E7},
                                                                         {0x011E, 0x011F},
                                                                         {0x0130, 0x0069},
                                                                         {0x00D6, 0x00F6},
                                                                         {0x015E, 0x015F},
                                                                         {0x00DC, 0x00FC}}};

// The lower-case form of a character the range may start with; 0 for any other character.
// Plain ASCII, and the Turkish letters with their own pairing of I/ı and İ/i.
UChar32 RangeChar(UChar32 c) {
    if (c == 'I') return 0x0131;
    if (c == 0x0131) return c;
    if (c >= 0x20 && c < 0x7F) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    for (const auto& [upper, lower] : kTurkishLetters)
        if (c == upper || c == lower) return lower;
    return 0;
}

// The first character of the collation after every text that starts with the given letter or
// digit (lower case), with any marks after it: "c" is followed by "ç" and "C" + U+0327 is "Ç",
// so the bound for "c" is "d"; "I" + U+0307 is "İ", so the bound for "ı" is "j". 0 when there
// is none to rely on.
UChar32 NextLetter(UChar32 c) {
    if (c >= '0' && c <= '8') return c + 1;
    if (c == '9') return 'a';
    switch (c) {
        case 'c':
        case 0x00E7:  // ç
            return 'd';
        case 'g':
        case 0x011F:  // ğ
            return 'h';
        case 'h':
            return 0x0131;  // ı
        case 0x0131:
        case 'i':
            return 'j';
        case 'o':
        case 0x00F6:  // ö
            return 'p';
        case 's':
        case 0x015F:  // ş
            return 't';
        case 'u':
        case 0x00FC:  // ü
            return 'v';
        default:
            break;
    }
    if (c >= 'a' && c < 'z') return c + 1;
    return 0;
}

void AppendUtf8(std::string& out, UChar32 c) {
    uint8_t buf[4];
    int32_t n = 0;
    U8_APPEND_UNSAFE(buf, n, c);
    out.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

}  // namespace

std::optional<LikeRange> JetLikePrefixRange(std::string_view pattern) {
    // The characters before the first wildcard, as long as each is one the range can hold; a
    // set of one character stands for it. A '#' after them: the start is followed by a digit.
    std::vector<UChar32> prefix;
    bool digit = false;
    const auto* p = reinterpret_cast<const uint8_t*>(pattern.data());
    const auto n = static_cast<int32_t>(pattern.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c == '[') {
            int32_t at = i;
            UChar32 one = -1;
            if (at < n) U8_NEXT(p, at, n, one);
            if (one < 0 || one == '!' || one == ']' || at >= n || p[at] != ']') break;
            c = one;
            i = at + 1;
        } else if (c == '#') {
            digit = true;
            break;
        } else if (c == '*' || c == '?') {
            break;
        }
        if (c < 0 || RangeChar(c) == 0) break;
        prefix.push_back(c);
    }
    LikeRange range;
    for (const UChar32 c : prefix) AppendUtf8(range.low, c);
    if (digit) {
        // Every match is the start and a digit, which the collation puts after every space,
        // punctuation mark and symbol and before the letters (the digits of other scripts
        // beside ASCII's).
        range.high = range.low + 'a';
        range.low += '0';
        return range;
    }
    if (prefix.empty()) return std::nullopt;
    // Every match starts with the whole literal start, so it sorts at or after it. The high
    // bound: of two, the one that keeps more of the start. The longest start whose last
    // character has a known next letter, with that letter in its place ("AZ" lies below "b").
    // The start up to its last space, punctuation mark or symbol of ASCII, with the first digit
    // in its place: the collation puts those characters before every digit and letter ("AB-"
    // lies below "AB0", "5*" below "50").
    std::size_t keep = prefix.size();
    while (keep > 0 && NextLetter(RangeChar(prefix[keep - 1])) == 0) --keep;
    std::size_t mark = prefix.size();
    while (mark > 0 && !(prefix[mark - 1] < 0x7F && !u_isalnum(prefix[mark - 1]))) --mark;
    if (mark > 0 && mark >= keep) {
        for (std::size_t i = 0; i + 1 < mark; ++i) AppendUtf8(range.high, prefix[i]);
        range.high += '0';
        return range;
    }
    if (keep > 0) {
        for (std::size_t i = 0; i + 1 < keep; ++i) AppendUtf8(range.high, prefix[i]);
        AppendUtf8(range.high, NextLetter(RangeChar(prefix[keep - 1])));
        return range;
    }
    // "z", the last letter, has no next letter to rely on, and no text bounds those that start
    // with it ("z" and U+FFFF, which sorts after every other character, is itself such a start):
    // the range is open above.
    if (RangeChar(prefix.front()) != 'z') return std::nullopt;
    return range;
}

std::string TurkishFold(std::string_view text) {
    std::vector<UChar32> folded;
    Decode(text, folded);
    std::string out;
    out.reserve(text.size());
    for (const UChar32 c : folded) AppendUtf8(out, c);
    return out;
}

bool JetLikeMatchesNothing(std::string_view pattern) {
    std::vector<UChar32> p;
    Decode(pattern, p);
    return !Compile(p);
}

bool JetLike(std::string_view text, std::string_view pattern) {
    const auto compiled = CompileJetLike(pattern);
    std::vector<UChar32> scratch;
    return MatchJetLike(compiled.get(), text, scratch);
}

}  // namespace kavorin::db
