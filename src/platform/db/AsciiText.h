#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace kavorin::db {

// Equal texts without regard to the case of ASCII letters (names of SQL words, tables and
// columns, and the NOCASE collation's equality); other bytes compare as they are.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The text with its ASCII letters in lower case (SQL names as PostgreSQL folds them).
inline std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace kavorin::db
