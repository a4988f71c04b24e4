/*
 * Builds the Parca searches of the parts lists: each selects the same ten columns as the fixed
 * queries, matches the trimmed text against one column and orders by that column.
 */
#include "stock/PartQueries.h"

#include "common/Utf8.h"

namespace kavorin::stock {

namespace {

// The parts whose `column` holds the box's text (trimmed), in the order of that column.
db::NameSearch Parts(const char* column, db::NameSearch::Match match, std::string_view text,
                     long limit) {
    db::NameSearch parts;
    parts.table = "Parca";
    parts.columns = {"parcaid",     "parcakodu", "parcaadi",   "paralfiyat", "parbayifiyat",
                     "parsatfiyat", "paradet",   "parminuyar", "parminstok", "parkutu"};
    parts.column = column;
    parts.match = match;
    parts.term = std::string(common::TrimBlanks(text));
    parts.order = {{column}};
    parts.limit = limit;
    return parts;
}

}  // namespace

db::NameSearch CodeSearch(std::string_view text) {
    // A limit of 0 puts no cap on the rows. Codes must begin with the text.
    return Parts("parcakodu", db::NameSearch::Match::StartsWith, text, 0);
}

db::NameSearch NameSearch(std::string_view text) {
    // Names match anywhere in the text and are capped at 200 rows.
    return Parts("parcaadi", db::NameSearch::Match::Contains, text, 200);
}

db::NameSearch DrawerSearch(std::string_view text) {
    return Parts("parkutu", db::NameSearch::Match::StartsWith, text, 0);
}

}  // namespace kavorin::stock
