#pragma once

// The PostgreSQL writer of the Jet translation. Part of the database layer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/JetSql.h"

namespace kavorin::db {

// Translates a Jet SELECT into PostgreSQL's dialect, giving the same rows in the same order as
// the SQLite translation gives on the same data. `rowKey` names the key column of a table
// (quoted), which ends the order of a list (OrderCompletion in JetRead.h); "" for none.
JetTranslation TranslateJetPg(std::string_view jet, const ColumnLookup& columns,
                              const std::function<std::string(std::string_view)>& rowKey);

// A Jet LIKE pattern as the server compares the folded text (trfold) with it: a LIKE pattern
// (`regex` false), or, for a pattern with '#' or a set, a regular expression; nothing for a
// pattern that matches no text (an unclosed '[').
struct ServerPattern {
    bool regex = false;
    std::string text;
};
std::optional<ServerPattern> ToServerPattern(std::string_view jetPattern);

}  // namespace kavorin::db
