#pragma once
// The backup of a schema of the server before a schema step: pg_dump, with an end. Part of the
// database layer (PgEngine's Backup).

#include <chrono>
#include <filesystem>

#include "platform/db/PgEngine.h"

namespace kavorin::db {

// How long pg_dump waits for a lock on the tables (held by another workstation's schema step,
// say) before it gives the backup up.
inline constexpr std::chrono::seconds kDumpLockWait{10};

// Copies the schema of `file` into `target` with pg_dump (PgDumpArguments). pg_dump is waited for
// as a statement is (PgConnect.h, kQuietBeforeAsking): as long as the backup grows or the server
// answers a new connection; a server that does not is given up and pg_dump stopped. Throws
// DbError (BackupFailed) saying why no backup was made, its half-made file removed.
void DumpSchema(const PgConnectionFile& file, const std::filesystem::path& target);

}  // namespace kavorin::db
