#pragma once

// How a data file answers a search (NameSearch.h). Part of the database layer.

#include <sqlite3.h>

#include <functional>
#include <string_view>

#include "platform/db/JetSql.h"
#include "platform/db/NameSearch.h"

namespace kavorin::db {

// The statement that gives the rows of `search` on the file, with its parameters: read through
// the contains index of the column (a term of three characters or more), its list of names, a
// range of its index (a starts-with), or a walk of the rows in the order asked for, chosen by the
// rule both engines follow (ChooseSearchWay, NameSearch.h).
// `facts` says what the schema holds of a column of the searched table.
JetTranslation SearchOnFile(sqlite3* db, const NameSearch& search,
                            const std::function<ColumnFacts(std::string_view column)>& facts);

}  // namespace kavorin::db
