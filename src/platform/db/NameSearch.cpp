#include "platform/db/NameSearch.h"

namespace kavorin::db {

std::string LikeLiteral(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '*' || c == '?' || c == '#' || c == '[') {
            out += '[';
            out += c;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

std::string SearchPattern(const NameSearch& search) {
    // A NUL carries nothing a user can type, and a server's text cannot hold one.
    std::string term;
    for (const char c : search.term)
        if (c != '\0') term += c;
    if (search.wildcards == NameSearch::Wildcards::Literal) term = LikeLiteral(term);
    return search.match == NameSearch::Match::Contains ? "*" + term + "*" : term + "*";
}

std::string DistinctNamesQuery(std::string_view table, std::string_view column,
                               std::string_view key, std::string_view condition) {
    const std::string t(table), c(column), k(key);
    return "SELECT " + c + " FROM " + t + " WHERE " + k + " IN (SELECT Min(" + k + ") FROM " + t +
           (condition.empty() ? "" : " WHERE " + std::string(condition)) + " GROUP BY " + c +
           ") ORDER BY " + c;
}

}  // namespace kavorin::db
