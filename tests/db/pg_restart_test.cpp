// The server restarted while a save is in flight, on a throw-away cluster of the test's own (the
// run's cluster serves every other test at the same time and stays up): the save reports the
// lost connection, nothing of it is written, and the next action opens the connection again.
// Restarted while the program stands idle, nothing is told: the next action opens its
// connections again and runs.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "db/OwnCluster.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Engine.h"
#include "platform/db/Internal.h"
#include "platform/db/PgConnect.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultModel.h"
#include "platform/db/Transaction.h"
#include "support/RunEngineSql.h"
#include "support/StatementFaults.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

using testing::OnPostgres;
using testing::OwnCluster;
using testing::PortableSql;

// One throw-away cluster for the tests here.
class PgRestart : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (OnPostgres()) cluster_ = std::make_unique<OwnCluster>("pgr");
    }
    static void TearDownTestSuite() { cluster_.reset(); }
    void SetUp() override {
        if (!OnPostgres()) GTEST_SKIP() << "a file has no server to restart";
        ASSERT_TRUE(cluster_->Started()) << "the cluster of these tests did not start";
        conn_ = cluster_->Dir() / "veri.conn";
        WritePgConnectionFile(conn_, {cluster_->Conninfo(), "public"});
        db = Database(conn_);
        kavorin::testing::RunEngineSql(db, "DROP TABLE IF EXISTS Kayit, Kasa, kv_adlar");
        kavorin::testing::RunEngineSql(
            db,
            PortableSql("CREATE TABLE Kayit (Kayitno INTEGER PRIMARY KEY, adsoy TEXT, toplam REAL);"
                        "INSERT INTO Kayit (Kayitno, adsoy, toplam) VALUES (1, 'ALİ', 100), (2, "
                        "'AYŞE', 50);"
                        "CREATE TABLE Kasa (kasaid INTEGER PRIMARY KEY, kasakayno INTEGER, "
                        "kasatutar REAL);"));
    }
    void TearDown() override { db.Close(); }
    static void Restart() { cluster_->Restart(); }
    // What the tables hold, in one text.
    std::string Rows() const {
        std::string out;
        const ResultModel list =
            ResultModel::Open(db, "SELECT Kayitno, adsoy, toplam FROM Kayit ORDER BY Kayitno");
        for (int r = 0; r < list.RowCount(); ++r)
            out += list.Cell(r, 0) + " " + list.Cell(r, 1) + " " + list.Cell(r, 2) + ";";
        return out + " kasa " + db.OpenRecordset("SELECT Count(kasaid) FROM Kasa").Text(0);
    }
    static void ExpectLost(const std::function<void()>& action) {
        try {
            action();
            ADD_FAILURE() << "the lost connection went unnoticed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::ConnectionLost));
            // In Turkish alone: what the server and libpq said goes to the log.
            EXPECT_EQ(e.Description(), kLostText);
        }
    }

    static inline std::unique_ptr<OwnCluster> cluster_;
    std::filesystem::path conn_;
    Database db;
};

constexpr const char* kUntouched = "1 ALİ 100;2 AYŞE 50; kasa 0";

// A save of several statements (a payment row, the record's new total), the restart at each
// point of it: the next statement or the commit reports the loss, nothing of the save is
// there, and the next action (a list, the first thing to run on the new connection) works.
TEST_F(PgRestart, ASaveInFlightLeavesNothingAndTheNextActionReconnects) {
    struct Case {
        const char* name;
        int restartAfter;  // statements of the save run before the restart
    };
    for (const Case c : {Case{"before its first statement", 0}, Case{"between its statements", 1},
                         Case{"before its commit", 2}}) {
        SCOPED_TRACE(c.name);
        const char* save[] = {"INSERT INTO Kasa (kasaid, kasakayno, kasatutar) VALUES (1, 1, 30)",
                              "UPDATE Kayit SET toplam = toplam - 30 WHERE Kayitno = 1"};
        ExpectLost([&] {
            Transaction tx(db);
            for (int i = 0; i < 2; ++i) {
                if (i == c.restartAfter) Restart();
                kavorin::testing::RunEngineSql(db, save[i]);
            }
            if (c.restartAfter == 2) Restart();
            tx.Commit();
        });
        EXPECT_EQ(Rows(), kUntouched);
    }
    // Saved whole on the new connection.
    Transaction tx(db);
    kavorin::testing::RunEngineSql(
        db, "INSERT INTO Kasa (kasaid, kasakayno, kasatutar) VALUES (1, 1, 30)");
    kavorin::testing::RunEngineSql(db, "UPDATE Kayit SET toplam = toplam - 30 WHERE Kayitno = 1");
    tx.Commit();
    EXPECT_EQ(Rows(), "1 ALİ 70;2 AYŞE 50; kasa 1");
}

// A step of a save that ran in a save point of its own and failed is left behind by a caller
// that goes on with the save: after a lost connection, what follows must not run on a new
// connection outside the transaction (it would be written while the rest of the save is not).
TEST_F(PgRestart, TheRestOfASaveNeverRunsOnTheNewConnection) {
    ExpectLost([&] {
        Transaction tx(db);
        kavorin::testing::RunEngineSql(
            db, "INSERT INTO Kasa (kasaid, kasakayno, kasatutar) VALUES (1, 1, 30)");
        try {
            Transaction step(db);
            Restart();
            kavorin::testing::RunEngineSql(db,
                                           "UPDATE Kayit SET adsoy = 'YARIM' WHERE Kayitno = 2");
            step.Commit();
        } catch (const DbError&) {
            // the caller goes on without this step
        }
        kavorin::testing::RunEngineSql(db, "UPDATE Kayit SET toplam = 0 WHERE Kayitno = 1");
        tx.Commit();
    });
    EXPECT_EQ(Rows(), kUntouched);
}

// Restarted while the program stands idle, its connection and its lists' connection with
// nothing open: the next list (read through the lists' connection) and the next save run as if
// nothing had happened, each on a connection opened again quietly.
TEST_F(PgRestart, AfterARestartWhileIdleTheNextListAndSaveRun) {
    EXPECT_EQ(Rows(), kUntouched);
    Restart();
    EXPECT_EQ(Rows(), kUntouched);
    Restart();
    {
        Transaction tx(db);
        kavorin::testing::RunEngineSql(
            db, "INSERT INTO Kasa (kasaid, kasakayno, kasatutar) VALUES (1, 1, 30)");
        tx.Commit();
    }
    EXPECT_EQ(Rows(), "1 ALİ 100;2 AYŞE 50; kasa 1");
}

// A list read through a cursor, its later rows asked for after the restart: the rows it read are
// kept and the rest come as the lost connection, also once another action has opened the
// connection again (where the server knows no such cursor); and the end of the list sends nothing
// on the new connection (its COMMIT would end another transaction).
TEST_F(PgRestart, AListsLaterRowsAreTheLostConnectionAndItsEndSendsNothing) {
    kavorin::testing::RunEngineSql(
        db,
        "INSERT INTO Kayit (Kayitno, adsoy, toplam) SELECT g, 'K' || g, g FROM"
        " generate_series(3, 2600) g");
    const std::string kept = "1 ALİ 100;2 AYŞE 50;3 K3 3;";
    {
        const ResultModel list =
            ResultModel::Open(db, "SELECT Kayitno, adsoy FROM Kayit ORDER BY Kayitno");
        ASSERT_EQ(list.RowCount(), 2600);
        EXPECT_EQ(list.Cell(50, 1), "K51");
        Restart();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(list.Cell(1500, 1), "");  // past the rows read before the restart
        // The log says what the list tells: cut short, not an action that was not done.
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Liste okunurken yarıda kesildi. Veri tabanı sunucusuyla bağlantı "
                           "koptu. ["),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("yapılmadı"), std::string::npos) << log;
        EXPECT_EQ(list.Cell(50, 1), "K51");
        // The list knows it was cut short, why, and how many rows it holds.
        ASSERT_NE(list.CutShort(), nullptr);
        EXPECT_EQ(list.CutShort()->Number(), static_cast<int>(DbErrorCode::ConnectionLost));
        EXPECT_EQ(list.CutShort()->Cause(), "Veri tabanı sunucusuyla bağlantı koptu.");
        EXPECT_GT(list.RowsHeld(), 50);
        EXPECT_LT(list.RowsHeld(), 1500);
        EXPECT_EQ(list.RowCount(), 2600);
    }
    EXPECT_EQ(Rows().substr(0, kept.size()), kept);

    auto cursor =
        db.connection()->engine->PrepareList("SELECT kayitno FROM kayit ORDER BY kayitno");
    ASSERT_TRUE(cursor->Next());
    Restart();
    ExpectLost([&] { Rows(); });
    {
        Transaction tx(db);
        kavorin::testing::RunEngineSql(
            db, "INSERT INTO Kasa (kasaid, kasakayno, kasatutar) VALUES (1, 1, 30)");
        ExpectLost([&] {
            while (cursor->Next()) {
            }
        });
        cursor.reset();
    }  // rolled back
    EXPECT_EQ(Rows().substr(Rows().size() - 6), "kasa 0");
}

// Restarted while a list read inside a save has its next rows asked for: the save's next
// statement reports the loss (never run on a new connection outside the transaction), and
// nothing of the save is there.
TEST_F(PgRestart, ASaveWhoseListAskedForMoreRowsReportsTheLossAndLeavesNothing) {
    kavorin::testing::RunEngineSql(
        db,
        "INSERT INTO Kayit (Kayitno, adsoy, toplam) SELECT g, 'K' || g, g FROM"
        " generate_series(3, 2600) g");
    ExpectLost([&] {
        Transaction tx(db);
        kavorin::testing::RunEngineSql(
            db, "INSERT INTO Kasa (kasaid, kasakayno, kasatutar) VALUES (1, 1, 30)");
        const ResultModel list =
            ResultModel::Open(db, "SELECT Kayitno, adsoy FROM Kayit ORDER BY Kayitno");
        EXPECT_EQ(list.Cell(300, 1), "K301");  // its third batch is asked for
        Restart();
        kavorin::testing::RunEngineSql(db, "UPDATE Kayit SET toplam = 0 WHERE Kayitno = 1");
        tx.Commit();
    });
    const std::string rows = Rows(), kept = "1 ALİ 100;2 AYŞE 50;3 K3 3;";
    EXPECT_EQ(rows.substr(0, kept.size()), kept);
    EXPECT_EQ(rows.substr(rows.size() - 6), "kasa 0");
}

// A server that stops answering (every process of it stopped; its computer still takes what is
// sent, so the system's own probes never tell) is given up on within some 30 s, not waited for
// without end: a statement of a save as not done, its COMMIT as not known, and the log says so. A
// long statement of a server that answers is waited for. After the server goes on, the next action
// runs.
TEST_F(PgRestart, AServerThatStopsAnsweringIsGivenUpAndALongStatementIsNot) {
    using Clock = std::chrono::steady_clock;
    struct Case {
        const char* name;
        int pauseBefore;  // the statement of the save the server stops before (3: the COMMIT)
        DbErrorCode told;
    };
    for (const Case c : {Case{"a statement", 2, DbErrorCode::ConnectionLost},
                         Case{"the commit", 3, DbErrorCode::OutcomeUnknown}}) {
        SCOPED_TRACE(c.name);
        int statement = 0;
        kavorin::testing::SetStatementFault(db, [&](std::int64_t, std::string_view sql) {
            if (sql.starts_with("SELECT") || sql.starts_with("BEGIN")) return;
            if (++statement == c.pauseBefore) cluster_->Pause();
        });
        const auto start = Clock::now();
        std::optional<DbError> failure;
        ::testing::internal::CaptureStderr();
        try {
            Transaction tx(db);
            kavorin::testing::RunEngineSql(
                db, "INSERT INTO Kasa (kasaid, kasakayno, kasatutar) VALUES (1, 1, 30)");
            kavorin::testing::RunEngineSql(
                db, "UPDATE Kayit SET toplam = toplam - 30 WHERE Kayitno = 1");
            tx.Commit();
        } catch (const DbError& e) {
            failure = e;
        }
        const auto took = Clock::now() - start;
        const std::string log = ::testing::internal::GetCapturedStderr();
        kavorin::testing::SetStatementFault(db, nullptr);
        cluster_->Resume();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Number(), static_cast<int>(c.told)) << failure->Description();
        // The log says what the user was told, and why the server was given up.
        EXPECT_NE(log.find(failure->Description() + " [Sunucu "), std::string::npos) << log;
        EXPECT_LT(took, std::chrono::seconds(35));
        // A statement the server took once it went on is not written; a COMMIT is: not known
        // was the truth.
        std::string rows = Rows();
        for (int i = 0; i < 100 && c.told == DbErrorCode::OutcomeUnknown && rows == kUntouched;
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            rows = Rows();
        }
        EXPECT_EQ(rows, c.told == DbErrorCode::ConnectionLost ? std::string(kUntouched)
                                                              : "1 ALİ 70;2 AYŞE 50; kasa 1");
        kavorin::testing::RunEngineSql(db,
                                       "DELETE FROM Kasa; UPDATE Kayit SET toplam = 100 "
                                       "WHERE Kayitno = 1");
    }
    const auto start = Clock::now();
    kavorin::testing::RunEngineSql(db, "SELECT pg_sleep(12)");
    EXPECT_GE(Clock::now() - start, std::chrono::seconds(12));
    EXPECT_EQ(Rows(), kUntouched);
}

}  // namespace
}  // namespace kavorin::db
