#include "platform/db/Schema.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/db/Database.h"
#include "platform/db/Internal.h"
#include "platform/files/SafeCopy.h"

namespace kavorin::db {
namespace {

int ReadVersion(sqlite3* db) {
    Stmt st(db, "PRAGMA user_version");
    return st.Step() ? sqlite3_column_int(st.get(), 0) : 0;
}

[[noreturn]] void RefuseNewer(const Database& db, int version, int last) {
    throw DbError(DbErrorCode::UnknownFormat,
                  NewerFileText(db.Path().filename().string(), version, last));
}

// "PRODATA_s0_20261213_141503.mdb": the file's name, the version it had and the local time; the
// n-th name of that stamp has "_n" added from the second on.
std::filesystem::path BackupName(const std::filesystem::path& file, int version,
                                 const std::filesystem::path& dir, int n) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    const std::string base = file.stem().string() + "_s" + std::to_string(version) + "_" + stamp;
    return dir /
           (base + (n > 1 ? "_" + std::to_string(n) : std::string()) + file.extension().string());
}

// A consistent copy of the whole file (with what its write-ahead log holds).
void CopyInto(sqlite3* db, const std::filesystem::path& target) {
    Stmt st(db, "VACUUM INTO ?1");
    const std::string path = target.string();
    sqlite3_bind_text(st.get(), 1, path.c_str(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
    st.Step();
}

// Runs step `version` (1-based) and stores its number, in one transaction; a step that another
// copy of the program ran meanwhile is skipped.
void RunStep(sqlite3* db, std::span<const SchemaStep> steps, int version) {
    Exec(db, "BEGIN IMMEDIATE");
    try {
        if (ReadVersion(db) < version) {
            Exec(db, std::string(steps[static_cast<std::size_t>(version - 1)]).c_str());
            Exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str());
        }
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void RunMissingSteps(const Database& db, std::span<const SchemaStep> steps, int from) {
    for (int v = from + 1; v <= LastVersion(steps); ++v) RunStep(db.Handle(), steps, v);
}

}  // namespace

std::string NewerFileText(std::string_view fileName, int version, int last) {
    return std::string(fileName) +
           " dosyası bu programdan daha yeni bir sürümle kullanılmış (dosyanın şema sürümü " +
           std::to_string(version) + ", bu programınki " + std::to_string(last) +
           "). Dosyaya dokunulmadı; programın yeni sürümünü kurun.";
}

int SchemaVersion(const Database& db) {
    if (!db.IsOpen()) throw DbError(DbErrorCode::NotOpen, "Veri tabanı açık değil");
    return ReadVersion(db.Handle());
}

SchemaUpgrade UpgradeSchema(const Database& db, std::span<const SchemaStep> steps,
                            const std::filesystem::path& backupDir) {
    SchemaUpgrade result;
    result.from = result.to = SchemaVersion(db);
    const int last = LastVersion(steps);
    if (result.from > last) RefuseNewer(db, result.from, last);
    if (result.from == last) return result;
    // The backup, like the data file, is readable by its owner and group only: made empty with
    // that mode first, it keeps it when the engine fills it.
    try {
        files::CreateGroupFolder(backupDir);
        // A name of its own, even when another copy of the program makes its backup now.
        for (int n = 1;; ++n) {
            result.backup = BackupName(db.Path(), result.from, backupDir, n);
            if (files::CreateGroupFile(result.backup)) break;
        }
    } catch (const files::FileError& e) {
        throw DbError(e.Number(), e.Description());
    }
    CopyInto(db.Handle(), result.backup);
    RunMissingSteps(db, steps, result.from);
    result.to = SchemaVersion(db);
    if (result.to > last) RefuseNewer(db, result.to, last);  // a newer copy was faster
    return result;
}

void ApplySchemaSteps(const Database& db, std::span<const SchemaStep> steps) {
    const int from = SchemaVersion(db);
    if (from > LastVersion(steps)) RefuseNewer(db, from, LastVersion(steps));
    RunMissingSteps(db, steps, from);
}

}  // namespace kavorin::db
