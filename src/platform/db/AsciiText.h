#pragma once

#include <string_view>

#include "platform/AsciiCase.h"

namespace kavorin::db {

// Equal texts without regard to the case of ASCII letters (names of SQL words, tables and
// columns, and the NOCASE collation's equality); other bytes compare as they are.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

}  // namespace kavorin::db
