#include "platform/db/SqlText.h"

namespace kavorin::db {

std::string SqlText(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 2);
    for (const char c : value) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

}  // namespace kavorin::db
