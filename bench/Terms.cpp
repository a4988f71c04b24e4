/*
 * Builds search terms from a sample of texts. Values are upper-cased by Turkish rules into UTF-32,
 * so each letter is one unit. They are then counted in ordered maps as two-letter pairs grouped by
 * first letter, and as words or whole texts. The most frequent pair per letter and the rarest
 * entry are picked from those counts, with map order breaking ties, so one sample always gives the
 * same terms. LetterTerms, CodeTerms and PrefixTerms fill a Terms each for one kind of box;
 * OddTerms builds fixed punctuation and wildcard patterns around one text.
 */
#include "Terms.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "common/Text.h"
#include "common/Utf8.h"

namespace kavorin::bench {
namespace {

// The 29 letters in this order fix the order of LetterTerms' first list; Q, W and X are not among
// them.
constexpr std::u32string_view kAlphabet = U"ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ";

std::u32string Upper(std::string_view text) {
    std::u32string u = common::ToU32(text);
    for (char32_t& c : u) c = common::TurkishUpper(c);
    return u;
}

bool IsLetter(char32_t c) {
    // ASCII A to Z also count, so Q, W and X can still form counted pairs and words though they
    // get no entry of their own.
    return kAlphabet.find(c) != std::u32string_view::npos || (c >= U'A' && c <= U'Z');
}

// The most frequent key of a count (the first in order among equals); "" when it is empty.
template <class Key>
Key MostFrequent(const std::map<Key, long>& counts) {
    // With most starting at 0 and a strict >, the first key in map order wins ties, and an empty
    // map yields a default-constructed Key.
    Key best{};
    long most = 0;
    for (const auto& [key, n] : counts)
        if (n > most) {
            best = key;
            most = n;
        }
    return best;
}

// The least frequent key of at least `length` characters (the first in order among equals), of
// letters and blanks alone when `words`.
std::string Rarest(const std::map<std::u32string, long>& counts, std::size_t length, bool words) {
    std::u32string best;
    // fewest == 0 means nothing chosen yet, since every stored count is at least one; the strict <
    // keeps the first key among equals, and "" is returned when no key qualifies.
    long fewest = 0;
    const auto wordy = [](const std::u32string& key) {
        return std::ranges::all_of(key, [](char32_t c) { return c == U' ' || IsLetter(c); });
    };
    for (const auto& [key, n] : counts)
        if (key.size() >= length && (!words || wordy(key)) && (fewest == 0 || n < fewest)) {
            best = key;
            fewest = n;
        }
    return common::ToUtf8(best);
}

}  // namespace

Terms LetterTerms(const std::vector<std::string>& sample, Match match, std::string absent) {
    std::map<char32_t, std::map<std::u32string, long>> pairs;
    std::map<std::u32string, long> words;
    for (const std::string& text : sample) {
        const std::u32string u = Upper(text);
        // last bounds the pair start positions: for StartsWith only position 0 ("ALİ" gives "AL"),
        // for Contains every position ("ALİ" gives "AL" and "Lİ"); an empty text gives none.
        const std::size_t last = match == Match::StartsWith ? std::min<std::size_t>(u.size(), 1)
                                 : u.empty()                ? 0
                                                            : u.size() - 1;
        // Both characters must be letters, so pairs across blanks, digits or punctuation are never
        // counted.
        for (std::size_t i = 0; i < last && i + 1 < u.size(); ++i)
            if (IsLetter(u[i]) && IsLetter(u[i + 1])) ++pairs[u[i]][u.substr(i, 2)];
        if (match == Match::StartsWith) {
            // A starts-with search counts the whole upper-cased text as its word, so rare becomes
            // a whole text.
            ++words[u];
            continue;
        }
        std::size_t start = 0;
        // Splits on single blanks; end > start skips the empty pieces that leading or doubled
        // blanks leave.
        while (start < u.size()) {
            std::size_t end = u.find(U' ', start);
            if (end == std::u32string::npos) end = u.size();
            if (end > start) ++words[u.substr(start, end - start)];
            start = end + 1;
        }
    }
    Terms terms;
    for (const char32_t letter : kAlphabet) {
        terms.first.push_back(common::ToUtf8(letter));
        std::u32string pair = MostFrequent(pairs[letter]);
        // A letter with no counted pair falls back to the letter followed by "A", e.g. "ĞA".
        if (pair.empty()) pair = std::u32string{letter, U'A'};
        terms.first.push_back(common::ToUtf8(pair));
    }
    terms.rare = Rarest(words, 4, true);
    terms.absent = std::move(absent);
    if (match == Match::Contains)
        for (const std::u32string term : {U"ÇÖ", U"ŞU", U"İİ", U"II", U"Â", U"É", U"ĞĞ", U"ÜÇ"}) {
            const bool held = std::ranges::any_of(sample, [&term](const std::string& text) {
                return Upper(text).find(term) != std::u32string::npos;
            });
            if (!held) terms.absentShort.push_back(common::ToUtf8(term));
        }
    return terms;
}

Terms CodeTerms(const std::vector<std::string>& sample, std::string absent) {
    std::map<char32_t, std::map<std::u32string, long>> pairs;
    std::map<std::u32string, long> whole;
    for (const std::string& text : sample) {
        // Codes are trimmed before upper-casing and blank ones skipped, so whitespace never
        // becomes a first character.
        const std::u32string u = Upper(common::Trimmed(text));
        if (u.empty()) continue;
        ++whole[u];
        // A one-character code adds 0 under a one-character key: its character still appears in
        // first, but the size check below drops that key as a pair.
        pairs[u[0]][u.substr(0, 2)] += u.size() >= 2 ? 1 : 0;
    }
    Terms terms;
    // Map order lists first characters by code point, not by frequency.
    for (const auto& [first, counts] : pairs) {
        terms.first.push_back(common::ToUtf8(first));
        const std::u32string pair = MostFrequent(counts);
        if (pair.size() == 2) terms.first.push_back(common::ToUtf8(pair));
    }
    // Length 1 and no letter filter: any whole code, the least frequent one in map order.
    terms.rare = Rarest(whole, 1, false);
    terms.absent = std::move(absent);
    return terms;
}

Terms PrefixTerms(const std::vector<std::string>& sample, const std::vector<int>& lengths,
                  std::string absent) {
    std::vector<std::string> values;
    for (const std::string& text : sample)
        if (!common::Trimmed(text).empty()) values.push_back(common::Trimmed(text));
    Terms terms;
    constexpr std::size_t kValues = 5;
    // Five spread picks at index i*size/5: for 12 values, 0, 2, 4, 7 and 9. For fewer values
    // indexes repeat, and the find below drops repeated prefixes.
    for (std::size_t i = 0; i < kValues && !values.empty(); ++i) {
        const std::string& v = values[i * values.size() / kValues];
        for (const int n : lengths) {
            // A length longer than the value is skipped, not clipped.
            if (static_cast<std::size_t>(n) > v.size()) continue;
            std::string prefix = v.substr(0, static_cast<std::size_t>(n));
            if (std::ranges::find(terms.first, prefix) == terms.first.end())
                terms.first.push_back(std::move(prefix));
        }
    }
    // The rare term is the middle trimmed value in sample order, not a counted one.
    if (!values.empty()) terms.rare = values[values.size() / 2];
    terms.absent = std::move(absent);
    return terms;
}

std::vector<std::string> OddTerms(std::string_view c) {
    const std::string s(c);
    // For s = "A", the patterns built around it include "[!A]", "A*", "*A", "A*A*A*A*A", "[A]A"
    // and "A.5".
    std::vector<std::string> terms = {"%", "_", "-",   ".",   "&", "(", ")", "/",
                                      "+", "'", "%%%", "(-)", "*", "?", "#", "["};
    for (std::string t : {"[!" + s + "]", s + "*", s + "?", s + "#", "*" + s, "?" + s, "#" + s,
                          s + "*" + s + "*" + s + "*" + s + "*" + s, "[" + s + "]" + s, s + ".5"})
        terms.push_back(std::move(t));
    return terms;
}

}  // namespace kavorin::bench
