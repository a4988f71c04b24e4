// Schema versions of the data files: older files brought up step by step after a backup, newer
// ones refused, new files made at the current version.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "DbTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/SqliteEngine.h"
#include "support/RunEngineSql.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

namespace fs = std::filesystem;

fs::path SourceDir() {
    const char* src = std::getenv("KAVORIN_SOURCE_DIR");
    return src ? src : KAVORIN_SOURCE_DIR_FALLBACK;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

long Scalar(const Database& db, const std::string& jet) {
    auto rs = db.OpenRecordset(jet);
    return rs.Eof() ? -1 : static_cast<long>(rs.Integer(0));
}

// A setting of the connection, as the engine reports it.
long long Pragma(const Database& db, const std::string& name) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(db), ("PRAGMA " + name).c_str(), -1, &st,
                       nullptr);
    const long long value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return value;
}

bool HasIndex(const Database& db, const std::string& name) {
    return Scalar(db, "SELECT Count(*) FROM sqlite_schema WHERE type = 'index' AND name = '" +
                          name + "'") == 1;
}

class SchemaSteps : public test::TempDb {
  protected:
    // The connection works on as the program set it up, whether the upgrade ended or failed:
    // each commit synced, the file read and sorted as on a connection just opened.
    void ExpectProgramSettings() const {
        EXPECT_EQ(Pragma(db, "synchronous"), 2);
        const Database fresh = Database::Create(dir_ / "fresh.db");
        for (const char* name : {"synchronous", "mmap_size", "threads", "cache_size"})
            EXPECT_EQ(Pragma(db, name), Pragma(fresh, name)) << name;
    }
    fs::path Backups() const { return dir_ / "Yedekler"; }
    std::vector<fs::path> BackupFiles() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Backups(), ec)) out.push_back(e.path());
        return out;
    }
};

TEST_F(SchemaSteps, AnOldMainFileIsBackedUpThenBroughtUpWithItsRowsUnchanged) {
    kavorin::testing::RunEngineSql(db, ReadFile(SourceDir() / "data/schema/prodata.sql"));
    kavorin::testing::RunEngineSql(
        db,
        "INSERT INTO Kayit (adsoy, Durumu, Geltar) VALUES ('IŞIK', 'TAMAMLANDI', '2024-01-02'),"
        " ('Öz', 'TEKNİK SERVİSTE', '2024-01-03');");
    ASSERT_EQ(SchemaVersion(db), 0);
    const auto steps = MainFileSteps();

    const SchemaUpgrade up = UpgradeSchema(db, steps, Backups());

    EXPECT_EQ(up.from, 0);
    EXPECT_EQ(up.to, LastVersion(steps));
    EXPECT_EQ(SchemaVersion(db), LastVersion(steps));
    ExpectProgramSettings();
    EXPECT_TRUE(HasIndex(db, "Kayit_acik_Geltar_Durumu"));
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM Kayit WHERE Durumu <> 'TAMAMLANDI'"), 1);
    // The contains index holds the rows that were there before it.
    EXPECT_EQ(Scalar(db, "SELECT Kayitno FROM Kayit WHERE adsoy LIKE '*ışı*'"), 1);
    // The copy: the file as it was, named after it and its version, in the backups folder.
    ASSERT_EQ(BackupFiles(), std::vector<fs::path>{up.backup});
    EXPECT_TRUE(up.backup.filename().string().starts_with("test_s0_"));
    EXPECT_EQ(up.backup.extension(), ".db");
    {
        const Database copy(up.backup);
        EXPECT_EQ(SchemaVersion(copy), 0);
        EXPECT_EQ(Scalar(copy, "SELECT Count(*) FROM Kayit"), 2);
        EXPECT_FALSE(HasIndex(copy, "Kayit_acik_Geltar_Durumu"));
    }

    // Up to date: nothing runs and no copy is made.
    const SchemaUpgrade again = UpgradeSchema(db, steps, Backups());
    EXPECT_EQ(again.from, again.to);
    EXPECT_TRUE(again.backup.empty());
    EXPECT_EQ(BackupFiles().size(), 1u);
}

// The work on an old file is told from its start to its end; the statistics the engine plans
// by cover every index afterwards, the new ones too.
TEST_F(SchemaSteps, TellsItsProgressAndLeavesStatisticsOfEveryIndex) {
    kavorin::testing::RunEngineSql(db, ReadFile(SourceDir() / "data/schema/prodata.sql"));
    kavorin::testing::RunEngineSql(
        db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO Kayit (adsoy, Durumu, Geltar, gseveservis) SELECT 'AD ' || (i % 50), CASE "
        "WHEN i % 20 = 0 THEN 'TEKNİK SERVİSTE' ELSE 'TAMAMLANDI' END, date('2024-01-01', '+' || "
        "(i % 300) || ' days'), i % 40 = 0 FROM n;");
    struct Told : UpgradeProgress {
        std::vector<std::pair<std::string, double>> reports;
        void Report(std::string_view what, double done) override {
            reports.emplace_back(std::string(what), done);
        }
    } told;
    UpgradeSchema(db, MainFileSteps(), Backups(), &told);

    ASSERT_GE(told.reports.size(), 3u);
    EXPECT_EQ(told.reports.front(),
              (std::pair<std::string, double>{"test.db dosyasının yedeği alınıyor...", 0.0}));
    EXPECT_EQ(told.reports.back(),
              (std::pair<std::string, double>{"test.db bu sürüme getirildi.", 1.0}));
    bool stepTold = false;
    for (std::size_t i = 1; i < told.reports.size(); ++i) {
        EXPECT_GE(told.reports[i].second, told.reports[i - 1].second) << told.reports[i].first;
        stepTold = stepTold || told.reports[i].first ==
                                   "test.db bu sürüme getiriliyor (adım 1 / " +
                                       std::to_string(LastVersion(MainFileSteps())) + ")...";
    }
    EXPECT_TRUE(stepTold);
    EXPECT_EQ(Scalar(db,
                     "SELECT Count(*) FROM sqlite_schema AS s WHERE type = 'index' AND "
                     "tbl_name = 'Kayit' AND NOT EXISTS (SELECT 1 FROM sqlite_stat1 AS t "
                     "WHERE t.idx = s.name)"),
              0);
    EXPECT_EQ(Scalar(db,
                     "SELECT Count(*) FROM sqlite_stat1 WHERE stat LIKE '2000 *' AND idx = "
                     "'Kayit_Durumu_Geltar'"),
              1);

    // Nothing to do: nothing is told.
    told.reports.clear();
    UpgradeSchema(db, MainFileSteps(), Backups(), &told);
    EXPECT_TRUE(told.reports.empty());
}

// An old main file with names in an order of their own (the name indexes read them out of the
// order of their keys), some missing, in Turkish letters of either case.
void FillOldMainFile(const Database& db) {
    kavorin::testing::RunEngineSql(db, ReadFile(SourceDir() / "data/schema/prodata.sql"));
    kavorin::testing::RunEngineSql(
        db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO Kayit (adsoy, Durumu, Geltar) SELECT CASE WHEN i % 97 = 0 THEN NULL ELSE "
        "CASE i % 4 WHEN 0 THEN 'IŞIK ' WHEN 1 THEN 'ışık ' WHEN 2 THEN 'Öztürk ' ELSE 'şahin ' "
        "END || ((i * 7919) % 1009) END, 'TAMAMLANDI', '2024-01-02' FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO Parca (parcakodu, parcaadi) SELECT 'P' || i, 'Çark ' || ((i * 31) % 101) "
        "FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO musteri (mstrkod, mstrunvan) SELECT 'S', 'Bayi ' || ((i * 37) % 211) "
        "FROM n;");
}

bool IndexesCheckOut(const Database& db) {
    for (const char* index : {"ara_Kayit_adsoy", "ara_Parca_parcaadi", "ara_musteri_mstrunvan"})
        if (sqlite3_exec(kavorin::db::SqliteHandleOf(db),
                         ("INSERT INTO " + std::string(index) + " (" + index +
                          ") VALUES ('integrity-check')")
                             .c_str(),
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    return true;
}

// The contains indexes of an upgraded file hold every record it had, as a search of the plain
// text finds them, and take the records saved after.
TEST_F(SchemaSteps, TheContainsIndexesOfAnUpgradedFileHoldItsRecordsAndTakeNewOnes) {
    FillOldMainFile(db);
    struct Search {
        const char* table;
        const char* column;
        const char* term;
    };
    const Search searches[] = {{"Kayit", "adsoy", "şık 5"},
                               {"Kayit", "adsoy", "ÖZTÜRK 10"},
                               {"Parca", "parcaadi", "ark 7"},
                               {"musteri", "mstrunvan", "bayi 1"}};
    // Counted before the indexes exist: every row read and compared.
    std::vector<long> before;
    for (const Search& s : searches)
        before.push_back(Scalar(db, std::string("SELECT Count(*) FROM ") + s.table + " WHERE " +
                                        s.column + " LIKE '*" + s.term + "*'"));

    UpgradeSchema(db, MainFileSteps(), Backups());

    EXPECT_TRUE(IndexesCheckOut(db));
    for (std::size_t i = 0; i < std::size(searches); ++i) {
        const Search& s = searches[i];
        EXPECT_GT(before[i], 0) << s.term;
        EXPECT_EQ(Scalar(db, std::string("SELECT Count(*) FROM ") + s.table + " WHERE " + s.column +
                                 " LIKE '*" + s.term + "*'"),
                  before[i])
            << s.term;
    }
    kavorin::testing::RunEngineSql(
        db, "INSERT INTO Kayit (adsoy, Durumu) VALUES ('Işıl Yeni', 'TAMAMLANDI')");
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM Kayit WHERE adsoy LIKE '*ışıl*'"), 1);
    EXPECT_TRUE(IndexesCheckOut(db));
}

// A record another connection saves after the backup is in the contains index too: the step
// then fills it from the file, as the plain step does.
TEST_F(SchemaSteps, ContainsIndexesHoldARecordSavedAfterTheBackup) {
    FillOldMainFile(db);
    struct Told : UpgradeProgress {
        fs::path file;
        bool saved = false;
        void Report(std::string_view what, double) override {
            if (saved || what.find("adım 1 /") == std::string_view::npos) return;
            saved = true;
            const Database other(file);
            kavorin::testing::RunEngineSql(
                other, "INSERT INTO Kayit (adsoy, Durumu) VALUES ('Zeyrek Sonradan', 'YENİ')");
        }
    } told;
    told.file = db.Path();

    UpgradeSchema(db, MainFileSteps(), Backups(), &told);

    ASSERT_TRUE(told.saved);
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM Kayit WHERE adsoy LIKE '*zeyrek*'"), 1);
    EXPECT_TRUE(IndexesCheckOut(db));
}

// A data file whose printing settings were never set up gets the defaults of their settings
// screens; a family the workshop has set up keeps every value, an emptied place included.
TEST_F(SchemaSteps, PrintingSettingsNeverSetUpGetTheirDefaults) {
    kavorin::testing::RunEngineSql(db, ReadFile(SourceDir() / "data/schema/prodata.sql"));
    kavorin::testing::RunEngineSql(
        db,
        "INSERT INTO tblgeneltan (genkod, gentan) VALUES ('SBE_5', '9'), ('SBE_21', ''),"
        " ('126', ''), ('127', NULL), ('PBE_3', '  '), ('2', 'AHMET'), ('ASF2_YAN_1', '500'),"
        " ('ASF3_GEN_11', '');");
    UpgradeSchema(db, MainFileSteps(), Backups());
    const auto value = [&](const std::string& key) {
        auto rs = db.OpenRecordset("SELECT gentan FROM tblgeneltan WHERE genkod='" + key + "';");
        return rs.Eof() ? std::string("<none>") : rs.Text("gentan");
    };
    const auto count = [&](const std::string& prefix) {
        return Scalar(db, "SELECT Count(*) FROM tblgeneltan WHERE genkod LIKE '" + prefix + "*'");
    };
    struct Case {
        const char* key;
        const char* value;
    };
    for (const Case& c :
         {Case{"126", "1"}, Case{"127", "1"}, Case{"128", "10"}, Case{"101", ""}, Case{"135", "35"},
          Case{"SBE_5", "9"}, Case{"SBE_21", ""}, Case{"SBE_3", "<none>"}, Case{"PBE_3", "5"},
          Case{"PBE_21", "3"}, Case{"PBE_20", "1"}, Case{"FAT_GEN_14", "20"},
          Case{"FAT_YAN_10", "0"}, Case{"2", "AHMET"}, Case{"ASF1_GEN_11", "8"},
          Case{"ASF1_GEN_12", "40"}, Case{"ASF1_GEN_1", "0"}, Case{"ASF1_GEN_15", ""},
          Case{"ASF3_GEN_11", "8"}, Case{"ASF3_UST_18", "0"}, Case{"ASF2_YAN_1", "500"},
          Case{"ASF2_GEN_11", "<none>"}})
        EXPECT_EQ(value(c.key), c.value) << c.key;
    EXPECT_EQ(count("1##"), 40);  // the service form's "101" to "140"
    EXPECT_EQ(count("PBE_"), 60);
    EXPECT_EQ(count("FAT_"), 75);
    EXPECT_EQ(count("SBE_"), 2);  // the workshop's own rows only
    EXPECT_EQ(count("ASF1_"), 75);
    EXPECT_EQ(count("ASF2_"), 1);
}

TEST_F(SchemaSteps, DataFilesTheirLogsAndBackupsAreReadableByOwnerAndGroupOnly) {
    const auto mode = [](const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    const mode_t old = ::umask(022);
    const fs::path file = dir_ / "yeni.db";
    {
        const Database made = Database::Create(file);
        kavorin::testing::RunEngineSql(made, ReadFile(SourceDir() / "data/schema/prodata.sql"));
        const SchemaUpgrade up = UpgradeSchema(made, MainFileSteps(), Backups());
        for (const fs::path& p :
             {file, fs::path(file.string() + "-wal"), fs::path(file.string() + "-shm"), up.backup})
            EXPECT_EQ(mode(p), 0660u) << p;
        EXPECT_EQ(mode(Backups()), 0770u);
    }
    ::umask(old);
}

TEST_F(SchemaSteps, AFileOfANewerProgramIsRefusedAndLeftAlone) {
    kavorin::testing::RunEngineSql(db, "CREATE TABLE t (x); PRAGMA user_version = 7;");
    const std::array<SchemaStep, 2> steps = {"CREATE TABLE a (x);", "CREATE TABLE b (x);"};
    try {
        UpgradeSchema(db, steps, Backups());
        FAIL() << "a newer file was accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::UnknownFormat));
        EXPECT_EQ(e.Description(),
                  "test.db dosyası bu programdan daha yeni bir sürümle kullanılmış (dosyanın "
                  "şema sürümü 7, bu programınki 2). Dosyaya dokunulmadı; programın yeni "
                  "sürümünü kurun.");
    }
    EXPECT_THROW(ApplySchemaSteps(db, steps), DbError);
    EXPECT_EQ(SchemaVersion(db), 7);
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM sqlite_schema WHERE name IN ('a', 'b')"), 0);
    EXPECT_TRUE(BackupFiles().empty());
}

TEST_F(SchemaSteps, AFailingStepLeavesTheFileAtTheVersionBeforeIt) {
    const std::array<SchemaStep, 3> steps = {"CREATE TABLE a (x);",
                                             "CREATE TABLE b (x); INSERT INTO nowhere VALUES (1);",
                                             "CREATE TABLE c (x);"};
    EXPECT_THROW(UpgradeSchema(db, steps, Backups()), DbError);
    EXPECT_EQ(SchemaVersion(db), 1);
    ExpectProgramSettings();
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM sqlite_schema WHERE name IN ('a', 'b', 'c')"), 1);
    EXPECT_EQ(BackupFiles().size(), 1u);
}

// A first start cut off in the middle of a step (the program killed, the power gone) leaves the
// file at the version before that step with its rows as they were, and the next start goes on
// from there.
TEST_F(SchemaSteps, AFirstStartCutOffInAStepLeavesTheFileAtTheVersionBeforeIt) {
    kavorin::testing::RunEngineSql(
        db, "CREATE TABLE kayit (x INTEGER); INSERT INTO kayit VALUES (1), (2);");
    const std::array<SchemaStep, 3> steps = {
        "CREATE TABLE a (x INTEGER);",
        "INSERT INTO a WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)"
        " SELECT i FROM n LIMIT 50000000; DELETE FROM kayit;",
        "CREATE TABLE c (x INTEGER);"};
    const fs::path file = db.Path();
    db.Close();
    int inside[2];
    ASSERT_EQ(::pipe(inside), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The program: tells the test once it is well inside step 2, then waits to be killed.
        struct Cut : UpgradeProgress {
            int fd = -1;
            int told = 0;
            void Report(std::string_view what, double) override {
                if (what.find("(adım 2 /") == std::string_view::npos || ++told < 2) return;
                const char c = 1;
                if (::write(fd, &c, 1) == 1) ::pause();
            }
        } cut;
        cut.fd = inside[1];
        try {
            const Database program(file);
            UpgradeSchema(program, steps, Backups(), &cut);
        } catch (...) {
        }
        ::_exit(0);
    }
    ::close(inside[1]);
    char c = 0;
    const bool cutInside = ::read(inside[0], &c, 1) == 1;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(inside[0]);
    ASSERT_TRUE(cutInside);

    db = Database(file);
    EXPECT_EQ(SchemaVersion(db), 1);
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM a"), 0);
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM kayit"), 2);
    auto check = db.OpenRecordset("PRAGMA integrity_check");
    EXPECT_EQ(check.Text(0), "ok");
    ASSERT_EQ(BackupFiles().size(), 1u);

    const std::array<SchemaStep, 3> next = {steps[0], "DELETE FROM kayit WHERE x = 1;", steps[2]};
    const SchemaUpgrade up = UpgradeSchema(db, next, Backups());
    EXPECT_EQ(up.from, 1);
    EXPECT_EQ(SchemaVersion(db), 3);
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM kayit"), 1);
}

// Reverse byte order: TRNOCASE as other rules would order.
int ReverseOrder(void*, int na, const void* a, int nb, const void* b) {
    const int c = std::memcmp(a, b, static_cast<std::size_t>(std::min(na, nb)));
    return c != 0 ? -c : nb - na;
}

// A file whose text index was built by other rules than the program's (as a file under an
// earlier ICU, before an upgrade of the system, was), recording version `recorded` of them.
void MakeFileOfOtherRules(const fs::path& file, const std::string& recorded) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    sqlite3_create_collation(raw, "TRNOCASE", SQLITE_UTF8, nullptr, ReverseOrder);
    const std::string sql =
        "CREATE TABLE k (no INTEGER PRIMARY KEY, ad TEXT COLLATE TRNOCASE);"
        "CREATE INDEX k_ad ON k (ad);"
        "INSERT INTO k (ad) VALUES ('ALİ'), ('ayşe'), ('Can'), ('ÇETİN'), ('ışık'), ('İNCE'),"
        " ('OĞUZ'), ('Öz'), ('veli'), ('ZEKİ');"
        "CREATE TABLE kv_siralama (harmanlama TEXT PRIMARY KEY, surum TEXT NOT NULL);"
        "INSERT INTO kv_siralama VALUES ('TRNOCASE', '" +
        recorded + "'); PRAGMA user_version = 1;";
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(raw);
    sqlite3_close(raw);
}

// The names from "ışık" up to "veli", read through the index.
std::string NamesInRange(const Database& db) {
    std::string names;
    for (auto rs =
             db.OpenRecordset("SELECT ad FROM k WHERE ad >= 'IŞIK' AND ad < 'VELİ' ORDER BY ad");
         !rs.Eof(); rs.MoveNext())
        names += (names.empty() ? "" : " ") + rs.Text(0);
    return names;
}

std::string Recorded(const Database& db) {
    auto rs = db.OpenRecordset("SELECT surum FROM kv_siralama WHERE harmanlama = 'TRNOCASE'");
    return rs.Eof() ? "" : rs.Text(0);
}

std::string Running(const Database& db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(db), "SELECT TRNOCASE_VERSION()", -1, &st,
                       nullptr);
    const std::string version = sqlite3_step(st) == SQLITE_ROW
                                    ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                    : "";
    sqlite3_finalize(st);
    return version;
}

struct Told : UpgradeProgress {
    std::vector<std::pair<std::string, double>> reports;
    void Report(std::string_view what, double done) override {
        reports.emplace_back(std::string(what), done);
    }
};

// Text indexes ordered by other rules than the program's (another version of ICU after an
// upgrade of the system) miss rows in a search of a range; the start rebuilds them before
// anything reads through them, telling it, and records the running version. Under the version
// recorded nothing is rebuilt.
TEST_F(SchemaSteps, TextIndexesOfAnotherCollatorVersionAreRebuiltBeforeAnythingReadsThem) {
    db.Close();
    MakeFileOfOtherRules(dir_ / "test.db", "1.0.0.0");
    db = Database(dir_ / "test.db");
    // The index does not hold the order the program compares by.
    ASSERT_NE(NamesInRange(db), "ışık İNCE OĞUZ Öz");
    const std::array<SchemaStep, 1> steps = {"CREATE TABLE a (x);"};
    Told told;

    const SchemaUpgrade up = UpgradeSchema(db, steps, Backups(), &told);

    EXPECT_EQ(up.to, 1);
    EXPECT_TRUE(up.backup.empty());
    EXPECT_TRUE(BackupFiles().empty());
    ASSERT_GE(told.reports.size(), 2u);
    EXPECT_EQ(told.reports.front(),
              (std::pair<std::string, double>{
                  "test.db dosyasının dizinleri yeni Türkçe sıralama kurallarıyla yeniden "
                  "kuruluyor...",
                  0.0}));
    EXPECT_EQ(told.reports.back(),
              (std::pair<std::string, double>{"test.db dizinleri yeniden kuruldu.", 1.0}));
    EXPECT_EQ(NamesInRange(db), "ışık İNCE OĞUZ Öz");
    auto check = db.OpenRecordset("PRAGMA integrity_check");
    EXPECT_EQ(check.Text(0), "ok");
    EXPECT_EQ(Recorded(db), Running(db));
    EXPECT_FALSE(Running(db).empty());

    told.reports.clear();
    UpgradeSchema(db, steps, Backups(), &told);
    EXPECT_TRUE(told.reports.empty());
}

// Another copy of the program that rebuilds the indexes now holds the file: this one waits,
// telling so, and finds them rebuilt (and rebuilds nothing itself).
TEST_F(SchemaSteps, AnotherProgramRebuildingTheIndexesIsWaitedFor) {
    db.Close();
    MakeFileOfOtherRules(dir_ / "test.db", "1.0.0.0");
    db = Database(dir_ / "test.db");
    kavorin::testing::SetBusyWait(db, 20);
    const Database other(dir_ / "test.db");
    kavorin::testing::RunEngineSql(
        other, "BEGIN IMMEDIATE; UPDATE kv_siralama SET surum = TRNOCASE_VERSION();");
    std::thread done([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kavorin::testing::RunEngineSql(other, "COMMIT");
    });
    const std::array<SchemaStep, 1> steps = {"CREATE TABLE a (x);"};
    Told told;

    UpgradeSchema(db, steps, Backups(), &told);
    done.join();

    const auto said = [&](const std::string& text) {
        return std::count_if(told.reports.begin(), told.reports.end(),
                             [&](const auto& r) { return r.first == text; });
    };
    EXPECT_GE(said("test.db dizinleri başka bir programda yeniden kuruluyor; bekleniyor..."), 1);
    EXPECT_EQ(told.reports.back().first, "test.db dizinleri yeniden kuruldu.");
    EXPECT_EQ(Recorded(db), Running(db));
    // The other program only said so: the index was left as it was.
    EXPECT_NE(NamesInRange(db), "ışık İNCE OĞUZ Öz");
}

TEST(SchemaOfNewFiles, TheSetUpMakesBothFilesAtTheCurrentVersion) {
    const char* build = std::getenv("KAVORIN_BUILD_DIR");
    if (!build) GTEST_SKIP() << "KAVORIN_BUILD_DIR is not set";
    const fs::path dir =
        fs::temp_directory_path() / ("kv_makedb_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    struct Case {
        const char* schema;
        const char* file;
        std::span<const SchemaStep> steps;
    };
    for (const Case& c : {Case{"prodata.sql", "PRODATA.mdb", MainFileSteps()},
                          Case{"smsdata.sql", "SMSDATA.MDB", SmsFileSteps()}}) {
        const std::string cmd = "\"" + (fs::path(build) / "kavorin_makedb").string() + "\" \"" +
                                (SourceDir() / "data/schema" / c.schema).string() + "\" \"" +
                                (dir / c.file).string() + "\"";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        const Database made(dir / c.file);
        EXPECT_EQ(SchemaVersion(made), LastVersion(c.steps)) << c.file;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kavorin::db
