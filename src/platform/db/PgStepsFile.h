#pragma once
// The server's SQL of the schema steps as files of the repository (data/schema/pg/
// prodata-steps.sql, smsdata-steps.sql), so that setting up a server needs no build of the
// program: scripts/server-setup.sh runs one after data/schema/pg/<schema>.sql in a new schema.
// kavorin_makedb --server-steps writes them; a test holds them to the steps of this build.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/db/Schema.h"

namespace kavorin::db {

// The files and the steps each holds.
struct PgStepsFile {
    std::string_view name;                   // in data/schema/pg/
    std::span<const SchemaStep> (*steps)();  // the server's steps (PostgresSteps of a file's)
};
std::span<const PgStepsFile> PgStepsFiles();

// The text of such a file: every step followed by the version it brings the schema to.
std::string PgStepsScript(std::span<const SchemaStep> serverSteps);

// The command that writes the files anew, run in the repository's folder.
inline constexpr std::string_view kWritePgStepsCommand =
    "build/kavorin_makedb --server-steps data/schema/pg";

}  // namespace kavorin::db
