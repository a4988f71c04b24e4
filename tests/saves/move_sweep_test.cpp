// The move onto a server (kavorin --sunucuya-tasi) under the sweep's faults, on the server pass:
// each statement the move sends the server fails once in each way a connection fails, and what
// the move tells is what the server and the program folder hold:
//
//   moved (exit 0)     the server holds the rows, the folder opens the server
//   not moved          the server's schemas as empty as before, the folder as it was
//   end not known      the server either way, the folder as it was
//
// told once, and no session of the move left inside a transaction on the server.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "SaveSweep.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/StatementTraffic.h"
#include "program/ServerMove.h"
#include "support/RunEngineSql.h"

namespace kavorin::saves {
namespace {

namespace fs = std::filesystem;
using kavorin::testing::OnPostgres;
using kavorin::testing::ReadText;
using kavorin::testing::RunEngineSql;
using kavorin::testing::SourceRoot;
using kavorin::testing::detail::ClusterConnection;
using kavorin::testing::detail::ServerRows;

// A connection file naming `schema` of the cluster's database `dbname`, in the folder `dir`.
db::Database OpenOnCluster(const fs::path& dir, const std::string& dbname,
                           const std::string& schema) {
    const fs::path file = dir / ("kv_" + dbname + "_" + schema + ".conn");
    db::WritePgConnectionFile(file, {ClusterConnection() + " dbname=" + dbname, schema});
    return db::Database(file);
}

// What the move starts from, made once: the two SQLite files of a workshop (a record, its
// payment, an SMS), and a database of the cluster whose schemas are at the program's version and
// empty, which each move's database is a copy of.
class Start {
  public:
    Start() : dir_(fs::temp_directory_path() / ("kv_mvsweep_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        const auto file = [&](const char* name, const std::string& kind,
                              std::span<const db::SchemaStep> steps, const std::string& rows) {
            const db::Database db = db::Database::Create(dir_ / name);
            RunEngineSql(db, ReadText(SourceRoot() / "data" / "schema" / (kind + ".sql")));
            db::ApplySchemaSteps(db, steps);
            RunEngineSql(db, rows + "PRAGMA wal_checkpoint(TRUNCATE);");
        };
        file("PRODATA.mdb", "prodata", db::MainFileSteps(),
             "INSERT INTO Kayit (Kayitno, adsoy, Geltar, toplam, odenen) VALUES (7, 'AYŞE KAYA', "
             "'2024-03-14', 150, 50);"
             "INSERT INTO Kasa (kasakayno, kasatarih, kasatutar, kasaislem) VALUES (7, "
             "'2024-03-14', 50, 'NSG');");
        file("SMSDATA.MDB", "smsdata", db::SmsFileSteps(),
             "INSERT INTO tblsmsdata (smskno, smstarih, smsbilgi, smsadet) VALUES (7, "
             "'2024-03-14', 'CİHAZINIZ HAZIR', 1);");
        template_ = "kv_mvt" + std::to_string(::getpid());
        Admin("CREATE DATABASE " + template_ + " TEMPLATE kavorin_sablon");
        {
            const db::Database db = OpenOnCluster(dir_, template_, "public");
            for (const std::string schema : {"prodata", "smsdata"}) {
                const fs::path pg = SourceRoot() / "data" / "schema" / "pg";
                RunEngineSql(db, "CREATE SCHEMA " + schema + "; SET search_path = " + schema +
                                     ", public;\n" + ReadText(pg / (schema + ".sql")) + "\n" +
                                     ReadText(pg / (schema + "-steps.sql")) +
                                     "\nSET search_path = public;");
            }
        }
    }
    ~Start() {
        try {
            Admin("DROP DATABASE IF EXISTS " + template_ + " WITH (FORCE)");
        } catch (const db::DbError&) {
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    const fs::path& Files() const { return dir_; }
    // A new database for one move, a copy of the empty one.
    std::string NewDatabase() {
        const std::string name = template_ + "_" + std::to_string(++made_);
        // A session left on the empty one (a pooler keeps it for its next connection) would stop
        // the copy: the server ends it first.
        Admin("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
              template_ + "'");
        Admin("CREATE DATABASE " + name + " TEMPLATE " + template_);
        return name;
    }
    void Drop(const std::string& name) { Admin("DROP DATABASE " + name + " WITH (FORCE)"); }
    // Rows of a statement run on the database `dbname`.
    std::vector<std::string> Rows(const std::string& dbname, const std::string& sql) const {
        return ServerRows(OpenOnCluster(dir_, dbname, "public"), sql);
    }

  private:
    void Admin(const std::string& sql) const {
        RunEngineSql(OpenOnCluster(dir_, "postgres", "public"), sql);
    }

    fs::path dir_;
    std::string template_;
    int made_ = 0;
};

struct MoveOutcome {
    int code = 0;
    std::string told;    // what the move wrote on its error output
    std::string server;  // the rows of the moved tables on the server
    std::string folder;  // the data files and the connection file in the Data folder
    std::int64_t statements = 0;
    bool met = false;
    std::string failed;   // the text of the statement that failed
    bool inside = false;  // a session of the move's database stands inside a transaction
};

// Moves a fresh program folder onto a fresh database, under the fault when one is given.
MoveOutcome RunMove(Start& start, std::optional<Fault> fault) {
    static int folders = 0;
    const fs::path dir = start.Files() / ("folder" + std::to_string(++folders));
    fs::create_directories(dir / "Data");
    for (const char* name : {"PRODATA.mdb", "SMSDATA.MDB"})
        fs::copy_file(start.Files() / name, dir / "Data" / name);
    const std::string dbname = start.NewDatabase();
    MoveOutcome o;
    db::StatementTraffic watch;
    watch.SetFault([&](std::int64_t n, std::string_view sql) {
        if (!fault || n < fault->at) return db::StatementFate::Sent;
        if (n == fault->at) o.failed = std::string(sql.substr(0, 160));
        o.met = true;
        return FateOf(*fault, n);
    });
    std::vector<std::string> settings;
    std::istringstream in(ClusterConnection());
    for (std::string s; in >> s;) settings.push_back(s);
    settings.push_back("dbname=" + dbname);
    std::ostringstream out, err;
    o.code = program::MoveToServer(dir, settings, out, err, &watch);
    o.told = err.str();
    o.statements = watch.statements;
    for (const char* table : {"prodata.kayit", "prodata.kasa", "smsdata.tblsmsdata"})
        o.server += std::string(table) + ": " +
                    start.Rows(dbname, std::string("SELECT count(*)::text FROM ") + table).front() +
                    "\n";
    for (const char* name : {"PRODATA.mdb", "SMSDATA.MDB", "PRODATA.mdb.sunucuya-tasindi",
                             "SMSDATA.MDB.sunucuya-tasindi", "sunucu.conf"})
        if (fs::exists(dir / "Data" / name)) o.folder += std::string(name) + " ";
    // A session the move's fault cut is ended by the server as it notices: waited for a while.
    const std::string open = "SELECT count(*)::text FROM pg_stat_activity WHERE datname = '" +
                             dbname + "' AND state LIKE 'idle in transaction%'";
    for (int i = 0; i < 100 && (o.inside = start.Rows("postgres", open).front() != "0"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    start.Drop(dbname);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return o;
}

constexpr std::string_view kNotMoved = "Taşıma yapılmadı";
constexpr std::string_view kNotKnown = "Taşımanın sonu bilinmiyor";

// The lines of what the move told that tell its end: not moved, or its end not known.
int EndsTold(const std::string& told) {
    int n = 0;
    std::istringstream lines(told);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(kNotMoved) || line.starts_with(kNotKnown)) ++n;
    return n;
}

class MoveSweep : public ::testing::TestWithParam<FaultKind> {};

TEST_P(MoveSweep, WhatTheMoveTellsIsWhatTheServerAndTheFolderHold) {
    if (!OnPostgres()) GTEST_SKIP() << "the move needs the tests' PostgreSQL cluster";
    const FaultKind kind = GetParam();
    Start start;
    const MoveOutcome whole = RunMove(start, std::nullopt);
    ASSERT_EQ(whole.code, 0) << whole.told;
    ASSERT_GT(whole.statements, 0);
    MoveOutcome before;
    before.server = "prodata.kayit: 0\nprodata.kasa: 0\nsmsdata.tblsmsdata: 0\n";
    before.folder = "PRODATA.mdb SMSDATA.MDB ";
    ASSERT_NE(whole.server, before.server);
    for (std::int64_t k = 1; k <= whole.statements; ++k) {
        const MoveOutcome o = RunMove(start, Fault{kind, k});
        SCOPED_TRACE("statement " + std::to_string(k) + " of " + std::to_string(whole.statements) +
                     " (" + o.failed + ") " + Word(kind) + "; told: " + o.told);
        EXPECT_TRUE(o.met);
        EXPECT_FALSE(o.inside) << "a session of the move stands inside a transaction";
        if (o.code == 0) {
            // Moved: a failure after the commit (the tables made ready for reading) is told on
            // the way and changes nothing of the move.
            EXPECT_EQ(o.server, whole.server);
            EXPECT_EQ(o.folder, whole.folder);
            continue;
        }
        EXPECT_EQ(EndsTold(o.told), 1) << "the move's end is told once";
        EXPECT_EQ(o.folder, before.folder);
        if (o.told.starts_with(kNotKnown))
            EXPECT_TRUE(o.server == before.server || o.server == whole.server) << o.server;
        else
            EXPECT_EQ(o.server, before.server);
    }
}

INSTANTIATE_TEST_SUITE_P(EachFault, MoveSweep,
                         ::testing::Values(FaultKind::Refused, FaultKind::AnswerLost,
                                           FaultKind::Lost),
                         [](const ::testing::TestParamInfo<FaultKind>& info) {
                             return std::string(info.param == FaultKind::Refused      ? "Refused"
                                                : info.param == FaultKind::AnswerLost ? "AnswerLost"
                                                                                      : "Lost");
                         });

}  // namespace
}  // namespace kavorin::saves
