// Schema versions of the data files: older files brought up step by step after a backup, newer
// ones refused, new files made at the current version.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "DbTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"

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
    sqlite3_prepare_v2(db.Handle(), ("PRAGMA " + name).c_str(), -1, &st, nullptr);
    const long long value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return value;
}

// The connection works on as the program set it up, whether the upgrade ended or failed: each
// commit synced, the file read as before.
void ExpectProgramSettings(const Database& db) {
    EXPECT_EQ(Pragma(db, "synchronous"), 2);
    EXPECT_EQ(Pragma(db, "mmap_size"), 0);
    EXPECT_EQ(Pragma(db, "threads"), 0);
}

bool HasIndex(const Database& db, const std::string& name) {
    return Scalar(db, "SELECT Count(*) FROM sqlite_schema WHERE type = 'index' AND name = '" +
                          name + "'") == 1;
}

bool HasTable(const Database& db, const std::string& name) {
    return Scalar(db, "SELECT Count(*) FROM sqlite_schema WHERE type = 'table' AND name = '" +
                          name + "'") == 1;
}

class SchemaSteps : public test::TempDb {
  protected:
    fs::path Backups() const { return dir_ / "Yedekler"; }
    std::vector<fs::path> BackupFiles() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Backups(), ec)) out.push_back(e.path());
        return out;
    }
};

TEST_F(SchemaSteps, AnOldMainFileIsBackedUpThenBroughtUpWithItsRowsUnchanged) {
    db.ExecuteScript(ReadFile(SourceDir() / "data/schema/prodata.sql"));
    db.ExecuteScript(
        "INSERT INTO Kayit (adsoy, Durumu, Geltar) VALUES ('IŞIK', 'TAMAMLANDI', '2024-01-02'),"
        " ('Öz', 'TEKNİK SERVİSTE', '2024-01-03');");
    ASSERT_EQ(SchemaVersion(db), 0);
    const auto steps = MainFileSteps();

    const SchemaUpgrade up = UpgradeSchema(db, steps, Backups());

    EXPECT_EQ(up.from, 0);
    EXPECT_EQ(up.to, LastVersion(steps));
    EXPECT_EQ(SchemaVersion(db), LastVersion(steps));
    ExpectProgramSettings(db);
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
    db.ExecuteScript(ReadFile(SourceDir() / "data/schema/prodata.sql"));
    db.ExecuteScript(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO Kayit (adsoy, Durumu, Geltar) SELECT 'AD ' || (i % 50), CASE WHEN i % 20 = 0 "
        "THEN 'TEKNİK SERVİSTE' ELSE 'TAMAMLANDI' END, date('2024-01-01', '+' || (i % 300) || "
        "' days') FROM n;");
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
                     "'Kayit_Durumu'"),
              1);

    // Nothing to do: nothing is told.
    told.reports.clear();
    UpgradeSchema(db, MainFileSteps(), Backups(), &told);
    EXPECT_TRUE(told.reports.empty());
}

// The statistics of the tables the steps leave alone are read from the backup while the steps
// run; a table a step writes (through a trigger, a full-text index or in its own text) and an
// index a step makes are read from the file: the rows are those ANALYZE writes afterwards.
TEST_F(SchemaSteps, StatisticsReadAheadAreThoseOfTheFileAfterTheSteps) {
    db.ExecuteScript(
        "CREATE TABLE a (x TEXT COLLATE TRNOCASE, y INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO a SELECT CASE i % 3 WHEN 0 THEN 'IŞIK ' WHEN 1 THEN 'ışık ' ELSE 'Öz ' END"
        " || (i % 70), i % 900 FROM n;"
        "CREATE INDEX a_x ON a (x);"
        "CREATE TABLE b (x TEXT, y INTEGER); INSERT INTO b SELECT x, y FROM a WHERE y < 100;"
        "CREATE INDEX b_x ON b (x);"
        "CREATE TABLE c (x TEXT); INSERT INTO c SELECT y % 50 FROM a; CREATE INDEX c_x ON c (x);"
        "CREATE TABLE kayit (x TEXT);"
        "CREATE TRIGGER kayit_b AFTER INSERT ON kayit BEGIN"
        " INSERT INTO b VALUES (new.x, 1), (new.x, 2); END;");
    const std::array<SchemaStep, 4> steps = {
        "CREATE INDEX a_y ON a (y);",
        // Writes b through the trigger: the text names only the table it inserts into.
        "INSERT INTO kayit SELECT x FROM a WHERE y < 400;",
        "UPDATE c SET x = x || 'z' WHERE rowid % 3 = 0;"
        "ALTER TABLE a ADD COLUMN z INTEGER NOT NULL DEFAULT 0;",
        "CREATE VIRTUAL TABLE ara USING fts5(metin, tokenize='trigram');"
        "INSERT INTO ara SELECT x FROM a;"};

    UpgradeSchema(db, steps, Backups());

    const std::vector<std::string> counted = test::StatRows(db.Handle());
    ASSERT_EQ(sqlite3_exec(db.Handle(), "ANALYZE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(counted, test::StatRows(db.Handle()));
    EXPECT_GE(counted.size(), 9u);
}

// Every row of a table, each column as text (a blob in hex), in the order of its key.
std::vector<std::string> TableRows(sqlite3* db, const std::string& table) {
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " ORDER BY 1, 2").c_str(), -1, &st,
                                 nullptr),
              SQLITE_OK)
        << table;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_BLOB) {
                const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(st, c));
                for (int i = 0; i < sqlite3_column_bytes(st, c); ++i) {
                    static constexpr char kHex[] = "0123456789ABCDEF";
                    row += kHex[b[i] >> 4];
                    row += kHex[b[i] & 15];
                }
            } else if (const unsigned char* t = sqlite3_column_text(st, c)) {
                row += reinterpret_cast<const char*>(t);
            }
            row += '|';
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

// An old main file with names in an order of their own (the name indexes read them out of the
// order of their keys), some missing, in Turkish letters of either case.
void FillOldMainFile(const Database& db) {
    db.ExecuteScript(ReadFile(SourceDir() / "data/schema/prodata.sql"));
    db.ExecuteScript(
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

// The tables that hold the contains indexes of the main file.
std::vector<std::string> ContainsIndexTables(const Database& db) {
    std::vector<std::string> out;
    for (const char* index : {"ara_Kayit_adsoy", "ara_Parca_parcaadi", "ara_musteri_mstrunvan"})
        for (const char* shadow : {"_data", "_idx", "_docsize", "_config"}) {
            out.push_back(std::string(index) + shadow);
            EXPECT_TRUE(HasTable(db, out.back())) << out.back();
        }
    return out;
}

bool IndexesCheckOut(const Database& db) {
    for (const char* index : {"ara_Kayit_adsoy", "ara_Parca_parcaadi", "ara_musteri_mstrunvan"})
        if (sqlite3_exec(db.Handle(),
                         ("INSERT INTO " + std::string(index) + " (" + index +
                          ") VALUES ('integrity-check')")
                             .c_str(),
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    return true;
}

// The upgrade builds the contains indexes apart while the steps before them run and copies
// them in: the file holds the very rows the plain step writes, and takes new rows as before.
TEST_F(SchemaSteps, ContainsIndexesBuiltAheadHoldTheRowsOfThePlainStep) {
    FillOldMainFile(db);
    const fs::path plainFile = dir_ / "plain.db";
    ASSERT_EQ(sqlite3_exec(db.Handle(), ("VACUUM INTO '" + plainFile.string() + "'").c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Whether the upgrade copied an index built apart (else it only shows the plain step).
    bool copied = false;
    sqlite3_trace_v2(
        db.Handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* seen, void* st, void*) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(st));
            if (sql && std::string_view(sql).find("kv_ara_yapim.\"ara_Kayit_adsoy_data\"") !=
                           std::string_view::npos)
                *static_cast<bool*>(seen) = true;
            return 0;
        },
        &copied);

    UpgradeSchema(db, MainFileSteps(), Backups());
    sqlite3_trace_v2(db.Handle(), 0, nullptr, nullptr);

    EXPECT_TRUE(copied);
    EXPECT_EQ(BackupFiles().size(), 1u);  // what was built apart is gone
    const Database plain(plainFile);
    ApplySchemaSteps(plain, MainFileSteps());
    for (const std::string& table : ContainsIndexTables(db))
        EXPECT_EQ(TableRows(db.Handle(), table), TableRows(plain.Handle(), table)) << table;
    EXPECT_TRUE(IndexesCheckOut(db));
    // A record saved after the upgrade is found beside the old ones.
    db.ExecuteScript("INSERT INTO Kayit (adsoy, Durumu) VALUES ('Işıl Yeni', 'TAMAMLANDI')");
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM Kayit WHERE adsoy LIKE '*ışıl*'"), 1);
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM Kayit WHERE adsoy LIKE '*şık 5*'"),
              Scalar(plain, "SELECT Count(*) FROM Kayit WHERE adsoy LIKE '*şık 5*'"));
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
            other.ExecuteScript(
                "INSERT INTO Kayit (adsoy, Durumu) VALUES ('Zeyrek Sonradan', 'YENİ')");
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
    db.ExecuteScript(ReadFile(SourceDir() / "data/schema/prodata.sql"));
    db.ExecuteScript(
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
        made.ExecuteScript(ReadFile(SourceDir() / "data/schema/prodata.sql"));
        const SchemaUpgrade up = UpgradeSchema(made, MainFileSteps(), Backups());
        for (const fs::path& p :
             {file, fs::path(file.string() + "-wal"), fs::path(file.string() + "-shm"), up.backup})
            EXPECT_EQ(mode(p), 0660u) << p;
        EXPECT_EQ(mode(Backups()), 0770u);
    }
    ::umask(old);
}

TEST_F(SchemaSteps, AFileOfANewerProgramIsRefusedAndLeftAlone) {
    db.ExecuteScript("CREATE TABLE t (x); PRAGMA user_version = 7;");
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
    ExpectProgramSettings(db);
    EXPECT_EQ(Scalar(db, "SELECT Count(*) FROM sqlite_schema WHERE name IN ('a', 'b', 'c')"), 1);
    EXPECT_EQ(BackupFiles().size(), 1u);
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
