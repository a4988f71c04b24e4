#include "platform/db/SqlText.h"

namespace kavorin::db {

std::string SqlText(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 2);
    for (const char c : value) {
        // SQLite reads an SQL text only up to a NUL, so one inside a literal would cut the
        // statement short; a NUL carries nothing a user can type, so it is left out.
        if (c == '\0') continue;
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

}  // namespace kavorin::db
