#include "platform/db/Schema.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Engine.h"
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
    db.RequireOpen();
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

    // What a long piece of work of the engine tells while it runs, from `from` towards `to` of
    // the whole: the engine says that it is at work, not how far, so the bar moves on by less
    // and less as the time goes (half the way in kHalfWay).
    std::function<void()> Working(std::string what, double from, double to) {
        if (!progress_) return {};
        const auto start = std::chrono::steady_clock::now();
        return [this, what = std::move(what), from, to, start] {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            Tell(what, from + (to - from) * (1.0 - std::exp2(-spent / kHalfWay)));
        };
    }

  private:
    static constexpr auto kReportEvery = std::chrono::milliseconds(100);
    static constexpr std::chrono::duration<double> kHalfWay{10.0};
    UpgradeProgress* progress_;
    std::chrono::steady_clock::time_point last_{};
};

// The share of the whole work the backup and the statistics take; the steps take the rest, each
// an equal part.
constexpr double kBackupShare = 0.12;
constexpr double kStatisticsShare = 0.15;

// The steps written for the engine of `db`, marked with whose SQL they are: the table itself
// (SQLite's) for a file, the server's own table, step for step, for a server.
struct OwnSteps {
    Dialect dialect;
    std::span<const SchemaStep> steps;
};
OwnSteps EngineSteps(const Database& db, std::span<const SchemaStep> steps) {
    if (EngineOf(db).Kind() == Dialect::Sqlite) return {Dialect::Sqlite, steps};
    const std::span<const SchemaStep> own = PostgresSteps(steps);
    if (own.size() != steps.size())
        throw DbError(DbErrorCode::UnknownFormat,
                      "Şema adımlarının PostgreSQL karşılığı yok: " + db.Path().string());
    return {Dialect::Postgres, own};
}

// Runs `work` again while it fails because another program holds the data (its own upgrade, its
// rebuild of the indexes), telling `waiting` meanwhile; up to kWaitAtMost in all.
template <typename Work>
auto AfterOthers(Reporter& reporter, const std::string& waiting, double done, Work&& work) {
    constexpr auto kWaitAtMost = std::chrono::minutes(30);
    const auto until = std::chrono::steady_clock::now() + kWaitAtMost;
    for (;;) {
        try {
            return work();
        } catch (const DbError& e) {
            if (!IsBusy(e.Number()) || std::chrono::steady_clock::now() > until) throw;
            reporter.Tell(waiting, done, true);
        }
    }
}

// Runs the missing steps after `from`, each its equal share between `first` and `last` of the
// whole.
void RunMissingSteps(const Database& db, std::span<const SchemaStep> steps, int from,
                     Reporter& reporter, double first, double last) {
    Engine& engine = EngineOf(db);
    const OwnSteps own = EngineSteps(db, steps);
    const std::string file = db.Path().filename().string();
    const int count = LastVersion(steps) - from;
    for (int v = from + 1; v <= LastVersion(steps); ++v) {
        const std::string what = file + " bu sürüme getiriliyor (adım " + std::to_string(v - from) +
                                 " / " + std::to_string(count) + ")...";
        const double start = first + (last - first) * (v - from - 1) / count;
        const double end = first + (last - first) * (v - from) / count;
        reporter.Tell(what, start, true);
        AfterOthers(reporter, file + " başka bir programda bu sürüme getiriliyor; bekleniyor...",
                    start, [&] {
                        engine.RunSchemaStep(
                            {own.dialect, own.steps[static_cast<std::size_t>(v - 1)]}, v,
                            reporter.Working(what, start, end));
                    });
    }
}

// The text indexes in Turkish order rebuilt when the data records another version of ICU's rules
// than the program runs with, before anything reads through them, between the shares `from` and
// `to` of the whole. Nothing when they are current (then false); when another program rebuilds
// them now, its end is waited for.
bool KeepCollation(const Database& db, Reporter& reporter, double from, double to) {
    Engine& engine = EngineOf(db);
    if (engine.CollationCurrent()) return false;
    const std::string file = db.Path().filename().string();
    const std::string what = file + (db.OnServer() ? " şemasının" : " dosyasının") +
                             " dizinleri yeni Türkçe sıralama kurallarıyla yeniden kuruluyor...";
    reporter.Tell(what, from, true);
    AfterOthers(reporter, file + " dizinleri başka bir programda yeniden kuruluyor; bekleniyor...",
                from, [&] { return engine.RebuildCollation(reporter.Working(what, from, to)); });
    return true;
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
    Reporter reporter(progress);
    const std::string file = db.Path().filename().string();
    if (result.from == last) {
        if (KeepCollation(db, reporter, 0, 1))
            reporter.Tell(file + " dizinleri yeniden kuruldu.", 1.0, true);
        return result;
    }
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
    // Every piece of the work waits for another program that does it now (AfterOthers), and
    // finds done what that program did.
    const std::string waiting = file + " başka bir programda bu sürüme getiriliyor; bekleniyor...";
    const bool copied = AfterOthers(reporter, waiting, 0, [&] {
        return engine.Backup(result.backup, result.from, [&](double share) {
            reporter.Tell(copying, kBackupShare * share, share >= 1.0);
        });
    });
    if (!copied) {
        // Another program stepped the file meanwhile, after its own copy: none is made here.
        std::error_code ec;
        std::filesystem::remove(result.backup, ec);
        result.backup.clear();
    }
    // The steps read through the text indexes: those of another order are rebuilt first.
    KeepCollation(db, reporter, kBackupShare, kBackupShare);
    RunMissingSteps(db, steps, result.from, reporter, kBackupShare, 1.0 - kStatisticsShare);
    const std::string analyzing = file + " için sorgu istatistikleri hazırlanıyor...";
    reporter.Tell(analyzing, 1.0 - kStatisticsShare, true);
    AfterOthers(reporter, waiting, 1.0 - kStatisticsShare, [&] {
        engine.RefreshStatistics(reporter.Working(analyzing, 1.0 - kStatisticsShare, 1.0));
    });
    result.to = SchemaVersion(db);
    if (result.to > last) RefuseNewer(db, result.to, last);  // a newer copy was faster
    reporter.Tell(file + " bu sürüme getirildi.", 1.0, true);
    return result;
}

void ApplySchemaSteps(const Database& db, std::span<const SchemaStep> steps) {
    const int from = SchemaVersion(db);
    if (from > LastVersion(steps)) RefuseNewer(db, from, LastVersion(steps));
    Reporter quiet(nullptr);
    RunMissingSteps(db, steps, from, quiet, 0, 1);
}

}  // namespace kavorin::db
