#pragma once

// How a PostgreSQL server answers a search (NameSearch.h). Part of the database layer.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/JetSql.h"
#include "platform/db/NameSearch.h"

namespace kavorin::db {

// What the search asks of the server while it chooses: runs a statement with its parameters and
// gives the numbers of its first row (none when it has no row; 0 for a Null).
using PgCount =
    std::function<std::vector<long>(const std::string& sql, const std::vector<Value>& params)>;

// The statement that gives the rows of `search` on the server, with its parameters: read through
// the list of the names of the column (the names that hold the term found by their trigrams, or
// by their pieces of one and two characters), or walked in the order asked for with the folded
// text compared (which the trigram index of the column can answer too), chosen by the rule both
// engines follow (ChooseSearchWay, NameSearch.h). `facts` says what the schema
// holds of a column of the searched table; `key` is its key column (quoted).
JetTranslation SearchOnServer(const NameSearch& search,
                              const std::function<ColumnFacts(std::string_view column)>& facts,
                              const std::string& key, const PgCount& count);

}  // namespace kavorin::db
