// Why a connection to the server failed or broke, in the words the start-up shows: Turkish
// sentences chosen from what the connection tells without words, whatever the language of the
// host and the server; their own words go to the log.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "db/OwnCluster.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LibPq.h"
#include "platform/db/PgConnect.h"
#include "platform/db/PgDump.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/RunEngineSql.h"
#include "support/SilentServer.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

using testing::OnPostgres;
using testing::OwnCluster;
using testing::SilentServer;

TEST(PgConnectFailure, TheServersCodeIsReadWhateverLanguageItsWordsAreIn) {
    struct Case {
        const char* verbose;
        const char* state;
    };
    const Case cases[] = {
        {"connection to server at \"10.0.0.9\", port 5432 failed: FATAL:  28P01: password "
         "authentication failed for user \"kavorin\"",
         "28P01"},
        {"connection to server on socket \"/tmp/.s.PGSQL.5432\" failed: ÖLÜMCÜL (FATAL):  3D000: "
         "\"kavorin\" veritabanı mevcut değil",
         "3D000"},
        {"FATAL:  57P03: the database system is starting up\nFATAL:  57P03: ...", "57P03"},
        // libpq's own failures carry none.
        {"connection to server at \"10.0.0.9\", port 5432 failed: Bağlantı reddedildi\n\tIs the "
         "server running on that host and accepting TCP/IP connections?",
         ""},
        {"could not translate host name \"sunucu\" to address: Name or service not known", ""},
        {"server closed the connection unexpectedly:  maybe", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SqlStateOf(c.verbose), c.state) << c.verbose;
}

// A workstation without the client library (opened with the first connection) is told why it
// cannot connect, as a connection failure.
TEST(PgConnectFailure, MissingClientLibraryIsTold) {
    try {
        LoadLibPq("libkavorin-yok.so.5");
        FAIL() << "a missing library was loaded";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::ConnectionLost));
        EXPECT_TRUE(e.Description().starts_with(
            "Veri tabanı sunucusuna bağlanılamadı: bu bilgisayarda PostgreSQL istemci kitaplığı"))
            << e.Description();
        EXPECT_NE(e.Description().find("libkavorin-yok.so.5"), std::string::npos);
    }
}

// The process in the workshop's language for the time of a test: libpq and the system then word
// their messages in Turkish where they can ("Bağlantı reddedildi").
class TurkishMessages {
  public:
    TurkishMessages() : before_(std::setlocale(LC_ALL, nullptr)) {
        EXPECT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr)
            << "the Turkish locale is not installed (scripts/setup.sh)";
    }
    ~TurkishMessages() { std::setlocale(LC_ALL, before_.c_str()); }

  private:
    std::string before_;
};

// The test's own cluster, with a role that must give its password.
class PgConnectServer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!OnPostgres()) return;
        cluster_ = std::make_unique<OwnCluster>("pgc");
        if (!cluster_->Started()) return;
        kavorin::testing::RunEngineSql(Database(PgConnectionFile{cluster_->Conninfo(), "public"}),
                                       "CREATE ROLE kv_parolali LOGIN PASSWORD 'dogru-parola'");
        const auto hba = cluster_->Dir() / "data" / "pg_hba.conf";
        const std::string rest = testing::ReadText(hba);
        std::ofstream(hba) << "local all kv_parolali scram-sha-256\n" << rest;
        cluster_->Reload();
        // The server reads the file in its own time.
        const std::string asking = cluster_->Conninfo() + " user=kv_parolali passfile=/yok/pgpass";
        for (int i = 0; i < 100 && Reason(asking).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    static void TearDownTestSuite() { cluster_.reset(); }
    void SetUp() override {
        if (!OnPostgres()) GTEST_SKIP() << "needs a server of its own";
        ASSERT_TRUE(cluster_->Started()) << "the cluster of these tests did not start";
    }
    // What a failed connection tells (empty when it connects).
    static std::string Reason(const std::string& conninfo) {
        try {
            ConnectToServer(conninfo);
            return {};
        } catch (const DbError& e) {
            EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::ConnectionLost));
            return e.Description();
        }
    }

    static inline std::unique_ptr<OwnCluster> cluster_;
};

TEST_F(PgConnectServer, EachFailureIsToldInTurkishFromTheConnectionsStateAndCode) {
    const TurkishMessages turkish;
    const SilentServer silent;
    const std::string own = cluster_->Conninfo();
    struct Case {
        std::string conninfo;
        ConnectFailure kind;
        const char* state;
    };
    const Case cases[] = {
        {"host=127.0.0.1 port=1 user=kavorin dbname=postgres", ConnectFailure::Refused, ""},
        {"host=/tmp/kv_sunucu_yok user=kavorin dbname=postgres", ConnectFailure::NoServerHere, ""},
        {"host=kv-olmayan-sunucu.invalid user=kavorin dbname=postgres", ConnectFailure::UnknownName,
         ""},
        {"host=127.0.0.1 port=" + std::to_string(silent.Port()) +
             " connect_timeout=2 user=kavorin dbname=postgres",
         ConnectFailure::TimedOut, ""},
        {own + " user=kv_parolali password=yanlis-parola", ConnectFailure::Server, "28P01"},
        {own + " user=kv_parolali passfile=/yok/pgpass", ConnectFailure::NoPassword, ""},
        {own + " user=kv_kimse", ConnectFailure::Server, "28000"},
        {cluster_->Conninfo("kv_olmayan"), ConnectFailure::Server, "3D000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conninfo);
        ::testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        const std::string told = Reason(c.conninfo);
        const auto took = std::chrono::steady_clock::now() - start;
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(told.starts_with("Veri tabanı sunucusuna bağlanılamadı (sunucu ")) << told;
        EXPECT_TRUE(told.ends_with("). " + ConnectFailureReason(c.kind, c.state))) << told;
        // libpq's own words are in the log, behind what the user was told.
        EXPECT_NE(log.find(told + " ["), std::string::npos) << log;
        EXPECT_LT(took, std::chrono::seconds(5));
    }
    EXPECT_EQ(Reason(own + " user=kv_parolali password=dogru-parola"), "");
}

TEST_F(PgConnectServer, ALostConnectionIsToldInTurkishAndTheServersWordsGoToTheLog) {
    const TurkishMessages turkish;
    const Database db(PgConnectionFile{cluster_->Conninfo(), "public"});
    const Database other(PgConnectionFile{cluster_->Conninfo(), "public"});
    ::testing::internal::CaptureStderr();
    try {
        Transaction tx(db);
        kavorin::testing::RunEngineSql(db, "SELECT 1");
        kavorin::testing::RunEngineSql(
            other,
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname ="
            " current_database() AND pid <> pg_backend_pid()");
        kavorin::testing::RunEngineSql(db, "SELECT 2");
        ADD_FAILURE() << "the lost connection went unnoticed";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::ConnectionLost));
        EXPECT_EQ(e.Description(), kLostText);
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(std::string(kLostText) + " ["), std::string::npos) << log;
    EXPECT_NE(log.find("terminating connection"), std::string::npos) << log;
}

// A database without the schema a connection file names: the connection made to find that out
// is closed, every time (the server would keep a session for each until the program ends).
TEST_F(PgConnectServer, AConnectionThatCannotBeSetUpIsClosed) {
    const Database watcher(PgConnectionFile{cluster_->Conninfo(), "public"});
    const auto sessions = [&] {
        return watcher
            .OpenRecordset(
                "SELECT count(*) FROM pg_stat_activity WHERE datname = 'postgres' AND"
                " backend_type = 'client backend' AND pid <> pg_backend_pid()")
            .Integer(0);
    };
    for (int i = 0; i < 3; ++i) {
        ::testing::internal::CaptureStderr();
        try {
            const Database db(PgConnectionFile{cluster_->Conninfo(), "prodata"});
            ADD_FAILURE() << "a missing schema was opened";
        } catch (const DbError& e) {
            EXPECT_NE(e.Description().find("prodata şeması yok"), std::string::npos)
                << e.Description();
            // What the user is told is in the log too.
            const std::string log = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find(e.Description() + " ["), std::string::npos) << log;
        }
    }
    // A session ends as its server process notices that its connection closed.
    std::int64_t left = -1;
    for (int i = 0; i < 100 && (left = sessions()) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(left, 0);
}

// The backup before a step, on a server that asks for a password that nobody gave: pg_dump asks
// nobody for it (a prompt on the program's terminal or input would wait for ever, unseen), and
// the failure says that the password is missing, at once.
TEST_F(PgConnectServer, ABackupWithoutThePasswordIsToldAtOnceAndWaitsAtNoPrompt) {
    const TurkishMessages turkish;
    // Input that never answers, where a prompt without a terminal would read the password.
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const int keptInput = ::dup(0);
    ::dup2(input[0], 0);
    const auto copy = std::filesystem::temp_directory_path() /
                      ("kv_parolasiz_" + std::to_string(::getpid()) + ".pgdump");
    std::optional<DbError> failure;
    const auto start = std::chrono::steady_clock::now();
    ::testing::internal::CaptureStderr();
    try {
        DumpSchema({cluster_->Conninfo() + " user=kv_parolali passfile=/yok/pgpass", "public"},
                   copy);
    } catch (const DbError& e) {
        failure = e;
    }
    ::testing::internal::GetCapturedStderr();
    const auto took = std::chrono::steady_clock::now() - start;
    ::dup2(keptInput, 0);
    ::close(keptInput);
    ::close(input[0]);
    ::close(input[1]);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), static_cast<int>(DbErrorCode::BackupFailed));
    EXPECT_NE(failure->Description().find(ConnectFailureReason(ConnectFailure::NoPassword, "")),
              std::string::npos)
        << failure->Description();
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_FALSE(std::filesystem::exists(copy));
}

}  // namespace
}  // namespace kavorin::db
