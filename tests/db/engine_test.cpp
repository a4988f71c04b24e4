// What the layer gives on either engine (the run's engine, TestEngine.h): the same values, keys,
// transactions, lists and failures on SQLite files and on a PostgreSQL server.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Engine.h"
#include "platform/db/Internal.h"
#include "platform/db/LibPq.h"
#include "platform/db/PgConnect.h"
#include "platform/db/PgDump.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultModel.h"
#include "platform/db/StatementTraffic.h"
#include "platform/db/Transaction.h"
#include "support/RunEngineSql.h"
#include "support/SilentServer.h"
#include "support/StatementFaults.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

using testing::CreateTestData;
using testing::OnPostgres;
using testing::PortableSql;
using testing::SetStatementFault;
using testing::StatementsSent;

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("kv_eng_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        db = CreateTestData(dir_ / "test.db");
        kavorin::testing::RunEngineSql(db, PortableSql(R"(
            CREATE TABLE Kayit (Kayitno INTEGER PRIMARY KEY AUTOINCREMENT,
                adsoy TEXT COLLATE TRNOCASE UNIQUE, Geltar TEXT, toplam REAL, adet INTEGER);
            INSERT INTO Kayit (adsoy, Geltar, toplam, adet) VALUES
              ('ALİ VELİ', '2024-01-05', 106.2, 2), ('ayşe kaya', '2024-01-20', 250, 3),
              ('IŞIK', NULL, NULL, NULL);
        )"));
    }
    void TearDown() override {
        db.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Database Second() const { return Database(dir_ / "test.db"); }

    std::filesystem::path dir_;
    Database db;
};

// ROUND(x, n) of an amount, as the general report's summary adds amounts up: half away from zero
// on the 15 significant digits on both engines (1.005 is 1.00499999999999989... in binary), a half
// of every sign among amounts of three decimals.
TEST_F(EngineTest, RoundIsHalfAwayFromZeroOnBothEngines) {
    struct Case {
        std::string x;
        double rounded;
    };
    std::vector<Case> cases = {
        {"1.005", 1.01},
        {"2.675", 2.68},
        {"0.125", 0.13},
        {"-2.345", -2.35},
        {"999.995", 1000},
        {"80.5049999", 80.5},
        {"-0.004", 0},
        {"1234567.891", 1234567.89},
        {"99999999.995", 100000000},
        {"0.30000000000000004", 0.3},
    };
    for (int k = -3000; k <= 3000; k += 7) {  // k thousandths
        const std::string digits = std::to_string(std::abs(k) / 1000) + "." +
                                   std::to_string(std::abs(k) % 1000 + 1000).substr(1);
        const int kurus = (std::abs(k) + 5) / 10;
        cases.push_back({(k < 0 ? "-" : "") + digits, (k < 0 ? -kurus : kurus) / 100.0});
    }
    std::string insert = "CREATE TABLE Tutar (no INTEGER PRIMARY KEY, x REAL);";
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert +=
            "INSERT INTO Tutar (no, x) VALUES (" + std::to_string(i) + ", " + cases[i].x + ");";
    kavorin::testing::RunEngineSql(db, PortableSql(insert));
    auto rs = db.OpenRecordset("SELECT ROUND(x, 2) FROM Tutar ORDER BY no");
    for (const Case& c : cases) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Number(0), c.rounded) << c.x;
        rs.MoveNext();
    }
    auto none = db.OpenRecordset("SELECT ROUND(toplam, 2) FROM Kayit WHERE toplam IS NULL");
    EXPECT_TRUE(none.IsNull(0));
}

TEST_F(EngineTest, ReadsValuesByTheirKindAndTheNamesAsWritten) {
    auto rs = db.OpenRecordset("SELECT * FROM Kayit ORDER BY Kayitno");
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.FieldName(0), "Kayitno");
    EXPECT_EQ(rs.Value("Kayitno").kind(), Value::Kind::Integer);
    EXPECT_EQ(rs.Value("toplam"), Value(106.2));
    EXPECT_EQ(rs.Text("Geltar"), "05.01.2024");
    EXPECT_EQ(rs.Value("adet"), Value(2));
    rs.MoveLast();
    EXPECT_TRUE(rs.IsNull("toplam"));
    EXPECT_TRUE(rs.IsNull("Geltar"));

    // Aggregates: a whole sum stays whole, a sum over no rows is Null, a count is whole.
    auto sums = db.OpenRecordset(
        "SELECT SUM(adet), SUM(toplam), Count(Kayitno), MAX(adsoy) FROM Kayit WHERE adet > 0");
    EXPECT_EQ(sums.Value(0), Value(5));
    EXPECT_EQ(sums.Value(1), Value(356.2));
    EXPECT_EQ(sums.Value(2), Value(2));
    EXPECT_EQ(sums.Text(3), "ayşe kaya");
    // An expression without a name of its own is named by its text.
    EXPECT_EQ(sums.FieldName(0), "SUM(adet)");
    EXPECT_EQ(sums.FieldName(2), "Count(Kayitno)");
    auto named = db.OpenRecordset("SELECT DISTINCT (adsoy), adet * 2, toplam AS t FROM Kayit");
    EXPECT_EQ(named.FieldName(0), "adsoy");
    EXPECT_EQ(named.FieldName(1), "adet * 2");
    EXPECT_EQ(named.FieldName(2), "t");
    // A column is named as its table declares it, however the statement writes it.
    EXPECT_EQ(db.OpenRecordset("SELECT kayitno FROM Kayit WHERE adet > 0").FieldName(0), "Kayitno");
    EXPECT_TRUE(db.OpenRecordset("SELECT SUM(toplam) FROM Kayit WHERE adet > 9").IsNull(0));
    // Numbers the server writes with an exponent read as the same values.
    auto far = db.OpenRecordset(
        "SELECT toplam * 1E300, toplam / 1E300, -toplam FROM Kayit WHERE Kayitno = 1");
    EXPECT_DOUBLE_EQ(far.Value(0).Number(), 106.2e300);
    EXPECT_DOUBLE_EQ(far.Value(1).Number(), 106.2e-300);
    EXPECT_EQ(far.Value(2), Value(-106.2));
}

TEST_F(EngineTest, WritesRowsAndGivesTheNewKey) {
    auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
    rs.AddNew();
    rs.Set("adsoy", "MEHMET");
    rs.Set("toplam", "12,5");  // a regional number into a number column
    rs.SetDate("Geltar", "15.03.2024");
    rs.Update();
    EXPECT_EQ(rs.LastKey(), 4);
    EXPECT_EQ(rs.Integer("Kayitno"), 4);
    EXPECT_EQ(rs.Number("toplam"), 12.5);

    rs.Edit();
    rs.Set("adet", 7);
    rs.Update();
    EXPECT_EQ(rs.Integer("adet"), 7);
    auto check = db.OpenRecordset("SELECT adet, Geltar FROM Kayit WHERE Kayitno = 4");
    EXPECT_EQ(check.Integer(0), 7);
    EXPECT_EQ(check.Value(1), Value("2024-03-15"));
    // A whole count the program holds as a real number goes into a whole-number column.
    rs.Edit();
    rs.Set("adet", 100000.0);
    rs.Update();
    EXPECT_EQ(db.OpenRecordset("SELECT adet FROM Kayit WHERE Kayitno = 4").Integer(0), 100000);

    auto del = db.OpenRecordset("SELECT * FROM Kayit WHERE adsoy = 'mehmet'");
    ASSERT_EQ(del.RecordCount(), 1);
    del.Delete();
    EXPECT_TRUE(db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 4").Eof());
}

// A list that names no order comes in the order of the key, whatever index finds its rows (a
// starts-with LIKE on an indexed Turkish text column reads a range of that index).
TEST_F(EngineTest, AListThatNamesNoOrderComesInTheOrderOfItsKey) {
    kavorin::testing::RunEngineSql(
        db, "INSERT INTO Kayit (adsoy, Geltar) VALUES ('AHMET', '2024-01-01')");
    const auto names = [&](const std::string& sql) {
        std::vector<std::string> out;
        for (auto rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) out.push_back(rs.Text(0));
        return out;
    };
    for (const char* sql : {"SELECT adsoy FROM Kayit WHERE adsoy LIKE 'a*'",
                            "SELECT adsoy FROM Kayit WHERE Geltar LIKE '2024*'"})
        EXPECT_EQ(names(sql), (std::vector<std::string>{"ALİ VELİ", "ayşe kaya", "AHMET"})) << sql;
}

// A table without a key of its own (the server gives it a hidden one) shows its own columns
// alone, and its rows are written, found and deleted by that key.
TEST_F(EngineTest, ATableWithoutAKeyShowsItsOwnColumnsAlone) {
    kavorin::testing::RunEngineSql(
        db, OnPostgres() ? "CREATE TABLE model (marka text, kv_anahtar bigint GENERATED"
                           " BY DEFAULT AS IDENTITY PRIMARY KEY)"
                         : "CREATE TABLE model (marka TEXT)");
    auto rs = db.OpenRecordset("SELECT * FROM model");
    rs.AddNew();
    rs.Set("marka", "VESTAL");
    rs.Update();
    EXPECT_EQ(rs.LastKey(), 1);
    rs.AddNew();
    rs.Set("marka", "ARSEL");
    rs.Update();
    auto all = db.OpenRecordset("SELECT * FROM model");
    ASSERT_EQ(all.FieldCount(), 1);
    EXPECT_EQ(all.FieldName(0), "marka");
    ASSERT_EQ(all.RecordCount(), 2);
    all.Edit();
    all.Set("marka", "VESTEL");
    all.Update();
    all.MoveNext();
    all.Delete();
    auto left = db.OpenRecordset("SELECT * FROM model");
    ASSERT_EQ(left.RecordCount(), 1);
    EXPECT_EQ(left.Text(0), "VESTEL");
}

TEST_F(EngineTest, TransactionsAndSavePoints) {
    {
        Transaction tx(db);
        kavorin::testing::RunEngineSql(db, "UPDATE Kayit SET adet = 10 WHERE Kayitno = 1");
        {
            Transaction inner(db);
            kavorin::testing::RunEngineSql(db, "UPDATE Kayit SET adet = 20 WHERE Kayitno = 2");
        }  // rolled back to its save point
        tx.Commit();
    }
    auto rs = db.OpenRecordset("SELECT adet FROM Kayit ORDER BY Kayitno");
    EXPECT_EQ(rs.Integer(0), 10);
    rs.MoveNext();
    EXPECT_EQ(rs.Integer(0), 3);
    {
        Transaction tx(db);
        kavorin::testing::RunEngineSql(db, "DELETE FROM Kayit");
    }
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Kayit").RecordCount(), 3);
}

TEST_F(EngineTest, FailuresReadAlikeOnBothEngines) {
    try {
        kavorin::testing::RunEngineSql(
            db, "INSERT INTO Kayit (adsoy) VALUES ('Ali Veli')");  // equal in Turkish
        ADD_FAILURE() << "a second equal name was taken";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), 2067) << e.Description();  // a unique value taken
    }
    // The transaction that failed left nothing behind, and the connection works on.
    Transaction tx(db);
    EXPECT_THROW(kavorin::testing::RunEngineSql(db, "INSERT INTO Yok (a) VALUES (1)"), DbError);
    tx.Rollback();
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Kayit").RecordCount(), 3);
}

// Every failure of an engine is told in Turkish words chosen from its code (on the server the
// SQLSTATE, whatever language the server speaks), the same words for the same failure on both
// engines; what the engine said goes to the log alone, behind what the user was told.
TEST_F(EngineTest, AFailureIsToldInTurkishAndTheEnginesWordsGoToTheLog) {
    const std::string refused =
        "Veri tabanı değişikliği kabul etmedi: kayıt tablonun bir kuralına uymuyor (aynı anahtar "
        "ikinci kez, boş bırakılamayan bir alan ya da olmayan bir kayda bağlantı); değişiklik "
        "yazılmadı.";
    const std::string cutShort =
        "İşlem, süre sınırını aştığı ya da durdurulduğu için yarıda kesildi; işlem yapılmadı. "
        "Yeniden deneyin; sürerse sunucuyu denetleyin.";
    struct Case {
        const char* name;
        bool serverOnly;
        const char* before;  // run first, on the same connection
        const char* failing;
        const char* after;
        int number;
        std::string text;
        const char* logged;  // what the engine said, or its code
    };
    const Case cases[] = {
        {"a unique value taken", false, "", "INSERT INTO Kayit (adsoy) VALUES ('Ali Veli')", "",
         2067, refused, OnPostgres() ? "23505" : "UNIQUE"},
        {"a table that is not there", false, "", "SELECT * FROM Yok", "", SQLITE_ERROR,
         OnPostgres()
             ? "Veri tabanında programın beklediği bir tablo yok: veri tabanı bu programın "
               "sürümüne getirilmemiş ya da bağlantı başka bir veri tabanını gösteriyor; işlem "
               "yapılmadı."
             : "Veri tabanı işlemi yapamadı; veri tabanının iletisi programın günlüğüne (hata "
               "çıktısına) yazıldı.",
         OnPostgres() ? "42P01" : "no such table"},
        {"the statement's time-out", true, "SET statement_timeout = '50ms'", "SELECT pg_sleep(2)",
         "RESET statement_timeout", SQLITE_INTERRUPT, cutShort, "57014"},
        {"a cancelled statement", true, "",
         "SELECT pg_cancel_backend(pg_backend_pid()), pg_sleep(2)", "", SQLITE_INTERRUPT, cutShort,
         "57014"},
        {"a read-only session", true, "SET default_transaction_read_only = on",
         "UPDATE Kayit SET adet = 1", "RESET default_transaction_read_only", SQLITE_READONLY,
         "Sunucu yazmaya izin vermiyor: bu kullanıcının oturumları salt okunur ya da sunucu "
         "yalnızca okunabilen bir yedek sunucu; işlem yapılmadı. sunucu.conf'taki kullanıcıyı ve "
         "sunucuyu denetleyin.",
         "25006"},
    };
    for (const Case& c : cases) {
        if (c.serverOnly && !OnPostgres()) continue;
        SCOPED_TRACE(c.name);
        if (*c.before) kavorin::testing::RunEngineSql(db, c.before);
        ::testing::internal::CaptureStderr();
        std::optional<DbError> failure;
        try {
            kavorin::testing::RunEngineSql(db, c.failing);
        } catch (const DbError& e) {
            failure = e;
        }
        const std::string log = ::testing::internal::GetCapturedStderr();
        if (*c.after) kavorin::testing::RunEngineSql(db, c.after);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Number(), c.number);
        EXPECT_EQ(failure->Description(), c.text);
        EXPECT_NE(log.find(c.text + " ["), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    EXPECT_EQ(db.OpenRecordset("SELECT Count(Kayitno) FROM Kayit WHERE adet = 1").Integer(0), 0);
}

// A read of a table that is not there is told, and logged, once: the recordset does not send it
// again without its key column, as it does for a view.
TEST_F(EngineTest, ATableThatIsNotThereIsLoggedOnce) {
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(db.OpenRecordset("SELECT * FROM Yok"), DbError);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

// A malformed statement is a failure of the layer on either engine: refused by the writer when
// it cannot be whole, by the engine when its clauses make no sense; the connection works on.
TEST_F(EngineTest, AMalformedStatementIsADbError) {
    for (const char* bad : {"SELECT adsoy FROM Kayit GROUP BY", "SELECT adsoy, FROM Kayit",
                            "SELECT adsoy FROM Kayit WHERE adsoy = 'A' 'B'",
                            "SELECT adsoy FROM Kayit GROUP BY , adsoy"}) {
        EXPECT_THROW(db.OpenRecordset(bad), DbError) << bad;
    }
    try {
        db.OpenRecordset("SELECT adsoy FROM Kayit ORDER BY");
        ADD_FAILURE() << "an ORDER BY without its columns was run";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::SyntaxError));
    }
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Kayit").RecordCount(), 3);
}

// A script runs only on the engine whose SQL it is: one of the other engine's SQL, a schema step
// too, is refused before anything of it is sent, even where its text would run there.
TEST_F(EngineTest, AScriptRunsOnlyOnTheEngineWhoseSqlItIs) {
    using Run = void (*)(const Database&);
    const Run sqlite = [](const Database& d) { d.RunSqliteScript("DELETE FROM Kayit"); };
    const Run server = [](const Database& d) { d.RunServerScript("DELETE FROM Kayit"); };
    const Dialect other = OnPostgres() ? Dialect::Sqlite : Dialect::Postgres;
    Engine& engine = *db.connection()->engine;
    const std::int64_t sent = StatementsSent(db);
    EXPECT_THROW((OnPostgres() ? sqlite : server)(db), DbError);
    EXPECT_THROW(db.RunScript({other, "DELETE FROM Kayit"}), DbError);
    EXPECT_THROW(engine.RunSchemaStep({other, "DELETE FROM Kayit"}, 1000, {}), DbError);
    EXPECT_EQ(StatementsSent(db), sent);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Kayit").RecordCount(), 3);

    (OnPostgres() ? server : sqlite)(db);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Kayit").RecordCount(), 0);
}

TEST_F(EngineTest, AListKeepsTheRowsOfItsMomentWhileAnotherProgramWrites) {
    kavorin::testing::RunEngineSql(
        db, PortableSql("CREATE TABLE K (id INTEGER PRIMARY KEY, ad TEXT);"
                        "INSERT INTO K (id, ad) SELECT i, 'AD' || i FROM (SELECT 1 AS i) AS s;"));
    std::string rows = "INSERT INTO K (id, ad) VALUES ";
    for (int i = 2; i <= 2500; ++i)
        rows += (i > 2 ? "," : "") + ("(" + std::to_string(i) + ", 'AD" + std::to_string(i) + "')");
    kavorin::testing::RunEngineSql(db, rows);

    const ResultModel list = ResultModel::Open(db, "SELECT id, ad FROM K ORDER BY id");
    EXPECT_EQ(list.RowCount(), 2500);
    EXPECT_EQ(list.Cell(0, 1), "AD1");
    const Database other = Second();
    kavorin::testing::RunEngineSql(other, "DELETE FROM K WHERE id > 2000");
    EXPECT_EQ(list.Cell(2499, 0), "2500");
    EXPECT_EQ(list.ColumnName(1), "ad");
    // What runs next on the connection sees the data as it stands.
    EXPECT_EQ(db.OpenRecordset("SELECT Count(id) FROM K").Integer(0), 2000);
    // A grouped list is counted by the engine as well: its other rows wait until asked for.
    const ResultModel groups = ResultModel::Open(db, "SELECT ad, Count(id) FROM K GROUP BY ad");
    EXPECT_EQ(groups.RowCount(), 2000);
    EXPECT_TRUE(groups.ReadAhead(0));
}

// A list read in pieces keeps its rest for later: the next statement on the connection neither
// reads it first nor waits for it (on a server the list reads on a connection of its own).
TEST_F(EngineTest, TheNextStatementDoesNotReadTheRestOfAnUnreadList) {
    kavorin::testing::RunEngineSql(
        db, PortableSql("CREATE TABLE K (id INTEGER PRIMARY KEY, ad TEXT);"));
    std::string rows = "INSERT INTO K (id, ad) VALUES ";
    for (int i = 1; i <= 3000; ++i)
        rows += (i > 1 ? "," : "") + ("(" + std::to_string(i) + ", 'AD" + std::to_string(i) + "')");
    kavorin::testing::RunEngineSql(db, rows);
    const char* count = "SELECT Count(id) FROM K WHERE id > 10";
    db.OpenRecordset(count);  // the columns learnt
    const ResultModel list = ResultModel::Open(db, "SELECT id, ad FROM K ORDER BY id");
    EXPECT_EQ(list.Cell(0, 1), "AD1");
    const std::int64_t before = StatementsSent(db);
    EXPECT_EQ(db.OpenRecordset(count).Integer(0), 2990);
    EXPECT_EQ(StatementsSent(db) - before, 1);
    EXPECT_EQ(list.RowCount(), 3000);
    EXPECT_EQ(list.Cell(2999, 1), "AD3000");
    // Inside a transaction a list sees what the transaction wrote.
    Transaction tx(db);
    kavorin::testing::RunEngineSql(db, "DELETE FROM K WHERE id > 100");
    EXPECT_EQ(ResultModel::Open(db, "SELECT id FROM K ORDER BY id").RowCount(), 100);
    tx.Rollback();
}

// A list of many batches read row by row while other statements run between its rows on the
// connection it reads on (a server asks for its next rows before they are needed): every row
// comes once and in order, inside a transaction and outside one, and what the transaction wrote
// meanwhile is kept.
TEST_F(EngineTest, AListOfManyBatchesGivesEveryRowInOrderWhileOtherStatementsRunBesideIt) {
    constexpr int kRows = 4321;
    kavorin::testing::RunEngineSql(
        db, PortableSql("CREATE TABLE K (id INTEGER PRIMARY KEY, ad TEXT);"
                        "CREATE TABLE Yazilan (no INTEGER PRIMARY KEY, satir INTEGER);"));
    std::string rows = "INSERT INTO K (id, ad) VALUES ";
    for (int i = 1; i <= kRows; ++i)
        rows += (i > 1 ? "," : "") + ("(" + std::to_string(i) + ", 'AD" + std::to_string(i) + "')");
    kavorin::testing::RunEngineSql(db, rows);
    Engine& engine = *db.connection()->engine;
    int written = 0;
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
        std::optional<Transaction> tx;
        if (inTransaction) tx.emplace(db);
        // What runs between the rows: a read, and inside the transaction a write.
        const auto between = [&](int row) {
            EXPECT_EQ(db.OpenRecordset("SELECT Count(id) FROM K WHERE id <= " + std::to_string(row))
                          .Integer(0),
                      row);
            if (inTransaction)
                kavorin::testing::RunEngineSql(db, "INSERT INTO Yazilan (no, satir) VALUES (" +
                                                       std::to_string(++written) + ", " +
                                                       std::to_string(row) + ")");
        };
        // The layer's list (outside a transaction on a connection of its own), newest first.
        {
            const ResultModel list = ResultModel::Open(db, "SELECT id, ad FROM K ORDER BY id DESC");
            ASSERT_EQ(list.RowCount(), kRows);
            for (int r = 0; r < kRows; ++r) {
                const int id = kRows - r;
                ASSERT_EQ(list.Cell(r, 0), std::to_string(id));
                ASSERT_EQ(list.Cell(r, 1), "AD" + std::to_string(id));
                if (r % 450 == 7) between(r);
            }
        }
        // A cursor on the connection itself, with statements beside it.
        auto cursor = engine.PrepareList("SELECT id FROM K ORDER BY id");
        for (int id = 1; id <= kRows; ++id) {
            ASSERT_TRUE(cursor->Next()) << id;
            ASSERT_EQ(cursor->Integer(0), id);
            if (id % 333 == 0) {
                between(id);
                const auto beside =
                    cursor->Beside("SELECT count(*) FROM K WHERE id > " + std::to_string(id));
                ASSERT_TRUE(beside->Next());
                EXPECT_EQ(beside->Integer(0), kRows - id);
            }
        }
        EXPECT_FALSE(cursor->Next());
        // A list left half read, its next rows asked for, ends before the transaction does.
        auto half = engine.PrepareList("SELECT id FROM K ORDER BY id");
        for (int id = 1; id <= 1500; ++id) ASSERT_TRUE(half->Next());
        half.reset();
        cursor.reset();
        if (tx) tx->Commit();
    }
    EXPECT_GT(written, 10);
    EXPECT_EQ(db.OpenRecordset("SELECT Count(no) FROM Yazilan").Integer(0), written);
}

// On a server a long list read whole takes a few round trips: after its first screenful its
// batches grow, so that 40,000 rows come in a handful of reads of the cursor.
TEST_F(EngineTest, ALongListReadWholeOnAServerTakesAFewRoundTrips) {
    if (!OnPostgres()) GTEST_SKIP() << "a file steps its rows without round trips";
    std::vector<SentStatement> log;
    TrafficOf(db).log = &log;
    const ResultModel list =
        ResultModel::Open(db, "SELECT g FROM generate_series(1, 40000) g ORDER BY g");
    while (list.ReadAhead(5000)) {
    }
    TrafficOf(db).log = nullptr;
    EXPECT_EQ(list.RowCount(), 40000);
    EXPECT_EQ(list.Cell(39999, 0), "40000");
    const auto fetches = std::ranges::count_if(
        log, [](const SentStatement& s) { return s.sql.starts_with("FETCH"); });
    EXPECT_LE(fetches, 8);  // 128, 1,000, 2,000, 4,000, 8,000, 16,000, 32,000 rows
}

// A long list's first rows are read by a statement of their own (LIMIT), the rest by the list's
// statement after them; a list whose filter lets rows go reads the rows after its first ones the
// same way, twice as many each time, until it has its first screenful. Every row comes once and
// in the list's order across the end of each statement, where the order's column ties and the
// key ends it. (A file's statements beside the first one are prepared on its reader without the
// watch: the server's log holds them all.)
TEST_F(EngineTest, AListReadInPiecesGivesEveryRowOnceAcrossTheEndsOfItsStatements) {
    kavorin::testing::RunEngineSql(
        db, PortableSql("CREATE TABLE K (id INTEGER PRIMARY KEY, ad TEXT);"));
    std::string rows = "INSERT INTO K (id, ad) VALUES ";
    std::vector<std::pair<std::string, int>> ordered;
    for (int i = 1; i <= 1000; ++i) {
        const std::string ad = "AD" + std::to_string(i % 7);
        rows += (i > 1 ? "," : "") + ("(" + std::to_string(i) + ", '" + ad + "')");
        if (i > 3) ordered.emplace_back(ad, i);
    }
    kavorin::testing::RunEngineSql(db, rows);
    std::ranges::sort(ordered);
    const std::string jet = "SELECT id, ad FROM K WHERE id > 3 ORDER BY ad";
    const auto ids = [](const ResultModel& m) {
        while (m.ReadAhead(150)) {
        }
        std::vector<int> out;
        for (int r = 0; r < m.RowCount(); ++r) out.push_back(std::stoi(m.Cell(r, 0)));
        return out;
    };
    struct Case {
        int every;                           // the filter keeps one row of so many (1: no filter)
        int shown;                           // the rows known when the list opens
        std::vector<std::string> firstRows;  // the ends of the statements of the first screenful
    };
    for (const Case& c :
         {Case{1, 997, {" LIMIT 100"}},
          Case{5, 100, {" LIMIT 100", " LIMIT 200 OFFSET 100", " LIMIT 400 OFFSET 300"}}}) {
        SCOPED_TRACE(c.every);
        std::vector<int> expected;
        for (std::size_t k = 0; k < ordered.size(); k += static_cast<std::size_t>(c.every))
            expected.push_back(ordered[k].second);
        std::vector<SentStatement> log;
        TrafficOf(db).log = &log;
        const ResultModel m =
            c.every == 1
                ? ResultModel::Open(db, jet)
                : ResultModel::Open(db, jet, [n = 0, every = c.every](const ReadRow&) mutable {
                      return n++ % every == 0;
                  });
        TrafficOf(db).log = nullptr;
        EXPECT_EQ(m.RowCount(), c.shown);
        std::vector<std::string> ends;
        for (const SentStatement& s : log) {
            const auto limit = s.sql.find(" LIMIT ");
            if (limit != std::string::npos && s.sql.find("ORDER BY") < limit)
                ends.push_back(s.sql.substr(limit, s.sql.find_first_of(";", limit) - limit));
        }
        EXPECT_EQ(ends, c.firstRows);
        EXPECT_EQ(ids(m), expected);
    }
}

// On a server the rows after a list's first batches are asked for before they are needed: a
// failure of those rows is told at the read that needs them (the rows before it all come), a
// statement sent on the connection meanwhile is refused with it, and the connection works on
// once the list ends.
TEST_F(EngineTest, AFailureOfRowsAskedForAheadIsToldWhereTheyAreNeeded) {
    if (!OnPostgres()) GTEST_SKIP() << "a file reads each row as it is asked for";
    Engine& engine = *db.connection()->engine;
    for (const bool statementBetween : {false, true}) {
        SCOPED_TRACE(statementBetween ? "a statement between" : "the rows alone");
        // Row 1500 divides by zero: it lies in the third batch, asked for while the second is
        // read.
        auto cursor =
            engine.PrepareList("SELECT g, 1 / (g - 1500) FROM generate_series(1, 3000) g");
        int read = 0;
        try {
            while (cursor->Next()) {
                ++read;
                if (statementBetween && read == 600) {
                    EXPECT_THROW(db.OpenRecordset("SELECT Count(Kayitno) FROM Kayit"), DbError);
                }
            }
            ADD_FAILURE() << "the failed rows went unnoticed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.Number(), 20) << e.Description();  // a data exception
        }
        EXPECT_EQ(read, 1128);
        cursor.reset();
        EXPECT_EQ(db.OpenRecordset("SELECT Count(Kayitno) FROM Kayit").Integer(0), 3);
    }
}

// On a server a statement that fails inside a transaction aborts it, and the server answers a
// COMMIT of it with a rollback: the commit reports the failure instead of a save, also when the
// failure was in rows a list asked for ahead and never read.
TEST_F(EngineTest, AServerTransactionThatAStatementAbortedIsNotReportedAsSaved) {
    if (!OnPostgres()) GTEST_SKIP() << "a failed statement leaves a file's transaction going";
    Engine& engine = *db.connection()->engine;
    for (const bool listAhead : {false, true}) {
        SCOPED_TRACE(listAhead ? "a list's rows asked for ahead" : "a statement");
        Transaction tx(db);
        kavorin::testing::RunEngineSql(db, "UPDATE Kayit SET adet = 50 WHERE Kayitno = 1");
        if (listAhead) {
            // Row 1500 divides by zero: its batch is asked for once the second is taken.
            auto cursor =
                engine.PrepareList("SELECT g, 1 / (g - 1500) FROM generate_series(1, 3000) g");
            for (int i = 0; i < 200; ++i) ASSERT_TRUE(cursor->Next());
        } else {
            EXPECT_THROW(kavorin::testing::RunEngineSql(db, "INSERT INTO Yok (a) VALUES (1)"),
                         DbError);
        }
        EXPECT_THROW(tx.Commit(), DbError);
        EXPECT_EQ(db.OpenRecordset("SELECT adet FROM Kayit WHERE Kayitno = 1").Integer(0), 2);
    }
}

// The statistics' YEAR() and MONTH() conditions (read through the date column's index) give what
// the functions give, for any text in the date column; a date minus a date is its days.
TEST_F(EngineTest, YearAndMonthConditionsCountAsTheFunctionsDo) {
    kavorin::testing::RunEngineSql(db, PortableSql(R"(
        CREATE TABLE D (id INTEGER PRIMARY KEY AUTOINCREMENT, tarih TEXT, bitis TEXT,
            marka TEXT COLLATE TRNOCASE);
        CREATE INDEX D_tarih ON D (tarih);
        INSERT INTO D (tarih, bitis, marka) VALUES
            ('2024-03-05', '2024-03-09', 'A'), ('2024-03-31 23:59:00', '2024-04-02', 'B'),
            ('2024-03-01', NULL, 'a'), ('2024-12-31', '2025-01-03', 'C'),
            ('2024-01-01', '2024-01-01 12:00:00', 'A'), ('2023-03-15', '2023-03-20', 'A'),
            ('2025-03-01', '2025-03-01', 'B'), ('2024-3-5', NULL, 'A'), ('abc', NULL, 'A'),
            (NULL, NULL, 'A'), ('2024', NULL, 'A'), ('20240305', NULL, 'A'),
            ('2024-03', NULL, 'A'), ('2024-0a-01', NULL, 'A'), ('2024-03-1x', NULL, 'A'),
            ('2024-03-05x', NULL, 'A'), ('2024-1-101', NULL, 'A'), ('0999-03-01', NULL, 'A');
    )"));
    struct Case {
        const char* condition;
        long long count;
    };
    const Case cases[] = {
        {"MONTH(tarih) = 3 AND YEAR(tarih)=2024", 4},
        {"MONTH(tarih) = 3 AND YEAR(tarih)=2024 AND marka = 'a'", 3},
        {"YEAR(tarih)=2024", 6},
        {"YEAR(tarih)=999", 1},
        {"MONTH(tarih) = 12 AND YEAR(tarih)=2024", 1},
        {"MONTH(tarih) = 13 AND YEAR(tarih)=2024", 0},
        {"marka = 'B' AND YEAR(tarih)=2025", 1},
    };
    for (const Case& c : cases) {
        const std::string jet = std::string("SELECT Count(id) FROM D WHERE ") + c.condition;
        auto rs = db.OpenRecordset(jet);
        EXPECT_EQ(rs.Value(0), Value(c.count)) << rs.TranslatedSql();
        EXPECT_EQ(rs.FieldName(0), "Count(id)");
        // Under OR the functions stand as written.
        EXPECT_EQ(db.OpenRecordset(jet + " OR id < 0").Value(0), Value(c.count)) << c.condition;
        EXPECT_NE(rs.TranslatedSql().find("tarih >= '"), std::string::npos) << rs.TranslatedSql();
    }
    auto days = db.OpenRecordset(
        "SELECT Count(id), SUM(bitis - tarih) FROM D WHERE YEAR(tarih)=2024 AND marka <> 'C'");
    EXPECT_EQ(days.Value(0), Value(5));
    EXPECT_NEAR(days.Value(1).Number(), 4 + (1 + 1.0 / 1440) + 0.5, 1e-9);
    EXPECT_TRUE(
        db.OpenRecordset("SELECT SUM(bitis - tarih) FROM D WHERE tarih = '2024-03-01'").IsNull(0));
    // DAY() as well: Null for a text that does not begin with a date.
    auto day = db.OpenRecordset("SELECT Count(DAY(tarih)), SUM(DAY(tarih)) FROM D");
    EXPECT_EQ(day.Value(0), Value(9));
    EXPECT_EQ(day.Number(1), 91);
}

// A date minus a date gives the file's numbers for any two texts: days (dates before 1900 and
// after 2100, a day or month past its end), a fraction of a day for a time (seconds cut short),
// Null for Null, and for a text that is no date the difference of the numbers the texts begin
// with. The statistics' sums of them add up the same.
TEST_F(EngineTest, ADateMinusADateGivesTheFilesNumbersForAnyText) {
    struct Case {
        const char* end;    // Null for nullptr
        const char* start;  // Null for nullptr
        std::optional<double> days;
    };
    const Case cases[] = {
        {"2024-03-15", "2024-02-28", 16},
        {"2024-03-15 12:00", "2024-03-15", 0.5},
        {"2024-03-16", "2024-03-15 18:00:30", 1 - 64830 / 86400.0},
        {"2024-03-15 10:00:5", "2024-03-15", 10 / 24.0},
        {"2024-03-15 10:00:5x", "2024-03-15", 36005 / 86400.0},
        {"2024-03-15 25:99", "2024-03-15", (25 * 3600 + 99 * 60) / 86400.0},
        {"2024-03-15T10:00", "2024-03-14", 1},
        {"2024-03-01", "2024-02-30", 0},
        {"2024-03-05x", "2024-03-04", 1},
        {"2025-01-01", "2024-13-01", 0},
        {"2000-03-00", "2000-02-28", 1},
        {"1899-12-31", "1900-01-01", -1},
        {"2101-03-01", "2100-02-28", 366},
        {"0001-01-01", "0000-01-01", 366},
        {"2024-03-05", "", 2024},
        {"2024-03-05", "15.03.2024", 2024 - 15.03},
        {"2024-03-05", "2024-3-5", 0},
        {"2024-03-06", nullptr, std::nullopt},
        {nullptr, "2024-01-01", std::nullopt},
        {"12", " 5 ", 7},
        {"abc", "1e2", -100},
        {" +.5x", "", 0.5},
    };
    kavorin::testing::RunEngineSql(
        db,
        PortableSql(
            "CREATE TABLE E (id INTEGER PRIMARY KEY, tarih TEXT, bitis TEXT); CREATE INDEX E_bitis "
            "ON E (bitis);"));
    const auto quoted = [](const char* text) {
        return text ? "'" + std::string(text) + "'" : std::string("NULL");
    };
    int id = 0;
    for (const Case& c : cases)
        kavorin::testing::RunEngineSql(db, "INSERT INTO E (id, tarih, bitis) VALUES (" +
                                               std::to_string(++id) + ", " + quoted(c.start) +
                                               ", " + quoted(c.end) + ")");
    id = 0;
    for (const Case& c : cases) {
        const Value v =
            db.OpenRecordset("SELECT bitis - tarih FROM E WHERE id = " + std::to_string(++id))
                .Value(0);
        SCOPED_TRACE(quoted(c.end) + " - " + quoted(c.start));
        ASSERT_EQ(v.IsNull(), !c.days);
        if (c.days) EXPECT_NEAR(v.Number(), *c.days, 1e-9);
    }
    for (const char* month : {"", "MONTH(bitis) = 3 AND "}) {
        long long count = 0;
        double sum = 0;
        for (const Case& c : cases)
            if (c.end && std::string_view(c.end).starts_with(*month ? "2024-03-" : "2024-")) {
                ++count;
                sum += c.days.value_or(0);
            }
        auto rs =
            db.OpenRecordset(std::string("SELECT Count(id), SUM(bitis - tarih) FROM E WHERE ") +
                             month + "YEAR(bitis)=2024");
        EXPECT_EQ(rs.Value(0), Value(count)) << month;
        EXPECT_NEAR(rs.Number(1), sum, 1e-9) << rs.TranslatedSql();
    }
}

// Each statement is a round trip to a server: a count, a short list and a transaction send one
// statement each (what the translator learns of the columns once is left out), and the
// benchmark's delay is waited out before each.
TEST_F(EngineTest, CountsTheStatementsItSends) {
    const auto sent = [&](const std::function<void()>& work) {
        work();  // the columns learnt
        const std::int64_t before = StatementsSent(db);
        work();
        return StatementsSent(db) - before;
    };
    EXPECT_EQ(sent([&] { ResultModel::Open(db, "SELECT Count(adsoy) FROM Kayit WHERE adet > 1"); }),
              1);
    EXPECT_EQ(
        sent([&] {
            EXPECT_EQ(
                ResultModel::Open(db, "SELECT TOP 2 adsoy FROM Kayit WHERE adet > 0").RowCount(),
                2);
        }),
        1);
    EXPECT_EQ(sent([&] { EXPECT_EQ(db.OpenRecordset("SELECT * FROM Kayit").RecordCount(), 3); }),
              1);
    EXPECT_EQ(sent([&] {
                  Transaction tx(db);
                  tx.Commit();
              }),
              2);

    TrafficOf(db).delay = std::chrono::milliseconds(5);
    const auto start = std::chrono::steady_clock::now();
    db.OpenRecordset("SELECT * FROM Kayit");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
    TrafficOf(db).delay = {};
}

// The speed benchmark sends again what a server connection sent: each statement is kept as it
// went, with its parameters and the connection it went over (a list read apart goes over one of
// its own); without a log nothing is kept.
TEST_F(EngineTest, KeepsWhatItSendsInTheLogOfItsTraffic) {
    if (!OnPostgres()) GTEST_SKIP() << "the benchmark reads a file's statements from its trace";
    std::vector<SentStatement> log;
    TrafficOf(db).log = &log;
    {
        auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
        rs.AddNew();
        rs.Set("adsoy", Value("ŞULE"));
        rs.Update();
    }
    const ResultModel list = ResultModel::Open(db, "SELECT adsoy FROM Kayit ORDER BY adsoy");
    TrafficOf(db).log = nullptr;
    const std::size_t kept = log.size();
    db.OpenRecordset("SELECT * FROM Kayit");
    EXPECT_EQ(log.size(), kept);

    const auto holds = [&log](std::string_view text) {
        return std::ranges::find_if(
            log, [text](const SentStatement& s) { return s.sql.find(text) != std::string::npos; });
    };
    const auto insert = holds("INSERT INTO");
    ASSERT_NE(insert, log.end());
    EXPECT_TRUE(insert->withParams);
    EXPECT_NE(std::ranges::find(insert->params, std::optional<std::string>("ŞULE")),
              insert->params.end());
    const auto cursor = holds("DECLARE");
    ASSERT_NE(cursor, log.end());
    EXPECT_FALSE(cursor->withParams);
    EXPECT_NE(cursor->connection, insert->connection);
}

// A table that another connection holds locked: the first load of a recordset opened to write is
// told as the busy table it meets, in the program's words without the statement, never as a
// query whose rows cannot be changed; a write to such a query (a count) is refused without the
// statement either.
TEST_F(EngineTest, ATableHeldByAnotherConnectionIsToldBusyAndNoMessageShowsTheStatement) {
    sqlite3* holder = nullptr;
    Database other;
    if (OnPostgres()) {
        other = Second();
        kavorin::testing::RunEngineSql(other, "BEGIN; LOCK TABLE kayit IN ACCESS EXCLUSIVE MODE");
    } else {
        // A file without its write-ahead log (a disk that cannot hold one): a writer's lock
        // holds readers off.
        kavorin::testing::RunEngineSql(db, "PRAGMA journal_mode=DELETE");
        ASSERT_EQ(
            sqlite3_open_v2((dir_ / "test.db").c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    testing::SetBusyWait(db, 50);
    try {
        db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
        ADD_FAILURE() << "the busy table went unnoticed";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number() & 0xFF, SQLITE_BUSY) << e.Number() << " " << e.Description();
        EXPECT_EQ(e.Description(), EngineErrorText(SQLITE_BUSY, "", ""));
    }
    if (holder) {
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    } else {
        kavorin::testing::RunEngineSql(other, "ROLLBACK");
    }
    auto sum = db.OpenRecordset("SELECT Count(Kayitno) FROM Kayit");
    EXPECT_EQ(sum.Integer(0), 3);
    try {
        sum.AddNew();
        ADD_FAILURE() << "a count took a row";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::NotUpdatable));
        EXPECT_EQ(e.Description().find("SELECT"), std::string::npos) << e.Description();
    }
}

// The copy of a server's schema before a step (pg_dump) and another program's step never run
// together: a copy behind a step that holds the tables is told busy within the lock time-out
// (which the start waits out, as another program's work), not left to pg_dump's own wait for the
// tables; and once the step is done the copy finds the schema past the version it was to copy,
// and makes none.
TEST_F(EngineTest, ACopyBeforeAStepWaitsForAnotherProgramsStepAndFindsItDone) {
    if (!OnPostgres()) GTEST_SKIP() << "a file's copy and its steps take its write lock alike";
    kavorin::testing::RunEngineSql(
        db, "CREATE TABLE kv_surum (surum integer); INSERT INTO kv_surum VALUES (1)");
    const Database other = Second();
    testing::SetBusyWait(other, 300);
    const Database watcher = Second();
    const auto stepping = [&] {
        return watcher
                   .OpenRecordset(
                       "SELECT Count(*) FROM pg_locks WHERE mode = 'AccessExclusiveLock' AND "
                       "granted AND relation = 'kayit'::regclass")
                   .Integer(0) > 0;
    };
    std::thread step([&] {
        db.connection()->engine->RunSchemaStep(
            ServerScript("LOCK TABLE kayit IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(3)"), 2, {});
    });
    while (!stepping()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto copy = dir_ / "kopya.pgdump";
    std::optional<DbError> failure;
    try {
        other.connection()->engine->Backup(copy, 1, {});
    } catch (const DbError& e) {
        failure = e;
    }
    step.join();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(IsBusy(failure->Number())) << failure->Number() << " " << failure->Description();

    EXPECT_FALSE(other.connection()->engine->Backup(copy, 1, {}));
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// A new row, an edit and a deletion made outside any transaction, under a fault before each of
// the statements they send: on the server the connection ended by the server, on a file the
// statement failing. Each write is done whole and told as done, or told as not done with nothing
// of it written; only a connection lost while its COMMIT was on its way is told as not known.
TEST_F(EngineTest, AWriteIsToldNotDoneOnlyWhenNothingOfItWasWritten) {
    const Database other = Second();
    const auto state = [&] {
        std::string out;
        for (auto rs =
                 other.OpenRecordset("SELECT Kayitno, adsoy, adet FROM Kayit ORDER BY Kayitno");
             !rs.Eof(); rs.MoveNext())
            out += rs.Text(0) + " " + rs.Text(1) + " " + rs.Text(2) + ";";
        return out;
    };
    struct Write {
        const char* name;
        std::function<void(int round)> run;
    };
    const Write writes[] = {
        {"a new row",
         [&](int round) {
             auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
             rs.AddNew();
             rs.Set("adsoy", "YENİ " + std::to_string(round));
             rs.Update();
             EXPECT_EQ(rs.Text("adsoy"), "YENİ " + std::to_string(round));
             EXPECT_EQ(rs.Integer("Kayitno"), rs.LastKey());
         }},
        {"an edit",
         [&](int round) {
             auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 1");
             rs.Edit();
             rs.Set("adet", 100 + round);
             rs.Update();
             EXPECT_EQ(rs.Integer("adet"), 100 + round);
         }},
        {"a deletion",
         [&](int) {
             auto rs = db.OpenRecordset("SELECT * FROM Kayit ORDER BY Kayitno DESC");
             rs.Delete();
         }},
    };
    int unknown = 0;
    for (const Write& w : writes) {
        for (int at = 1;; ++at) {
            SCOPED_TRACE(std::string(w.name) + ", fault before statement " + std::to_string(at));
            const std::string before = state();
            std::string pid;
            if (OnPostgres()) {
                const auto q = db.connection()->engine->Prepare("SELECT pg_backend_pid()");
                ASSERT_TRUE(q->Next());
                pid = std::to_string(q->Integer(0));
            }
            bool met = false;
            SetStatementFault(db, [&](std::int64_t n, std::string_view) {
                if (n != at) return;
                met = true;
                if (!OnPostgres()) throw DbError(SQLITE_IOERR, "disk I/O error");
                kavorin::testing::RunEngineSql(other, "SELECT pg_terminate_backend(" + pid + ")");
                const auto gone = [&] {
                    const auto q = other.connection()->engine->Prepare(
                        "SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid);
                    return q->Next() && q->Integer(0) == 0;
                };
                for (int i = 0; i < 500 && !gone(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
            std::optional<DbError> failure;
            try {
                w.run(at);
            } catch (const DbError& e) {
                failure = e;
            }
            SetStatementFault(db, nullptr);
            if (!met) break;  // every statement of the write was met
            const std::string after = state();
            if (failure && failure->Number() == static_cast<int>(DbErrorCode::OutcomeUnknown)) {
                ++unknown;
                EXPECT_EQ(failure->Description(), kOutcomeUnknownText);
            } else if (failure) {
                EXPECT_EQ(after, before) << failure->Description();
            } else {
                EXPECT_NE(after, before);
            }
        }
    }
    EXPECT_EQ(unknown, OnPostgres() ? 3 : 0);
}

// Each statement of a transaction of two rows fails in each way a connection fails: refused (as a
// lock waited out refuses it), its connection lost before it went, or its answer lost after it
// ran. The connection stands outside any transaction afterwards; the rows are stored both or
// neither, both only when the failure was told as not known; and the next transaction commits its
// own rows alone.
TEST_F(EngineTest, AFailureInsideATransactionEndsItWhereverItFalls) {
    const auto stored = [&](const std::string& name) {
        return db.OpenRecordset("SELECT COUNT(*) FROM Kayit WHERE adsoy LIKE '" + name + "*'")
            .Integer(0);
    };
    const auto write = [&](const std::string& name) {
        Transaction tx(db);
        for (const char* row : {"1", "2"}) {
            auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
            rs.AddNew();
            rs.Set("adsoy", name + row);
            rs.Update();
        }
        tx.Commit();
    };
    enum class Way { Refused, LostBefore, AnswerLost };
    int round = 0;
    for (const Way way : {Way::Refused, Way::LostBefore, Way::AnswerLost}) {
        for (int at = 1;; ++at) {
            SCOPED_TRACE("way " + std::to_string(static_cast<int>(way)) + ", statement " +
                         std::to_string(at));
            const std::string name = "R" + std::to_string(++round) + "-";
            bool met = false;
            SetStatementFault(db, [&](std::int64_t n, std::string_view) {
                if (n != at) return StatementFate::Sent;
                met = true;
                if (way == Way::Refused) throw DbError(5, "database is locked");
                return way == Way::LostBefore ? StatementFate::LostBefore
                                              : StatementFate::AnswerLost;
            });
            std::optional<DbError> failure;
            try {
                write(name);
            } catch (const DbError& e) {
                failure = e;
            }
            SetStatementFault(db, nullptr);
            if (!met) break;  // every statement of the transaction was met
            EXPECT_FALSE(testing::InsideTransaction(db));
            const long long rows = stored(name);
            if (failure && failure->Number() == static_cast<int>(DbErrorCode::OutcomeUnknown))
                EXPECT_TRUE(rows == 0 || rows == 2) << rows;
            else
                EXPECT_EQ(rows, failure ? 0 : 2);
            const std::string next = "N" + std::to_string(round) + "-";
            write(next);
            EXPECT_EQ(stored(name), rows);
            EXPECT_EQ(stored(next), 2);
        }
    }
}

TEST_F(EngineTest, AConnectionEndedWhileIdleIsOpenedAgainAndOneEndedInASaveIsReported) {
    if (!OnPostgres()) GTEST_SKIP() << "a file has no connection to lose";
    const Database other = Second();
    db.OpenRecordset("SELECT * FROM Kayit");
    // The server ends every other connection of this database (their server processes are gone
    // once it has).
    kavorin::testing::RunEngineSql(
        other,
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname ="
        " current_database() AND pid <> pg_backend_pid();"
        "DO $$ BEGIN WHILE EXISTS (SELECT 1 FROM pg_stat_activity WHERE datname ="
        " current_database() AND pid <> pg_backend_pid() AND backend_type = 'client backend')"
        " LOOP PERFORM pg_sleep(0.01); PERFORM pg_stat_clear_snapshot(); END LOOP; END $$");
    // Nothing was under way: the statement runs on a connection opened again.
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Kayit").RecordCount(), 3);

    // Lost inside a transaction: the commit fails instead of reporting a save.
    {
        Transaction tx(db);
        kavorin::testing::RunEngineSql(db, "UPDATE Kayit SET adet = 99");
        kavorin::testing::RunEngineSql(
            other,
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname ="
            " current_database() AND pid <> pg_backend_pid()");
        EXPECT_THROW(kavorin::testing::RunEngineSql(db, "UPDATE Kayit SET adet = 98"), DbError);
        EXPECT_THROW(tx.Commit(), DbError);
    }
    EXPECT_EQ(db.OpenRecordset("SELECT Count(Kayitno) FROM Kayit WHERE adet = 99").Integer(0), 0);
}

// A workstation that goes silent inside a save (stopped, switched off, cut off) holds the write
// lock no longer than the server's bound on a silent transaction, which every save of the program
// carries and a list's snapshot does not. Meanwhile another workstation's save is told that
// another computer is saving; once the server ended the silent session (the bound shortened
// here), the other saves, and the silent one, when it wakes, is never told its save was done:
// not done, or, woken with its COMMIT on the way, not known.
TEST_F(EngineTest, AWorkstationSilentInsideASaveHoldsTheOthersOnlyWithinTheServersBound) {
    if (!OnPostgres()) GTEST_SKIP() << "a file's lock goes with its process";
    const auto setting = [](const Database& on) {
        return testing::detail::ServerRows(on, "SHOW idle_in_transaction_session_timeout").at(0);
    };
    const auto saved = [&](const Database& on, const char* name) {
        return on
            .OpenRecordset("SELECT Count(Kayitno) FROM Kayit WHERE adsoy = '" + std::string(name) +
                           "'")
            .Integer(0);
    };
    const std::string busy =
        "Başka bir bilgisayar şu anda kayıt yapıyor; bu işlem yapılmadı. O bilgisayarın kaydı "
        "bitince yeniden deneyin; çok kayda dağılan bir ödeme gibi uzun bir kayıt bir dakikadan "
        "uzun sürebilir. Kayıt sırasında kapanan, donan ya da ağdan kopan bir bilgisayar varsa "
        "sunucu onun yarım kalan kaydını en çok bir dakika içinde geri alır; ardından kayıt "
        "yapılabilir.";
    enum class Wakes { AtAStatement, AtTheCommit, AsTheCommitGoes };
    struct Case {
        const char* name;
        Wakes wakes;
    };
    for (const Case c : {Case{"wakes at a statement", Wakes::AtAStatement},
                         Case{"wakes at the commit", Wakes::AtTheCommit},
                         Case{"wakes as its commit goes", Wakes::AsTheCommitGoes}}) {
        SCOPED_TRACE(c.name);
        Database other = Second();
        testing::SetBusyWait(other, 50);
        EXPECT_EQ(setting(db), "0");  // outside a save: a list's snapshot is not bound
        // Silent until the server ended the session, while the other saves.
        const auto silent = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            Transaction next(other);
            kavorin::testing::RunEngineSql(other, "INSERT INTO Kayit (adsoy) VALUES ('ÖTEKİ')");
            next.Commit();
        };
        std::optional<DbError> woke;
        try {
            Transaction tx(db);
            EXPECT_EQ(setting(db), kSaveSilenceLimit);
            kavorin::testing::RunEngineSql(db, "INSERT INTO Kayit (adsoy) VALUES ('SESSİZ')");
            kavorin::testing::RunEngineSql(
                db, "SET LOCAL idle_in_transaction_session_timeout = '300ms'");
            try {
                Transaction waiting(other);
                ADD_FAILURE() << "two writers at once";
            } catch (const DbError& e) {
                EXPECT_EQ(e.Number(), SQLITE_BUSY);
                EXPECT_EQ(e.Description(), busy);
            }
            if (c.wakes == Wakes::AsTheCommitGoes) {
                // Past the look at the session before the COMMIT, the COMMIT on its way.
                SetStatementFault(db, [&](std::int64_t, std::string_view sql) {
                    if (sql == "COMMIT") silent();
                });
            } else {
                silent();
            }
            if (c.wakes == Wakes::AtAStatement)
                kavorin::testing::RunEngineSql(db, "UPDATE Kayit SET adet = 7 WHERE Kayitno = 1");
            tx.Commit();
        } catch (const DbError& e) {
            woke = e;
        }
        SetStatementFault(db, nullptr);
        ASSERT_TRUE(woke) << "a save the server ended was told as saved";
        // Woken with its COMMIT on the way, past the look at the session, the connection ends
        // without a word of why: whether the COMMIT was taken is not known.
        if (c.wakes == Wakes::AsTheCommitGoes) {
            EXPECT_EQ(woke->Number(), static_cast<int>(DbErrorCode::OutcomeUnknown));
        } else {
            EXPECT_EQ(woke->Number(), static_cast<int>(DbErrorCode::ConnectionLost));
            EXPECT_EQ(woke->Description(), kLostText);
        }
        EXPECT_EQ(saved(other, "SESSİZ"), 0);
        EXPECT_EQ(saved(other, "ÖTEKİ"), 1);
        EXPECT_EQ(other.OpenRecordset("SELECT adet FROM Kayit WHERE Kayitno = 1").Integer(0), 2);
        kavorin::testing::RunEngineSql(other, "DELETE FROM Kayit WHERE adsoy = 'ÖTEKİ'");
    }
}

TEST(PgDump, ThePasswordStaysOffTheCommandLine) {
    for (const char* conninfo :
         {"host=db.local port=5433 user=usta password='s3cr et' dbname=servis",
          "postgresql://usta:s3cr%20et@db.local:5433/servis"}) {
        SCOPED_TRACE(conninfo);
        const PgDumpCall call =
            PgDumpArguments({conninfo, "prodata"}, std::filesystem::path("/tmp/yedek.pgdump"));
        ASSERT_TRUE(call.password);
        EXPECT_EQ(*call.password, "s3cr et");
        std::string all;
        for (const std::string& a : call.args) all += a + "\n";
        EXPECT_EQ(all.find("s3cr"), std::string::npos) << all;
        for (const char* wanted :
             {"--schema=prodata\n", "--file=/tmp/yedek.pgdump\n", "host='db.local'", "port='5433'",
              "user='usta'", "dbname='servis'", "connect_timeout='10'"})
            EXPECT_NE(all.find(wanted), std::string::npos) << wanted << " in " << all;
    }
    EXPECT_FALSE(PgDumpArguments({"host=/tmp dbname=x", "prodata"}, "/tmp/y").password);
}

// pg_dump waits for the server as the program's connections do: the connection's time-out, the
// default one where none is given or 0 (libpq's "without end") is, and the system's probes of a
// silent network.
TEST(PgDump, WaitsForTheServerAsTheProgramsConnectionsDo) {
    struct Case {
        const char* conninfo;
        const char* timeout;
    };
    for (const Case& c : {Case{"host=db.local dbname=servis", "connect_timeout='10'"},
                          Case{"host=db.local connect_timeout=0", "connect_timeout='10'"},
                          Case{"host=db.local connect_timeout=3", "connect_timeout='3'"}}) {
        SCOPED_TRACE(c.conninfo);
        std::string all;
        for (const std::string& a : PgDumpArguments({c.conninfo, "prodata"}, "/tmp/y").args)
            all += a + "\n";
        EXPECT_NE(all.find(c.timeout), std::string::npos) << all;
        EXPECT_EQ(all.find("connect_timeout='0'"), std::string::npos) << all;
        EXPECT_NE(all.find("keepalives_idle=10"), std::string::npos) << all;
        EXPECT_NE(all.find("tcp_user_timeout=30000"), std::string::npos) << all;
        // ...and waits for the tables' locks no longer than its bound.
        EXPECT_NE(
            all.find("\n--lock-wait-timeout=" + std::to_string(kDumpLockWait.count()) + "s\n"),
            std::string::npos)
            << all;
    }
}

// pg_dump that goes silent with its server (a frozen server, a computer that hangs) is stopped
// as a statement is given up: some 20 s, the half-made backup removed and the reason told.
TEST(PgDump, ASilentServerStopsTheBackupWithinItsBound) {
    const kavorin::testing::SilentServer silent;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kv_dump_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "bin");
    // A pg_dump that starts its file and then hears nothing more.
    std::ofstream(dir / "bin" / "pg_dump")
        << "#!/bin/sh\nfor a; do case $a in --file=*) echo yarim >\"${a#--file=}\";; esac; "
           "done\nexec /bin/sleep 600\n";
    std::filesystem::permissions(dir / "bin" / "pg_dump", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir / "bin").c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    std::optional<DbError> failure;
    try {
        DumpSchema({"host=127.0.0.1 port=" + std::to_string(silent.Port()) +
                        " user=kavorin dbname=kavorin connect_timeout=2",
                    "prodata"},
                   dir / "yedek.pgdump");
    } catch (const DbError& e) {
        failure = e;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), static_cast<int>(DbErrorCode::BackupFailed));
    EXPECT_NE(failure->Description().find("yanıt vermiyor ve yeni bir bağlantıya da yanıt "
                                          "vermedi; pg_dump durduruldu. Yarım kalan yedek "
                                          "dosyası (yedek.pgdump) silindi"),
              std::string::npos)
        << failure->Description();
    EXPECT_GE(took, kQuietBeforeAsking);
    EXPECT_LT(took, kQuietBeforeAsking + kAskLimit + std::chrono::seconds(5));
    EXPECT_FALSE(std::filesystem::exists(dir / "yedek.pgdump"));
    std::filesystem::remove_all(dir);
}

// A connection file read back gives the connection it was written from, whatever its values hold;
// a value its lines cannot hold is refused rather than changed.
TEST(PgConnectionFile, ReadsBackWhatItWrote) {
    const auto settings = [](const std::string& conninfo) {
        std::map<std::string, std::string> out;
        PQconninfoOption* options = db::Pq().PQconninfoParse(conninfo.c_str(), nullptr);
        for (const PQconninfoOption* o = options; o && o->keyword; ++o)
            if (o->val) out[o->keyword] = o->val;
        db::Pq().PQconninfoFree(options);
        return out;
    };
    const auto path = std::filesystem::temp_directory_path() /
                      ("kv_conn_" + std::to_string(std::random_device()()));
    for (const char* conninfo :
         {"host=/tmp/kv dbname=servis user=kavorin",
          "host='/tmp/atölye verisi' user='us\\'ta' password='a b\\\\c\\'d' dbname=x",
          "postgresql://usta:s3cr%20et@db.local:5433/servis?application_name=a%5C%27b"}) {
        SCOPED_TRACE(conninfo);
        WritePgConnectionFile(path, {conninfo, "prodata 2"});
        const auto read = ReadPgConnectionFile(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(settings(read->conninfo), settings(conninfo));
        EXPECT_EQ(read->schema, "prodata 2");
        // Written again from what was read: the same file.
        const std::string first = testing::ReadText(path);
        WritePgConnectionFile(path, *read);
        EXPECT_EQ(testing::ReadText(path), first);
    }
    EXPECT_EQ(settings("user='us\\'ta' password='a b\\\\c\\'d'")["password"], "a b\\c'd");
    for (const PgConnectionFile& bad :
         {PgConnectionFile{"host=x password='a\nb'", "p"},
          PgConnectionFile{"host=x password='ab '", "p"}, PgConnectionFile{"host=x", "p\nq"},
          PgConnectionFile{"host='x", "p"}})
        EXPECT_THROW(WritePgConnectionFile(path, bad), DbError) << bad.conninfo;
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace kavorin::db
