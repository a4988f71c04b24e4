#include "platform/db/Schema.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/db/ContainsIndexAhead.h"
#include "platform/db/Database.h"
#include "platform/db/Internal.h"
#include "platform/db/PlannerStatistics.h"
#include "platform/db/SchemaSteps.h"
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

// Tells the progress what is done, at most every kReportEvery (and always when asked).
class Reporter {
  public:
    explicit Reporter(UpgradeProgress* progress) : progress_(progress) {}
    void Tell(std::string_view what, double done, bool always = false) {
        if (!progress_) return;
        const auto now = std::chrono::steady_clock::now();
        if (!always && now - last_ < kReportEvery) return;
        last_ = now;
        progress_->Report(what, std::clamp(done, 0.0, 1.0));
    }

  private:
    static constexpr auto kReportEvery = std::chrono::milliseconds(100);
    UpgradeProgress* progress_;
    std::chrono::steady_clock::time_point last_{};
};

// The share of the whole work the backup and the statistics take; the steps take the rest.
constexpr double kBackupShare = 0.12;
constexpr double kStatisticsShare = 0.08;

// The statements of an SQL text, each ending at the ';' that completes it.
std::vector<std::string> Statements(std::string_view sql) {
    std::vector<std::string> out;
    std::string current;
    for (const char c : sql) {
        current += c;
        if (c == ';' && sqlite3_complete(current.c_str())) {
            out.push_back(std::move(current));
            current.clear();
        }
    }
    if (current.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(current);
    return out;
}

// The rows of a table (its highest row key), 0 when it has none or is not known.
double Rows(sqlite3* db, std::string_view table) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT max(rowid) FROM " + QuoteName(table);
    double rows = 0;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        rows = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return rows;
}

// Whether a statement makes an index (by sorting the rows of its table).
bool MakesIndex(std::string_view sql) {
    return StatementStartsWith(sql, "CREATE INDEX") ||
           StatementStartsWith(sql, "CREATE UNIQUE INDEX");
}

// About how much work a statement of a step is, in rows read: an index is made from every row
// of its table, a full-text index (named as ContainsIndexName names it) several times that, a
// table filled from another reads it; everything else is quick.
double Weight(sqlite3* db, std::string_view sql) {
    const auto starts = [&](std::string_view w) { return StatementStartsWith(sql, w); };
    if (MakesIndex(sql)) return 1 + Rows(db, NameAfter(sql, " ON "));
    if (starts("INSERT INTO ara_") && sql.find("'rebuild'") != std::string_view::npos) {
        const std::string index = NameAfter(sql, "INSERT INTO ");
        return 1 + 5 * Rows(db, index.substr(4, index.find('_', 4) - 4));
    }
    if (starts("INSERT INTO") && sql.find(" FROM ") != std::string_view::npos)
        return 1 + 2 * Rows(db, NameAfter(sql.substr(sql.rfind(" FROM ")), " FROM "));
    return 1;
}

// Counts the work of what runs on the connection and tells the progress a share that grows with
// it towards the end of the statement's share (the engine does not know its end in advance).
class StatementProgress {
  public:
    StatementProgress(sqlite3* db, Reporter& reporter, const std::string& what, double from,
                      double to, double rows)
        : db_(db), reporter_(reporter), what_(what), from_(from), to_(to), rows_(rows) {
        sqlite3_progress_handler(db_, kSteps, &StatementProgress::Step, this);
    }
    ~StatementProgress() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    StatementProgress(const StatementProgress&) = delete;
    StatementProgress& operator=(const StatementProgress&) = delete;

  private:
    static constexpr int kSteps = 20000;
    static int Step(void* self) {
        auto& p = *static_cast<StatementProgress*>(self);
        p.steps_ += kSteps;
        const double part = 1.0 - std::exp(-p.steps_ / (40.0 * (p.rows_ + 1000)));
        p.reporter_.Tell(p.what_, p.from_ + (p.to_ - p.from_) * part);
        return 0;
    }
    sqlite3* db_;
    Reporter& reporter_;
    const std::string& what_;
    double from_, to_, rows_;
    double steps_ = 0;
};

// The settings of the connection while a file is brought up to date, and back to those of the
// program after. An index is sorted in runs of what the page cache holds: small runs sort within
// the processor's caches and merge fast, with helper threads, and the statistics are read as
// fast through a small cache; a full-text index is built faster in a larger one (a very large
// cache slows all of them down).
void SetCache(sqlite3* db, int kib) {
    Exec(db, ("PRAGMA cache_size=-" + std::to_string(kib)).c_str());
}
constexpr int kSortCacheKiB = 2048;
constexpr int kBuildCacheKiB = 16384;

// While the steps run, the file is read through memory mapped pages (every index reads its
// whole table) and the engine waits for no write to reach the disk: a step that a crash of the
// program cuts off is rolled back from the write-ahead log as before and the next start runs it
// again, and the backup taken first is on the disk whole. `SyncAgain` ends that before the last
// write, whose checkpoint puts the whole upgrade on the disk.
constexpr std::int64_t kUpgradeMapBytes = std::int64_t{1} << 40;  // the engine's own limit holds

class UpgradeSettings {
  public:
    explicit UpgradeSettings(sqlite3* db) : db_(db) {
        Stmt cache(db_, "PRAGMA cache_size");
        cache_ = cache.Step() ? sqlite3_column_int(cache.get(), 0) : -2000;
        Stmt synchronous(db_, "PRAGMA synchronous");
        synchronous_ = synchronous.Step() ? sqlite3_column_int(synchronous.get(), 0) : 2;
        Stmt map(db_, "PRAGMA mmap_size");
        map_ = map.Step() ? sqlite3_column_int64(map.get(), 0) : 0;
        Exec(db_, ("PRAGMA threads=4; PRAGMA synchronous=OFF; PRAGMA mmap_size=" +
                   std::to_string(kUpgradeMapBytes))
                      .c_str());
    }
    ~UpgradeSettings() {
        sqlite3_exec(db_,
                     ("PRAGMA threads=0; PRAGMA cache_size=" + std::to_string(cache_) +
                      "; PRAGMA synchronous=" + std::to_string(synchronous_) +
                      "; PRAGMA mmap_size=" + std::to_string(map_))
                         .c_str(),
                     nullptr, nullptr, nullptr);
    }
    void SyncAgain() { Exec(db_, ("PRAGMA synchronous=" + std::to_string(synchronous_)).c_str()); }
    UpgradeSettings(const UpgradeSettings&) = delete;
    UpgradeSettings& operator=(const UpgradeSettings&) = delete;

  private:
    sqlite3* db_;
    int cache_ = 0;
    int synchronous_ = 2;
    std::int64_t map_ = 0;
};

// The tables a statement's text writes rows into (INSERT/REPLACE INTO, UPDATE, DELETE FROM, DROP
// TABLE; a trigger it makes writes nothing yet), in lower case: the guess of which tables the
// steps change. The engine tells what they really wrote (WritesWatched).
std::vector<std::string> WriteTargets(std::string_view sql) {
    std::vector<std::string> out;
    const std::string text = AsciiLower(sql);
    if (StatementStartsWith(text, "create trigger")) return out;
    for (const std::string_view word : {"into ", "update ", "delete from ", "drop table "}) {
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + 1)) {
            if (at > 0 &&
                (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
                continue;
            std::string name = NameAfter(std::string_view(text).substr(at), word);
            if (name == "if") name = NameAfter(std::string_view(text).substr(at), " exists ");
            if (!name.empty()) out.push_back(name);
        }
    }
    return out;
}

// The tables the text of the steps after `version` writes rows into.
std::vector<std::string> StepsWrite(std::span<const SchemaStep> steps, int version) {
    std::vector<std::string> out;
    for (int v = version + 1; v <= LastVersion(steps); ++v)
        for (const std::string& sql : Statements(steps[static_cast<std::size_t>(v - 1)]))
            for (std::string& t : WriteTargets(sql)) out.push_back(std::move(t));
    return out;
}

// Tells the statistics counted ahead which tables the steps write rows into, as the engine
// prepares each statement (the statements of its triggers and of virtual tables with it). A
// table altered keeps its rows and the entries of its indexes (a column added, renamed or
// dropped; a renamed table or column gives other statistics rows, which are counted anew).
class WritesWatched {
  public:
    WritesWatched(sqlite3* db, StatisticsAhead& ahead) : db_(db), ahead_(ahead) {
        sqlite3_set_authorizer(db_, &WritesWatched::Check, this);
    }
    ~WritesWatched() { sqlite3_set_authorizer(db_, nullptr, nullptr); }
    WritesWatched(const WritesWatched&) = delete;
    WritesWatched& operator=(const WritesWatched&) = delete;

  private:
    static int Check(void* self, int action, const char* table, const char*, const char*,
                     const char*) {
        switch (action) {
            case SQLITE_INSERT:
            case SQLITE_UPDATE:
            case SQLITE_DELETE:
            case SQLITE_DROP_TABLE:
            case SQLITE_DROP_VTABLE:
                if (table) static_cast<WritesWatched*>(self)->ahead_.Wrote(table);
                break;
            default:
                break;
        }
        return SQLITE_OK;
    }
    sqlite3* db_;
    StatisticsAhead& ahead_;
};

// Runs step `version` (1-based) and stores its number, in one transaction, a statement at a
// time; a step that another copy of the program ran meanwhile is skipped (then false). `before`
// hears of each statement first and may run it in its own way (then says true).
bool RunStep(sqlite3* db, std::span<const SchemaStep> steps, int version,
             const std::function<bool(std::string_view sql)>& before = {}) {
    Exec(db, "BEGIN IMMEDIATE");
    bool ran = false;
    try {
        if (ReadVersion(db) < version) {
            ran = true;
            for (const std::string& sql : Statements(steps[static_cast<std::size_t>(version - 1)]))
                if (!before || !before(sql)) Exec(db, sql.c_str());
            Exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str());
        }
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return ran;
}

// Runs the missing steps without telling of them. A server runs the steps written for it, step
// for step.
void RunMissingSteps(const Database& db, std::span<const SchemaStep> steps, int from,
                     Reporter* reporter = nullptr) {
    Engine& engine = EngineOf(db);
    if (sqlite3* h = engine.SqliteHandle()) {
        for (int v = from + 1; v <= LastVersion(steps); ++v) RunStep(h, steps, v);
        return;
    }
    const std::span<const SchemaStep> own = PostgresSteps(steps);
    if (own.size() != steps.size())
        throw DbError(DbErrorCode::UnknownFormat,
                      "Şema adımlarının PostgreSQL karşılığı yok: " + db.Path().string());
    const int last = LastVersion(steps);
    for (int v = from + 1; v <= last; ++v) {
        if (reporter)
            reporter->Tell(
                db.Path().filename().string() + " bu sürüme getiriliyor (adım " +
                    std::to_string(v - from) + " / " + std::to_string(last - from) + ")...",
                kBackupShare + (1.0 - kBackupShare) * (v - from - 1) / (last - from), true);
        engine.RunSchemaStep(own[static_cast<std::size_t>(v - 1)], v);
    }
}

// The first missing step after `version` that fills a contains index, 0 when none does.
int StepFillingIndexes(std::span<const SchemaStep> steps, int version) {
    for (int v = version + 1; v <= LastVersion(steps); ++v)
        if (steps[static_cast<std::size_t>(v - 1)].find("('rebuild')") != std::string_view::npos)
            return v;
    return 0;
}

// The contains indexes of the first missing step that fills one, started on their own thread
// from the backup; nullptr when no step fills one or the file to build in cannot be made.
std::unique_ptr<ContainsIndexAhead> IndexesAhead(std::span<const SchemaStep> steps, int version,
                                                 const std::filesystem::path& backup) {
    const int step = StepFillingIndexes(steps, version);
    if (step == 0) return nullptr;
    std::vector<std::string> before;
    std::vector<std::string> writtenBefore;
    for (int v = version + 1; v < step; ++v)
        for (std::string& sql : Statements(steps[static_cast<std::size_t>(v - 1)])) {
            for (std::string& t : WriteTargets(sql)) writtenBefore.push_back(std::move(t));
            before.push_back(std::move(sql));
        }
    // Beside the backup, readable by owner and group alone as it is (it holds the names).
    const std::filesystem::path work = backup.string() + ".ara";
    try {
        if (!files::CreateGroupFile(work)) return nullptr;
    } catch (const files::FileError&) {
        return nullptr;
    }
    return std::make_unique<ContainsIndexAhead>(
        Statements(steps[static_cast<std::size_t>(step - 1)]), before, writtenBefore, backup, work);
}

// The missing steps, told to the progress by the weight of their statements, between the
// shares `from` and `to` of the whole. The step that fills the contains indexes built ahead
// copies them when `unchanged` says the file holds the rows of the backup still.
void RunMissingSteps(sqlite3* db, std::span<const SchemaStep> steps, int version,
                     const std::string& file, Reporter& reporter, double from, double to,
                     StatisticsAhead& ahead, ContainsIndexAhead* indexes,
                     const std::function<bool()>& unchanged) {
    const int last = LastVersion(steps);
    const int filling = indexes ? StepFillingIndexes(steps, version) : 0;
    std::vector<double> weights;
    double total = 0;
    for (int v = version + 1; v <= last; ++v) {
        double w = 0;
        for (const std::string& sql : Statements(steps[static_cast<std::size_t>(v - 1)]))
            w += Weight(db, sql);
        weights.push_back(w);
        total += w;
    }
    const WritesWatched watched(db, ahead);
    double done = 0;
    for (int v = version + 1; v <= last; ++v) {
        const std::string what = file + " bu sürüme getiriliyor (adım " +
                                 std::to_string(v - version) + " / " +
                                 std::to_string(last - version) + ")...";
        reporter.Tell(what, from + (to - from) * done / total, true);
        if (v == filling)
            indexes->Attach(db, [&] { reporter.Tell(what, from + (to - from) * done / total); });
        std::unique_ptr<StatementProgress> counting;
        const bool ran = RunStep(db, steps, v, [&](std::string_view sql) {
            counting.reset();
            const double w = Weight(db, sql);
            SetCache(db, MakesIndex(sql) ? kSortCacheKiB : kBuildCacheKiB);
            counting = std::make_unique<StatementProgress>(
                db, reporter, what, from + (to - from) * done / total,
                from + (to - from) * (done + w) / total, w);
            done += w;
            return v == filling && indexes->Run(db, sql, unchanged());
        });
        counting.reset();
        if (v == filling) indexes->Detach(db);
        if (!ran) ahead.Distrust();  // another copy of the program wrote it
    }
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
                            const std::filesystem::path& backupDir, UpgradeProgress* progress) {
    SchemaUpgrade result;
    result.from = result.to = SchemaVersion(db);
    const int last = LastVersion(steps);
    if (result.from > last) RefuseNewer(db, result.from, last);
    if (result.from == last) return result;
    Reporter reporter(progress);
    const std::string file = db.Path().filename().string();
    const std::string copying =
        file + (db.OnServer() ? " şemasının" : " dosyasının") + " yedeği alınıyor...";
    reporter.Tell(copying, 0, true);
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
    Engine& engine = EngineOf(db);
    // Whether another connection writes the file from the backup on (then nothing is read
    // from the backup).
    const auto fileVersion = [&]() -> std::int64_t {
        sqlite3* h = engine.SqliteHandle();
        if (!h) return 0;
        Stmt st(h, "PRAGMA data_version");
        return st.Step() ? sqlite3_column_int64(st.get(), 0) : -1;
    };
    const std::int64_t versionAtBackup = fileVersion();
    engine.Backup(result.backup, [&](double share) {
        reporter.Tell(copying, kBackupShare * share, share >= 1.0);
    });
    if (sqlite3* h = engine.SqliteHandle()) {
        UpgradeSettings settings(h);
        // The contains indexes built from the backup while the steps before them run.
        const std::unique_ptr<ContainsIndexAhead> indexes =
            IndexesAhead(steps, result.from, result.backup);
        // The statistics of the tables the steps leave as they are, read from the backup.
        StatisticsAhead ahead(h, result.backup, StepsWrite(steps, result.from));
        if (fileVersion() != versionAtBackup) ahead.Distrust();
        RunMissingSteps(h, steps, result.from, file, reporter, kBackupShare, 1.0 - kStatisticsShare,
                        ahead, indexes.get(), [&] { return fileVersion() == versionAtBackup; });
        // The statistics of every table and index, the new ones with them, as the rows stand.
        const std::string analyzing = file + " için sorgu istatistikleri hazırlanıyor...";
        reporter.Tell(analyzing, 1.0 - kStatisticsShare, true);
        SetCache(h, kSortCacheKiB);
        settings.SyncAgain();
        ahead.Finish([&](double share) {
            reporter.Tell(analyzing, 1.0 - kStatisticsShare * (1.0 - share));
        });
        // The log copied into the file, which is synced with it (also what the steps wrote).
        Exec(h, "PRAGMA wal_checkpoint(TRUNCATE)");
    } else {
        RunMissingSteps(db, steps, result.from, &reporter);
    }
    result.to = SchemaVersion(db);
    if (result.to > last) RefuseNewer(db, result.to, last);  // a newer copy was faster
    reporter.Tell(file + " bu sürüme getirildi.", 1.0, true);
    return result;
}

void ApplySchemaSteps(const Database& db, std::span<const SchemaStep> steps) {
    const int from = SchemaVersion(db);
    if (from > LastVersion(steps)) RefuseNewer(db, from, LastVersion(steps));
    RunMissingSteps(db, steps, from);
}

}  // namespace kavorin::db
