#pragma once
// Choosing how a TOP n with a contains condition is read (OrderedScan in JetSql.h).
//
// A term found in many rows is read fastest by walking the index of the order and stopping at
// the n-th match: the first n come after a few thousand index entries. A rare term is read
// fastest from the contains index: its few candidates are sorted at once, while a walk would read
// most of the table. So the contains index is asked first how many candidates it holds, up to a
// bound; from the bound on, the walk is tried, and given up (for the contains index) after a
// fixed amount of work, as when the matches all lie near the end of the order. The rows are the
// same either way.

#include <sqlite3.h>

#include "platform/db/JetSql.h"

namespace kavorin::db {

// Puts the walking form into tr.sql when the walk finds the rows within its bound of work; leaves
// tr as it is otherwise, or when it has no ordered form. Reads only.
void ChooseOrderedScan(sqlite3* db, JetTranslation& tr);

}  // namespace kavorin::db
