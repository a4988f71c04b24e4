#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// The same statistics of a file that schema steps bring up to date, counted while the steps
// still run: the indexes of the tables that no step writes are read from a copy of the file as
// it stood before them (the backup, which nobody changes), on reader connections of their own,
// and at the end only what the steps wrote or made is read from the file. Where a step wrote a
// table after all, where anything besides the steps changed the file (another connection, a
// step run elsewhere) or the copy cannot be read, those indexes are read from the file too.
class StatisticsAhead {
  public:
    // `stepsWrite`: the tables the steps' text writes, in lower case, each with the tables that
    // hold the data of a virtual table of that name (a guess: what they really write is told
    // by Wrote).
    StatisticsAhead(sqlite3* db, const std::filesystem::path& before,
                    const std::vector<std::string>& stepsWrite);
    ~StatisticsAhead();
    StatisticsAhead(const StatisticsAhead&) = delete;
    StatisticsAhead& operator=(const StatisticsAhead&) = delete;

    // A statement of the steps writes `table` (and, for a virtual table, the tables that hold
    // its data, named after it).
    void Wrote(std::string_view table);
    // The file changed in a way the steps did not tell: nothing counted from the copy is used.
    void Distrust();
    // Counts what is left and writes the rows as RefreshStatistics does.
    void Finish(const std::function<void(double share)>& progress);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kavorin::db
