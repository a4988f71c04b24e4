#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kavorin::db {

// The Turkish text rules of the database: comparison without regard to case (i/İ and ı/I are
// pairs) in Turkish alphabetical order, and Jet LIKE patterns. Used by the collation TRNOCASE
// and the like() function registered on every connection.
class TurkishCollator {
  public:
    TurkishCollator();
    ~TurkishCollator();
    TurkishCollator(const TurkishCollator&) = delete;
    TurkishCollator& operator=(const TurkishCollator&) = delete;

    // <0, 0, >0 as a sorts before, equal to or after b (UTF-8 texts).
    int Compare(std::string_view a, std::string_view b) const;
    // The version of ICU's rules this collator orders by ("153.112.32.70"): an index built with
    // one version is out of order under another.
    std::string Version() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether two texts are unequal under each of the collations a text column may have: BINARY,
// NOCASE and TRNOCASE.
bool TextsSurelyDiffer(const TurkishCollator& collator, std::string_view a, std::string_view b);

// Jet LIKE: '*' any run of characters, '?' one character, '#' one digit, '[abc]' / '[a-z]' one
// of a set, '[!abc]' one not in it; letters compare without regard to Turkish case. An invalid
// pattern (an unclosed '[') matches nothing.
bool JetLike(std::string_view text, std::string_view pattern);
// Whether a Jet LIKE pattern is invalid and so matches no text at all.
bool JetLikeMatchesNothing(std::string_view pattern);

// The text as Jet LIKE compares it: every character folded without regard to Turkish case
// (I -> ı, İ -> i, others as Unicode folds them), one for one, so a literal pattern matches
// within a text exactly when its folded form lies within the text's folded form.
std::string TurkishFold(std::string_view text);

// A range of the collation that holds every text a Jet LIKE pattern matches: low <= text < high,
// or low <= text when high is empty. Taken from the literal start of the pattern (up to its first
// wildcard), so that an index on a text column can find the candidates; nullopt when the pattern
// starts with a wildcard or no range is known to be safe for its first characters.
struct LikeRange {
    std::string low, high;
};
std::optional<LikeRange> JetLikePrefixRange(std::string_view pattern);

}  // namespace kavorin::db
