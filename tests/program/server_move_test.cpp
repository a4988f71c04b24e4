// The move of a program folder's data files onto a PostgreSQL server (kavorin --sunucuya-tasi),
// on the tests' cluster: the rows arrive with their keys, new rows go past them, a value the
// server's column would not take refuses the whole move, and a moved folder is not moved again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "db/OwnCluster.h"
#include "platform/db/Database.h"
#include "platform/db/PgConnect.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/ServerLoad.h"
#include "platform/db/SqliteEngine.h"
#include "program/ServerConnection.h"
#include "program/ServerMove.h"
#include "support/RunEngineSql.h"
#include "support/TestEngine.h"

namespace kavorin::program {
namespace {

namespace fs = std::filesystem;
using testing::OnPostgres;
using testing::ReadText;
using testing::SourceRoot;

// A new database of the cluster for one move (the schemas prodata and smsdata are fixed names),
// made from `templ`.
std::string NewDatabase(const std::string& templ = "kavorin_sablon") {
    static int made = 0;
    const std::string name = "kv_mv" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    const fs::path admin = fs::temp_directory_path() / ("kv_mvadmin_" + std::to_string(::getpid()));
    db::WritePgConnectionFile(
        admin, {testing::detail::ClusterConnection() + " dbname=postgres", "public"});
    {
        const db::Database db(admin);
        kavorin::testing::RunEngineSql(db, "CREATE DATABASE " + name + " TEMPLATE " + templ);
    }
    fs::remove(admin);
    return name;
}

// The settings of the cluster's database `dbname`, as the command takes them.
std::vector<std::string> SettingsOf(const std::string& dbname) {
    std::vector<std::string> settings;
    std::istringstream in(testing::detail::ClusterConnection());
    for (std::string s; in >> s;) settings.push_back(s);
    settings.push_back("dbname=" + dbname);
    return settings;
}

// A schema of a database on the cluster, opened as the program opens it.
db::Database OpenSchema(const fs::path& folder, const std::string& dbname,
                        const std::string& schema) {
    const fs::path file = folder / ("kv_" + schema + ".conn");
    db::WritePgConnectionFile(file,
                              {testing::detail::ClusterConnection() + " dbname=" + dbname, schema});
    return db::Database(file);
}

// A data file as the program's set-up makes it, on SQLite whatever the run's engine.
db::Database MakeFile(const fs::path& path, const std::string& kind,
                      std::span<const db::SchemaStep> steps) {
    db::Database db = db::Database::Create(path);
    kavorin::testing::RunEngineSql(db,
                                   ReadText(SourceRoot() / "data" / "schema" / (kind + ".sql")));
    db::ApplySchemaSteps(db, steps);
    return db;
}

// Every row of a table in the order of its key, each value with its kind.
std::vector<std::string> Rows(const db::Database& db, const std::string& jet) {
    std::vector<std::string> rows;
    for (db::Recordset rs(db, jet); !rs.Eof(); rs.MoveNext()) {
        std::string row;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const db::Value v = rs.Value(i);
            row += std::to_string(static_cast<int>(v.kind())) + ":" + v.StoredText() + "|";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The keys of a table without a key column: the file's rowids, the server's hidden key.
std::string FileRowids(const db::Database& file, const std::string& table) {
    std::string keys;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(file),
                       ("SELECT rowid FROM " + table + " ORDER BY rowid").c_str(), -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        keys += std::to_string(sqlite3_column_int64(st, 0)) + ",";
    sqlite3_finalize(st);
    return keys;
}
std::string ServerHiddenKeys(const db::Database& server, const std::string& table) {
    std::string keys;
    for (const std::string& k : testing::detail::ServerRows(
             server, "SELECT kv_anahtar::text FROM " + table + " ORDER BY kv_anahtar"))
        keys += k + ",";
    return keys;
}

class ServerMove : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!OnPostgres()) GTEST_SKIP() << "needs the tests' PostgreSQL cluster";
        static int folders = 0;
        dir_ = fs::temp_directory_path() /
               ("kv_move_" + std::to_string(::getpid()) + "_" + std::to_string(++folders));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Data");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    fs::path MainDb() const { return dir_ / "Data" / "PRODATA.mdb"; }
    fs::path SmsDb() const { return dir_ / "Data" / "SMSDATA.MDB"; }

    // The two files of a workshop: records with gaps between their keys, texts the copy must
    // escape, money, a model list and a user (tables without a key column), SMS rows.
    void MakeWorkshop() {
        const db::Database main = MakeFile(MainDb(), "prodata", db::MainFileSteps());
        kavorin::testing::RunEngineSql(
            main,
            "INSERT INTO Kayit (Kayitno, Durumu, Geltar, adsoy, Sikayet, toplam, odenen, gelsay)"
            " VALUES (5, 'TAMİR EDİLİYOR', '2024-03-15', 'Işıl Çağlar', 'ekran\tkırık\nsatır 2',"
            " 1500.75, 100, 1),"
            " (17, 'TAMAMLANDI', '2024-02-29 14:05', 'Ömer Şen', 'yol\\\\dosya', 0.1, NULL, 2),"
            " (300, NULL, NULL, NULL, '', -12.5, 3, NULL), (301, NULL, NULL, 'silinen', NULL,"
            " NULL, NULL, NULL);"
            "DELETE FROM Kayit WHERE Kayitno = 301;"
            "INSERT INTO Model (Marka, Model) VALUES ('ARÇELİK', 'A1'), ('BEKO', 'B2');"
            "DELETE FROM Model WHERE Marka = 'ARÇELİK';"
            "INSERT INTO Model (Marka, Model) VALUES ('VESTEL', 'V3');"
            "INSERT INTO tbluser (usradsoy, usrsifre, usryetki, usraktif) VALUES"
            " ('YÖNETİCİ', '$argon2id$v=19$x', 'EEEE', 1);"
            "INSERT INTO Kasa (kasaid, kasakayno, kasatarih, kasatutar, kasaislem) VALUES"
            " (40, 17, '2024-02-29', 250.5, 'TAHSİLAT');"
            "UPDATE tblgeneltan SET gentan = 'ÖZEL' WHERE genkod = '95';");
        const db::Database sms = MakeFile(SmsDb(), "smsdata", db::SmsFileSteps());
        kavorin::testing::RunEngineSql(
            sms,
            "INSERT INTO tblsmsdata (smsid, smskno, smstarih, smsbilgi, smsadet) VALUES"
            " (9, 17, '2024-02-29', 'Cihazınız hazır', 1);");
    }

    int Move(const std::string& dbname) {
        out_.str("");
        err_.str("");
        const auto settings = SettingsOf(dbname);
        return MoveToServer(dir_, settings, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

// The tables of the two files with their columns in key order, as the program reads them.
struct TableRead {
    bool sms;
    const char* table;
    const char* jet;
};
constexpr TableRead kKeyedTables[] = {
    {false, "Kayit", "SELECT * FROM Kayit ORDER BY Kayitno"},
    {false, "Kasa", "SELECT * FROM Kasa ORDER BY kasaid"},
    {false, "tblgeneltan", "SELECT * FROM tblgeneltan ORDER BY genid"},
    {true, "tblsmsdata", "SELECT * FROM tblsmsdata ORDER BY smsid"},
};

TEST_F(ServerMove, GivesTheSameRowsWithTheirKeysAndNewRowsGoPastThem) {
    MakeWorkshop();
    // A database without the program's common set-up: the move makes it too.
    const std::string dbname = NewDatabase("template0");
    ASSERT_EQ(Move(dbname), 0) << err_.str();
    EXPECT_NE(out_.str().find("Veriler sunucuya taşındı"), std::string::npos) << out_.str();
    // The tables were vacuumed after the commit (index-only reads are quick at once).
    EXPECT_NE(out_.str().find("Tablolar hızlı okumaya hazırlandı"), std::string::npos)
        << out_.str();
    // Each step of the new schemas, each index build and each table's copy was told as it ended,
    // with the time it took.
    const std::string last = std::to_string(db::LastVersion(db::MainFileSteps()));
    for (const std::string& line :
         std::vector<std::string>{"  prodata şeması, adım 1/" + last + " (",
                                  "  prodata şeması, adım " + last + "/" + last,
                                  "  Dizin kuruldu (1/", "  Taşındı: Kayit (3 satır, "})
        EXPECT_NE(out_.str().find(line), std::string::npos) << line << "\n" << out_.str();

    // The files renamed, the connection file written.
    EXPECT_FALSE(fs::exists(MainDb()));
    EXPECT_FALSE(fs::exists(SmsDb()));
    ASSERT_TRUE(fs::exists(MainDb().string() + std::string(kMovedSuffix)));
    ASSERT_TRUE(fs::exists(SmsDb().string() + std::string(kMovedSuffix)));
    EXPECT_FALSE(fs::exists(MainDb().string() + "-wal"));
    const auto server = ReadServerConnection(dir_ / "Data");
    ASSERT_TRUE(server);
    EXPECT_NE(server->conninfo.find(dbname), std::string::npos);
    // A workstation waits for a server that does not answer no longer than this.
    EXPECT_NE(server->conninfo.find("connect_timeout='10'"), std::string::npos) << server->conninfo;

    const db::Database mainFile(MainDb().string() + std::string(kMovedSuffix));
    const db::Database smsFile(SmsDb().string() + std::string(kMovedSuffix));
    const db::Database main = OpenSchema(dir_, dbname, "prodata");
    const db::Database sms = OpenSchema(dir_, dbname, "smsdata");
    for (const TableRead& t : kKeyedTables) {
        const auto fileRows = Rows(t.sms ? smsFile : mainFile, t.jet);
        EXPECT_FALSE(fileRows.empty()) << t.table;
        EXPECT_EQ(Rows(t.sms ? sms : main, t.jet), fileRows) << t.table;
    }
    for (const char* table : {"Model", "tbluser"}) {
        EXPECT_EQ(ServerHiddenKeys(main, table), FileRowids(mainFile, table)) << table;
        const std::string jet = std::string("SELECT * FROM ") + table + " ORDER BY 1, 2";
        EXPECT_EQ(Rows(main, jet).size(), Rows(mainFile, jet).size()) << table;
    }
    EXPECT_EQ(Rows(main, "SELECT Marka, Model FROM Model ORDER BY Marka"),
              Rows(mainFile, "SELECT Marka, Model FROM Model ORDER BY Marka"));
    // The indexes made again after the copy keep the statistics the schema steps gave them.
    EXPECT_EQ(testing::detail::ServerRows(
                  main,
                  "SELECT a.attstattarget::text FROM pg_attribute a WHERE a.attrelid ="
                  " 'katla_kayit_mustcno'::regclass AND a.attnum = 1"),
              std::vector<std::string>{"1000"});

    // New rows after the move: past the highest key of each table, and past a counter key the
    // file gave to a row deleted since (never given again).
    const auto added = [](const db::Database& db, const char* table, const char* field,
                          db::Value value) {
        db::Recordset rs(db, std::string("SELECT * FROM ") + table);
        rs.AddNew();
        rs.Set(field, std::move(value));
        rs.Update();
        return rs.LastKey();
    };
    EXPECT_EQ(added(main, "Kayit", "adsoy", "Yeni Müşteri"), 302);
    EXPECT_EQ(added(main, "Kasa", "kasatutar", 10.0), 41);
    EXPECT_EQ(added(sms, "tblsmsdata", "smskno", 301), 10);
    EXPECT_EQ(added(main, "Model", "Marka", "YENİ"), 4);

    // A second run finds the folder moved, by its connection file or, without it, by the moved
    // files, and says that it left the folder alone: the data files are no longer in it.
    for (const char* says : {"sunucu.conf dosyası var", "Veriler zaten sunucuya taşınmış"}) {
        SCOPED_TRACE(says);
        EXPECT_NE(Move(dbname), 0);
        EXPECT_NE(err_.str().find(says), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find("Taşıma yapılmadı: sunucuda hiçbir şey değişmedi, Data "
                                  "klasörüne dokunulmadı."),
                  std::string::npos)
            << err_.str();
        fs::remove(dir_ / "Data" / "sunucu.conf");
    }
}

TEST_F(ServerMove, RefusesAServerThatHoldsRowsAlready) {
    MakeWorkshop();
    const std::string dbname = NewDatabase();
    {
        const db::Database main = OpenSchema(dir_, dbname, "public");
        kavorin::testing::RunEngineSql(main,
                                       "CREATE SCHEMA prodata; SET search_path = prodata, public;" +
                                           testing::SchemaScript("prodata"));
    }
    {
        const db::Database main = OpenSchema(dir_, dbname, "prodata");
        db::ApplySchemaSteps(main, db::MainFileSteps());
        // A schema a program made on the server is taken (its starting settings give way); a
        // folder without an SMS file gets an empty schema for it...
        fs::remove(SmsDb());
        ASSERT_EQ(Move(dbname), 0) << err_.str();
        EXPECT_EQ(
            testing::detail::ServerRows(main, "SELECT count(*)::text FROM smsdata.tblsmsdata"),
            std::vector<std::string>{"0"});
        EXPECT_EQ(
            testing::detail::ServerRows(main, "SELECT gentan FROM tblgeneltan WHERE genkod = '95'"),
            std::vector<std::string>{"ÖZEL"});
    }
    // ...one that holds a workshop's rows is not.
    fs::remove(dir_ / "Data" / "sunucu.conf");
    fs::remove(MainDb().string() + std::string(kMovedSuffix));
    MakeWorkshop();
    EXPECT_NE(Move(dbname), 0);
    EXPECT_NE(err_.str().find("zaten veri var"), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::exists(MainDb()));
    EXPECT_FALSE(fs::exists(dir_ / "Data" / "sunucu.conf"));
}

// A value the server's column would not take, what the refusal must name, and the statement
// that stores it in the file.
struct BadValue {
    const char* store;
    const char* named;  // table, row key, column
    const char* why;
};
const BadValue kBadValues[] = {
    {"UPDATE Kayit SET Geltar = '2024-02-30' WHERE Kayitno = 17",
     "Kayit tablosu, Kayitno = 17 satırı, Geltar sütunu", "geçerli bir tarih değil"},
    {"UPDATE Kayit SET Teslimtar = '2024-03-01 25:00' WHERE Kayitno = 5",
     "Kayit tablosu, Kayitno = 5 satırı, Teslimtar sütunu", "tarih ve saat"},
    {"UPDATE Kayit SET toplam = 'bin lira' WHERE Kayitno = 300",
     "Kayit tablosu, Kayitno = 300 satırı, toplam sütunu", "bir sayı değil"},
    {"UPDATE Kasa SET kasakayno = 1.5 WHERE kasaid = 40",
     "Kasa tablosu, kasaid = 40 satırı, kasakayno sütunu", "tam sayı değil"},
    {"UPDATE Model SET Marka = CAST(X'C328' AS TEXT) WHERE Model = 'B2'",
     "Model tablosu, rowid = 2 satırı, Marka sütunu", "UTF-8"},
    {"UPDATE Kayit SET adsoy = X'0001' WHERE Kayitno = 5",
     "Kayit tablosu, Kayitno = 5 satırı, adsoy sütunu", "ikili veri"},
};

TEST_F(ServerMove, AValueTheServerWouldNotTakeRefusesTheMoveAndChangesNothing) {
    const std::string dbname = NewDatabase();
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(bad.store);
        fs::remove_all(dir_ / "Data");
        fs::create_directories(dir_ / "Data");
        MakeWorkshop();
        kavorin::testing::RunEngineSql(db::Database(MainDb()), bad.store);
        EXPECT_NE(Move(dbname), 0);
        EXPECT_NE(err_.str().find(bad.named), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(bad.why), std::string::npos) << err_.str();
        // Nothing on the server, the files where they were, no connection file.
        const db::Database server = OpenSchema(dir_, dbname, "public");
        EXPECT_TRUE(
            testing::detail::ServerRows(
                server, "SELECT nspname FROM pg_namespace WHERE nspname IN ('prodata', 'smsdata')")
                .empty());
        EXPECT_TRUE(fs::exists(MainDb()));
        EXPECT_TRUE(fs::exists(SmsDb()));
        EXPECT_FALSE(fs::exists(dir_ / "Data" / "sunucu.conf"));
        EXPECT_EQ(Rows(db::Database(MainDb()), "SELECT Kayitno FROM Kayit").size(), 3u);
    }
}

// An output that runs `then` once, when a line holding `mark` has been written to it.
class Marked : public std::stringbuf {
  public:
    Marked(std::string mark, std::function<void()> then)
        : mark_(std::move(mark)), then_(std::move(then)) {}

  protected:
    int sync() override {
        if (then_ && str().find(mark_) != std::string::npos) std::exchange(then_, nullptr)();
        return 0;
    }

  private:
    std::string mark_;
    std::function<void()> then_;
};

// The server stops answering (every process of it stopped) after the rows were copied and
// compared, while the move's COMMIT waits: the move is given up within some 20 s, as a move whose
// end is not known, never as one not made, and the folder is as it was. The COMMIT the server
// takes once it goes on shows that "not known" was the truth.
TEST_F(ServerMove, AServerThatStopsAnsweringAtTheEndLeavesTheEndNotKnownAndTheFolderAsItWas) {
    const testing::OwnCluster cluster("mvstop");
    ASSERT_TRUE(cluster.Started());
    MakeWorkshop();
    Marked marked("iki yanda aynı", [&] { cluster.Pause(); });
    std::ostream out(&marked);
    const std::vector<std::string> settings = {"host=" + cluster.Dir().string(), "user=kavorin",
                                               "dbname=kavorin_sablon"};
    const auto start = std::chrono::steady_clock::now();
    const int code = MoveToServer(dir_, settings, out, err_);
    const auto took = std::chrono::steady_clock::now() - start;
    cluster.Resume();

    EXPECT_NE(code, 0);
    EXPECT_LT(took, db::kQuietBeforeAsking + db::kAskLimit + std::chrono::seconds(10));
    // Only that its end is not known, and what to look at: never "not moved".
    EXPECT_EQ(err_.str(), std::string(db::kMoveEndNotKnownText) + "\n");
    EXPECT_TRUE(fs::exists(MainDb()));
    EXPECT_TRUE(fs::exists(SmsDb()));
    EXPECT_FALSE(fs::exists(dir_ / "Data" / "sunucu.conf"));
    EXPECT_FALSE(fs::exists(dir_ / "Data" / "sunucu.conf.yeni"));
    const db::Database server(db::PgConnectionFile{cluster.Conninfo("kavorin_sablon"), "public"});
    std::vector<std::string> moved;
    for (int i = 0; i < 100 && moved.empty(); ++i) {
        moved = testing::detail::ServerRows(
            server, "SELECT count(*)::text FROM pg_tables WHERE tablename = 'kayit'");
        if (moved == std::vector<std::string>{"0"}) moved.clear();
        if (moved.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(moved, std::vector<std::string>{"1"});
    EXPECT_EQ(testing::detail::ServerRows(server, "SELECT count(*)::text FROM prodata.kayit"),
              std::vector<std::string>{"3"});
}

// A server out of reach is told in the start-up's Turkish words, whatever the host's language,
// and nothing is moved.
TEST_F(ServerMove, AServerOutOfReachIsToldInTurkishAndNothingMoves) {
    MakeWorkshop();
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "tr_TR.UTF-8");
    const std::vector<std::string> settings = {"host=127.0.0.1", "port=1", "user=kavorin",
                                               "dbname=kavorin"};
    EXPECT_NE(MoveToServer(dir_, settings, out_, err_), 0);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_NE(err_.str().find("Veri tabanı sunucusuna bağlanılamadı (sunucu 127.0.0.1:1, veri "
                              "tabanı kavorin, kullanıcı kavorin). " +
                              db::ConnectFailureReason(db::ConnectFailure::Refused) + "\n"),
              std::string::npos)
        << err_.str();
    EXPECT_TRUE(fs::exists(MainDb()));
    EXPECT_FALSE(fs::exists(dir_ / "Data" / "sunucu.conf"));
}

}  // namespace
}  // namespace kavorin::program
