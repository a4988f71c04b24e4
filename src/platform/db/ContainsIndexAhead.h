#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace kavorin::db {

// The contains indexes (FTS5 over a view of the folded names, filled by 'rebuild') that a schema
// step fills, built while the steps before it still run: on a thread of its own, into a file of
// its own, from a copy of the file as it stood before the steps (the backup, which nobody
// changes), by the same rows in the same order as the step's 'rebuild' reads them. The step
// then copies the tables that hold each index into the file in its own transaction instead of
// filling it, and the file ends as the plain step leaves it. An index whose rows a step before
// it writes or reads in another order (an index of its columns made before), or that could not
// be built, is filled by the step as written.
class ContainsIndexAhead {
  public:
    // `statements`: those of the step; `statementsBefore`: those of the missing steps before it;
    // `writtenBefore`: the tables these write, in lower case; `before`: the copy to read;
    // `work`: a new empty file to build in (removed when done).
    ContainsIndexAhead(const std::vector<std::string>& statements,
                       const std::vector<std::string>& statementsBefore,
                       const std::vector<std::string>& writtenBefore,
                       const std::filesystem::path& before, std::filesystem::path work);
    ~ContainsIndexAhead();
    ContainsIndexAhead(const ContainsIndexAhead&) = delete;
    ContainsIndexAhead& operator=(const ContainsIndexAhead&) = delete;

    // Before the step's transaction: waits for the build (telling `waiting` now and then) and
    // opens what it built on `db`.
    void Attach(sqlite3* db, const std::function<void()>& waiting);
    // Within the step's transaction: when `sql` fills an index that was built, copies it into
    // the file and says true; else runs nothing. `unchanged`: whether the file holds the rows
    // of the copy still (nothing but the steps before wrote it).
    bool Run(sqlite3* db, std::string_view sql, bool unchanged);
    // After the step: closes what was built on `db` and removes its file.
    void Detach(sqlite3* db);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kavorin::db
