#pragma once
// The raw side of an action on an SQLite file: every statement the layer ran for it, read from
// the engine's own trace (the choice of a plan included), run again on plain SQLite, each on the
// connection it ran on (a reader of long lists has its own page cache) and stepped as far as the
// layer stepped it, every column of every row read as text.

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kavorin::bench {

// A statement as the layer ran it: its text (with its values), the connection it ran on (and
// that connection's file), the rows it gave and the steps of the engine's program it took.
struct Ran {
    std::string sql;
    sqlite3* on = nullptr;
    std::string file;
    long rows = 0;
    std::int64_t steps = -1;  // unknown while it is still open
    std::int64_t stepsAtStart = 0;
};

// Watches every SQLite connection the process opens from now on: called once, before the first.
// With `slowStatements`, every statement of 50 ms or more is printed as it ends.
void WatchSqliteConnections(bool slowStatements);

// The statements `work` runs through the layer.
std::vector<Ran> CaptureStatements(const std::function<void()>& work);

// The same statements on plain SQLite (see above); the length of the texts read. With `dump`,
// the steps each one took is printed.
long ReplayStatements(const std::vector<Ran>& ran, bool dump = false);

}  // namespace kavorin::bench
