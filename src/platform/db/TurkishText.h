#pragma once

#include <memory>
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

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Jet LIKE: '*' any run of characters, '?' one character, '#' one digit, '[abc]' / '[a-z]' one
// of a set, '[!abc]' one not in it; letters compare without regard to Turkish case. An invalid
// pattern (an unclosed '[') matches nothing.
bool JetLike(std::string_view text, std::string_view pattern);

}  // namespace kavorin::db
