#pragma once

#include <functional>

struct sqlite3;

namespace kavorin::db {

// Fresh planner statistics of every table and index of the connection's main file: the rows of
// sqlite_stat1 exactly as a plain ANALYZE writes them (the number of entries of each index and
// the rows a key of each length matches, every index read in full), but with the indexes read
// on read-only connections of their own, several at a time, and the rows written in one
// transaction, after which the connection's planner uses them. Where the engine would write
// more than these rows, or an index is on an expression or compares by a collation of its own,
// it runs ANALYZE itself instead. `progress` hears the share done, from the calling thread.
// Called outside a transaction, with nothing else writing the file.
void RefreshStatistics(sqlite3* db, const std::function<void(double share)>& progress);

}  // namespace kavorin::db
