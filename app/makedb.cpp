// Lays out a database file of the program folder: runs a schema script on a new file and then
// the schema steps of that file, so a new file has the program's current version; an existing
// file is left as it is (a working installation's data is never replaced; the program brings it
// up to date when it starts). With --server-steps it writes the server's SQL of the steps of
// both schemas into FOLDER instead (data/schema/pg/*-steps.sql, which scripts/server-setup.sh
// runs after data/schema/pg/SCHEMA.sql).
//   kavorin_makedb SCHEMA.sql TARGET
//   kavorin_makedb --server-steps FOLDER
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/PgStepsFile.h"
#include "platform/db/SchemaSteps.h"
#include "platform/files/SafeCopy.h"

namespace {

// Writes the server's SQL of the steps of both schemas into `folder` (data/schema/pg/).
int WriteServerSteps(const std::filesystem::path& folder) {
    for (const kavorin::db::PgStepsFile& f : kavorin::db::PgStepsFiles()) {
        const std::filesystem::path file = folder / f.name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << kavorin::db::PgStepsScript(f.steps());
        out.close();
        if (!out) {
            std::cerr << "kavorin_makedb: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--server-steps")
        return WriteServerSteps(argv[2]);
    if (argc != 3) {
        std::cerr << "usage: kavorin_makedb SCHEMA.sql TARGET\n"
                     "       kavorin_makedb --server-steps FOLDER\n";
        return 2;
    }
    const std::filesystem::path schema = argv[1];
    const std::filesystem::path target = argv[2];
    if (std::filesystem::exists(target)) return 0;

    std::ifstream in(schema);
    if (!in) {
        std::cerr << "kavorin_makedb: cannot read " << schema << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    // Built under a temporary name and renamed when complete, so an interrupted build never
    // leaves a half-made file that a later build would take as existing. The folder and the
    // file are readable by their owner and group only (the engine gives its logs the file's mode).
    const std::filesystem::path partial = target.string() + ".new";
    try {
        kavorin::files::CreateGroupFolder(target.parent_path());
        std::filesystem::remove(partial);
        kavorin::files::CreateGroupFile(partial);
    } catch (const kavorin::files::FileError& e) {
        std::cerr << "kavorin_makedb: " << e.Description() << "\n";
        return 1;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open(partial.c_str(), &db);
    char* error = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, &error);
    const std::string message = error ? error : (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        std::cerr << "kavorin_makedb: " << schema << ": " << message << "\n";
        std::filesystem::remove(partial);
        return 1;
    }
    // The steps need the program's collation and functions: they run on a connection of the
    // program's database layer.
    try {
        const kavorin::db::Database made(partial);
        const bool sms = schema.filename() == "smsdata.sql";
        kavorin::db::ApplySchemaSteps(
            made, sms ? kavorin::db::SmsFileSteps() : kavorin::db::MainFileSteps());
        made.RunSqliteScript("PRAGMA wal_checkpoint(TRUNCATE);");
    } catch (const kavorin::db::DbError& e) {
        std::cerr << "kavorin_makedb: " << target << ": " << e.Description() << "\n";
        std::filesystem::remove(partial);
        return 1;
    }
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(partial.string() + suffix);
    std::filesystem::rename(partial, target);
    return 0;
}
