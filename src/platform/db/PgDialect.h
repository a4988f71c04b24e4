#pragma once

// The PostgreSQL writer of the Jet translation. Part of the database layer.

#include <functional>
#include <string>
#include <string_view>

#include "platform/db/JetSql.h"

namespace kavorin::db {

// Translates a Jet SELECT into PostgreSQL's dialect, giving the same rows in the same order as
// the SQLite translation gives on the same data. `rowKey` names the key column of a table
// (quoted), by which rows that tie in the order come.
JetTranslation TranslateJetPg(std::string_view jet, const ColumnLookup& columns,
                              const std::function<std::string(std::string_view)>& rowKey);

}  // namespace kavorin::db
