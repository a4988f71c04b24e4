#pragma once
// Choosing how a TOP n with a contains condition is read (OrderedScan in JetSql.h).
//
// A term found in many rows is read fastest by walking the index of the order and stopping at
// the n-th match: the first n come after a few thousand index entries. A rare term is read
// fastest from its candidates: the contains index's (a term of three characters or more) or the
// rows of the names that hold it (NameSearch.h), sorted at once, while a walk would read most of
// the table. So the contains index is asked first how many candidates it holds, up to a bound;
// from the bound on (or for a shorter term, which that index cannot look up), the walk is tried,
// and given up for the candidates after a fixed amount of work, as when the matches are few or
// all lie near the end of the order. Two cases need no trial: in the order of the name itself
// the names that hold the term are walked in that order, and when a small partial index holds
// every row the other condition lets through (the open records), that index is read whole. The
// rows are the same either way.

#include <sqlite3.h>

#include "platform/db/JetSql.h"

namespace kavorin::db {

// Puts the walking form into tr.sql when the walk finds the rows within its bound of work; leaves
// tr as it is otherwise, or when it has no ordered form. Reads only.
void ChooseOrderedScan(sqlite3* db, JetTranslation& tr);

}  // namespace kavorin::db
