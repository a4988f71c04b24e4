#include "platform/db/Schema.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/db/Database.h"
#include "platform/db/Internal.h"
#include "platform/db/SchemaSteps.h"
#include "platform/files/SafeCopy.h"

namespace kavorin::db {
namespace {

[[noreturn]] void RefuseNewer(const Database& db, int version, int last) {
    throw DbError(DbErrorCode::UnknownFormat,
                  NewerFileText(db.Path().filename().string(), version, last));
}

// "PRODATA_s0_20261213_141503.mdb": the file's name, the version it had and the local time; the
// n-th name of that stamp has "_n" added from the second on.
std::filesystem::path BackupName(const std::filesystem::path& file, std::string_view extension,
                                 int version, const std::filesystem::path& dir, int n) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    const std::string base = file.stem().string() + "_s" + std::to_string(version) + "_" + stamp;
    return dir /
           (base + (n > 1 ? "_" + std::to_string(n) : std::string()) + std::string(extension));
}

Engine& EngineOf(const Database& db) {
    if (!db.IsOpen()) throw DbError(DbErrorCode::NotOpen, "Veri tabanı açık değil");
    return *db.connection()->engine;
}

// A server runs the steps written for it, step for step.
void RunMissingSteps(const Database& db, std::span<const SchemaStep> steps, int from) {
    Engine& engine = EngineOf(db);
    std::span<const SchemaStep> own = steps;
    if (engine.Kind() == Dialect::Postgres) {
        own = PostgresSteps(steps);
        if (own.size() != steps.size())
            throw DbError(DbErrorCode::UnknownFormat,
                          "Şema adımlarının PostgreSQL karşılığı yok: " + db.Path().string());
    }
    for (int v = from + 1; v <= LastVersion(steps); ++v)
        engine.RunSchemaStep(own[static_cast<std::size_t>(v - 1)], v);
}

}  // namespace

std::string NewerFileText(std::string_view fileName, int version, int last) {
    return std::string(fileName) +
           " dosyası bu programdan daha yeni bir sürümle kullanılmış (dosyanın şema sürümü " +
           std::to_string(version) + ", bu programınki " + std::to_string(last) +
           "). Dosyaya dokunulmadı; programın yeni sürümünü kurun.";
}

int SchemaVersion(const Database& db) {
    return EngineOf(db).SchemaVersion();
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
            result.backup = BackupName(db.Path(), EngineOf(db).BackupExtension(db.Path()),
                                       result.from, backupDir, n);
            if (files::CreateGroupFile(result.backup)) break;
        }
    } catch (const files::FileError& e) {
        throw DbError(e.Number(), e.Description());
    }
    EngineOf(db).Backup(result.backup);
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
