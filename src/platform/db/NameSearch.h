#pragma once
// Searching a name column through the list of its names.
//
// A table of service records holds a row per visit, and the same customer names again and
// again: a million records hold about a tenth as many names. The list of the names of a column
// (NameListName, made by a schema step and kept by triggers) holds one row per name as the
// column compares it (`ad`, in the column's collation, the list's key), the Turkish-folded
// spellings it was written in (`katla`, each spelling followed by char(1), the first one preceded
// by it too) and the number of rows that hold it (`sayi`). A condition `col LIKE '*...*'` with a
// term of any length, wildcards included, reads the names first: the rows are those that hold a
// name of which some spelling matches. The LIKE on the column stays, and decides.

#include <optional>
#include <string>
#include <string_view>

namespace kavorin::db {

// The list of the names of a column: "adlar_<table>_<column>".
std::string NameListName(std::string_view table, std::string_view column);

// The condition on the rows of the list (written with the prefix `list`, e.g. "kv_ad.") that a
// name passes when some spelling of it may match a Jet pattern of the form '*...*': the folded
// term within the spellings, or the pattern over them when it has wildcards, and at least one
// row still holding it. Nothing for a pattern of another form.
std::optional<std::string> NameListMatch(std::string_view list, std::string_view pattern);

// "column IN (SELECT ad FROM <list> WHERE <match>)": the rows that hold one of those names.
std::optional<std::string> NameCandidates(std::string_view listName, std::string_view column,
                                          std::string_view pattern);

// The parts of a TOP n with a contains condition, as the translation writes them (the contains
// condition as a plain LIKE), of which the other ways of reading it are made.
struct SearchParts {
    std::string select;     // "SELECT <list> ", up to the FROM
    std::string table;      // the one table, quoted
    std::string condition;  // the WHERE's condition
    bool grouped = false;   // GROUP BY, else ORDER BY
    std::string order;      // what follows ORDER BY or GROUP BY (columns, ASC or DESC)
    std::string limit;      // the n of TOP n
    std::string column;     // the contains condition: its column and Jet pattern
    std::string pattern;
};

// The statement with the rows of the matching names as its candidates, found through the index
// of the name column and then sorted: the first column after ORDER BY or GROUP BY is written
// "+col" (the same values and collation), which no index gives in order, so that the engine does
// not walk the index of that order instead.
std::optional<std::string> NamesForm(const SearchParts& parts, std::string_view nameList);

// ORDER BY the name column itself, the WHERE the contains condition alone: the names of the list
// walked in that order, the rows of each read through the index of the column, until the first n.
// The list's columns (ad, katla, sayi) must not be names of the table's columns.
std::optional<std::string> NamesOrderForm(const SearchParts& parts, std::string_view nameList,
                                          bool descending);

// ORDER BY: the keys of the first n found first (by an index that holds the order's column and
// the name, when there is one, without reading the rows of those that do not match), then their
// rows. With `index`, that index: a partial index that holds the rows of another condition of
// the WHERE (written there as the index's condition).
std::string KeysFirstForm(const SearchParts& parts, std::string_view index = {});

}  // namespace kavorin::db
