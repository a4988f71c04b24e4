/*
 * Pairs each server steps file with a function that yields the server form (PostgresSteps) of one
 * file's schema steps, and turns such steps into the file's text. PgStepsScript writes a fixed
 * header, then each step followed by an update of kv_surum to that step's number.
 */
#include "platform/db/PgStepsFile.h"

#include <array>

#include "platform/db/SchemaSteps.h"

namespace kavorin::db {
namespace {

std::span<const SchemaStep> MainServerSteps() {
    return PostgresSteps(MainFileSteps());
}
std::span<const SchemaStep> SmsServerSteps() {
    return PostgresSteps(SmsFileSteps());
}

// Holds function pointers rather than the steps themselves, so the table can be constexpr and the
// steps are built only when called.
constexpr std::array<PgStepsFile, 2> kFiles = {{
    {"prodata-steps.sql", &MainServerSteps},
    {"smsdata-steps.sql", &SmsServerSteps},
}};

}  // namespace

std::span<const PgStepsFile> PgStepsFiles() {
    return kFiles;
}

std::string PgStepsScript(std::span<const SchemaStep> serverSteps) {
    std::string text =
        "-- The schema steps on the server, each followed by the version it brings the schema to:"
        "\n-- run after the schema's set-up in one transaction (scripts/server-setup.sh). Written"
        "\n-- by " +
        std::string(kWritePgStepsCommand) +
        " from src/platform/db/SchemaStepsPg.cpp;\n-- not to be edited by hand.\n";
    // Numbering starts at 1, so the version after a step is its position: three steps write
    // versions 1, 2 and 3. An empty span leaves only the header.
    for (std::size_t v = 1; v <= serverSteps.size(); ++v)
        text += "\n-- " + std::to_string(v) + "\n" + std::string(serverSteps[v - 1]) +
                "\n;\nUPDATE kv_surum SET surum = " + std::to_string(v) + ";\n";
    return text;
}

}  // namespace kavorin::db
