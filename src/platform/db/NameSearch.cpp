#include "platform/db/NameSearch.h"

#include "platform/db/ContainsSearch.h"
#include "platform/db/Internal.h"
#include "platform/db/SqlText.h"

namespace kavorin::db {

std::string NameListName(std::string_view table, std::string_view column) {
    return "adlar_" + std::string(table) + "_" + std::string(column);
}

std::optional<std::string> NameListMatch(std::string_view list, std::string_view pattern) {
    if (pattern.empty() || pattern.front() != '*' || pattern.back() != '*') return std::nullopt;
    const std::string alive = std::string(list) + "sayi > 0";
    if (pattern.size() == 1) return alive;
    if (const auto term = LiteralContainsTerm(pattern)) {
        // The spellings are separated by char(1), which no term holds.
        if (term->find('\x01') != std::string::npos) return std::nullopt;
        if (term->empty()) return alive;
        return "instr(" + std::string(list) + "katla, '" + SqlText(*term) + "') > 0 AND " + alive;
    }
    // A pattern with wildcards over the spellings run together: whatever matches within one
    // spelling matches there too (a match across two only lets a name more through).
    return std::string(list) + "katla LIKE '" + SqlText(pattern) + "' AND " + alive;
}

std::optional<std::string> NameCandidates(std::string_view listName, std::string_view column,
                                          std::string_view pattern) {
    const auto match = NameListMatch("", pattern);
    if (!match) return std::nullopt;
    return std::string(column) + " IN (SELECT ad FROM " + std::string(listName) + " WHERE " +
           *match + ")";
}

std::optional<std::string> NamesForm(const SearchParts& parts, std::string_view nameList) {
    const auto candidates = NameCandidates(nameList, parts.column, parts.pattern);
    if (!candidates) return std::nullopt;
    return parts.select + "FROM " + parts.table + " WHERE " + parts.condition + " AND " +
           *candidates + (parts.grouped ? " GROUP BY +" : " ORDER BY +") + parts.order + " LIMIT " +
           parts.limit;
}

std::optional<std::string> NamesOrderForm(const SearchParts& parts, std::string_view nameList,
                                          bool descending) {
    const auto match = NameListMatch("kv_ad.", parts.pattern);
    if (!match || parts.grouped) return std::nullopt;
    return parts.select + "FROM " + std::string(nameList) + " AS kv_ad CROSS JOIN " + parts.table +
           " ON " + parts.table + "." + parts.column + " = kv_ad.ad WHERE " + *match + " AND (" +
           parts.condition + ") ORDER BY kv_ad.ad" + (descending ? " DESC" : "") + " LIMIT " +
           parts.limit;
}

std::string KeysFirstForm(const SearchParts& parts, std::string_view index) {
    const std::string order = " ORDER BY " + parts.order;
    const std::string indexed = index.empty() ? "" : " INDEXED BY " + QuoteName(index);
    return parts.select + "FROM " + parts.table + " WHERE rowid IN (SELECT rowid FROM " +
           parts.table + indexed + " WHERE " + parts.condition + order + " LIMIT " + parts.limit +
           ")" + order;
}

}  // namespace kavorin::db
