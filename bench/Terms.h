#pragma once
// What the benchmark types into a search box: the short terms a user types first (one and two
// letters of every letter of the Turkish alphabet, or the first characters of a box of codes and
// numbers), a rare term and one found nowhere; taken from a sample of the data's own values.

#include <string>
#include <string_view>
#include <vector>

namespace kavorin::bench {

struct Terms {
    std::vector<std::string> first;  // one and two characters (or a number's first digits)
    std::string rare;
    std::string absent;
    // One or two characters that no text holds (read as a line of their own): nothing narrows
    // them but what the box's structures know of the texts.
    std::vector<std::string> absentShort;
    // Patterns whose start no index of the box narrows (a leading '?', a set, wildcards between
    // single letters), each read as a line of its own.
    std::vector<std::string> patterns;
};

// What no index finds by its characters alone, for a box whose texts mostly begin with `c`:
// punctuation, which holds no trigram; Jet's wildcards alone, leading, between or after it, a set
// and a set left open; a number with a fraction.
std::vector<std::string> OddTerms(std::string_view c);

enum class Match { Contains, StartsWith };

// Every letter of the Turkish alphabet (upper case, as the name boxes write it) and, after each,
// the pair the sample's texts hold most often that begins with it (anywhere in a text for a
// contains search, at its start for a starts-with search; the letter and "A" where none does).
// The rare term is the sample's least frequent word (a contains search) or text (a starts-with
// search) of four letters or more. The absent short terms of a contains search are Turkish and
// other letters, alone and in pairs, that no text of the sample holds.
Terms LetterTerms(const std::vector<std::string>& sample, Match match, std::string absent);

// For a box of codes: each first character the sample's texts begin with and, after each, the
// pair of them most often found at their start; the rare term is a text the sample holds once.
Terms CodeTerms(const std::vector<std::string>& sample, std::string absent);

// For a box of numbers and codes that all begin alike: the first `lengths` characters of a few
// of the sample's texts (spread over it), each once; the rare term is a whole text of the sample.
Terms PrefixTerms(const std::vector<std::string>& sample, const std::vector<int>& lengths,
                  std::string absent);

}  // namespace kavorin::bench
