#pragma once

// The PostgreSQL writer of the Jet translation. Part of the database layer.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/JetSql.h"

namespace kavorin::db {

// An index that leads with a column: its further columns and, for a partial index of
// `c <> 'x'`, that condition (c and x; empty for a full index).
struct PgLeadingIndex {
    std::vector<std::string> further;
    std::string partialColumn, partialValue;
};
// The indexes of a table that lead with a column, the newest first (as SQLite weighs indexes
// of equal cost).
using PgIndexLookup =
    std::function<std::vector<PgLeadingIndex>(std::string_view table, std::string_view column)>;

// Translates a Jet SELECT into PostgreSQL's dialect, giving the same rows in the same order as
// the SQLite translation gives on the same data. `rowKey` names the key column of a table
// (quoted), by which rows that tie in the order come, after the columns of the index SQLite
// reads them through (`indexes`).
JetTranslation TranslateJetPg(std::string_view jet, const ColumnLookup& columns,
                              const std::function<std::string(std::string_view)>& rowKey,
                              const PgIndexLookup& indexes = {});

// A search of a name column through the list of its names (TOP n, `col LIKE '*...*'`, ordered
// or grouped) is translated with its ways of reading in tr.ordered: the walk in the order asked
// for, and the rows of the names that hold the term. Chooses one into tr.sql by the number of
// names that hold the term, which `count` gives (it runs the statement it is given and returns
// the number that gives). Leaves any other translation as it is.
void ChoosePgNameSearch(JetTranslation& tr, const std::function<long(const std::string&)>& count);

}  // namespace kavorin::db
