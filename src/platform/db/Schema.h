#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kavorin::db {

class Database;

// The version of a data file's schema is kept in the file (PRAGMA user_version). A file made by
// the set-up's SQL starts at version 0; step k of the file's table brings version k-1 to k, so
// the last version is the number of steps. Adding a version means appending one step to the
// table of that file (SchemaSteps.cpp); nothing else changes.
// The statements of one step, of one engine's dialect (the file's table of steps is SQLite's;
// a server runs its own table, step for step), run on a connection of the program.
using SchemaStep = std::string_view;

// The last version a table of steps brings a file to.
inline int LastVersion(std::span<const SchemaStep> steps) {
    return static_cast<int>(steps.size());
}

// Why a file newer than the program is refused, in words.
std::string NewerFileText(std::string_view fileName, int version, int last);

// The version stored in an open file.
int SchemaVersion(const Database& db);

// What bringing a file up to date did.
struct SchemaUpgrade {
    int from = 0;  // the version the file had
    int to = 0;    // the version it has now
    // The copy made before the first step; empty when none ran, or when another program
    // stepped the file while this one waited to copy it (that program copied it first).
    std::filesystem::path backup;
};

// What bringing a file up to date tells while it works (a front end shows it in a window with a
// bar): what is being done, in words, and the share of the whole work done, from 0 to 1. Told
// first before any work starts, then every tenth of a second or so, and last with 1.
class UpgradeProgress {
  public:
    virtual ~UpgradeProgress() = default;
    virtual void Report(std::string_view what, double done) = 0;
};

// Brings an existing file to the last version: when it is older, copies it into `backupDir`
// first (a consistent copy of its pages, named after the file, its old version and the time),
// then runs each missing step with its version number in its own transaction, so a failing or
// interrupted step leaves the file at the version before it, and last has the engine make its
// statistics anew (ANALYZE). Before anything reads through the text indexes in Turkish order,
// rebuilds them when the file records another version of ICU's rules than the program runs with
// (Engine::CollationCurrent), and records the running one. A file newer than the steps is left
// alone and refused with a DbError (DbErrorCode::UnknownFormat) whose description says so in
// words. Two copies of the program starting together: the second waits while the first works
// and finds the work done. `progress` (when given) hears of the work on an older file or a
// rebuild; of nothing when the file is up to date.
SchemaUpgrade UpgradeSchema(const Database& db, std::span<const SchemaStep> steps,
                            const std::filesystem::path& backupDir,
                            UpgradeProgress* progress = nullptr);

// Runs every missing step without a backup or statistics: for a file just made from the set-up's
// SQL (set-up and tests).
void ApplySchemaSteps(const Database& db, std::span<const SchemaStep> steps);

}  // namespace kavorin::db
