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

}  // namespace kavorin::db
