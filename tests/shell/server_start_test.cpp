// The start-up on the workshop's server: Data/sunucu.conf names it, and the schemas prodata and
// smsdata there stand for the two data files. Run in the PostgreSQL pass of the tests only,
// against a database of the test cluster made here.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/NetworkShare.h"
#include "platform/db/PgConnect.h"
#include "platform/db/PgDump.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "program/MainDatabase.h"
#include "program/ServerConnection.h"
#include "shell/Form90.h"
#include "shell/ShellFixture.h"
#include "shell/Startup.h"
#include "shell/frmguncelleme.h"
#include "shell/frmsunucu.h"
#include "support/RunEngineSql.h"
#include "support/SilentServer.h"
#include "support/TestEngine.h"

namespace kavorin::shell {
namespace {

namespace fs = std::filesystem;
using testing::ShellFixture;

// The lines of the test cluster's connection, as sunucu.conf holds them ("host=... user=...").
std::string ClusterLines() {
    std::istringstream in(kavorin::testing::detail::ClusterConnection());
    std::string lines;
    for (std::string pair; in >> pair;) lines += pair + "\n";
    return lines;
}

// A database of the test cluster with the schemas prodata and smsdata at the program's version,
// made once for this binary.
const std::string& ServerDatabase() {
    static const std::string name = [] {
        const std::string db = "kv_srv" + std::to_string(::getpid());
        const std::string cluster = kavorin::testing::detail::ClusterConnection();
        {
            const db::Database admin(db::PgConnectionFile{cluster + " dbname=postgres", "public"});
            kavorin::testing::RunEngineSql(admin,
                                           "CREATE DATABASE " + db + " TEMPLATE kavorin_sablon");
        }
        const std::string conninfo = cluster + " dbname=" + db;
        const db::Database made(db::PgConnectionFile{conninfo, "public"});
        for (const std::string kind : {"prodata", "smsdata"}) {
            kavorin::testing::RunEngineSql(
                made, "CREATE SCHEMA " + kind + "; SET search_path = " + kind + ", public;" +
                          kavorin::testing::SchemaScript(kind) + "; SET search_path = public");
            db::ApplySchemaSteps(db::Database(db::PgConnectionFile{conninfo, kind}),
                                 kind == "prodata" ? db::MainFileSteps() : db::SmsFileSteps());
        }
        return db;
    }();
    return name;
}

class ServerStart : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!kavorin::testing::OnPostgres()) GTEST_SKIP() << "needs the test cluster";
        conninfo_ = kavorin::testing::detail::ClusterConnection() + " dbname=" + ServerDatabase();
        t_ = std::make_unique<ShellFixture>();
        // The program folder holds no data file: only the server's connection file.
        t_->folder.CloseConnections();
        fs::remove(t_->folder.MainDbPath());
        fs::remove(t_->folder.SmsDbPath());
        WriteConf(ClusterLines() + "dbname=" + ServerDatabase() + "\nconnect_timeout=5\n");
    }
    void TearDown() override {
        if (t_) kavorin::testing::RunEngineSql(Main(), "UPDATE kv_surum SET surum = " + Last());
    }
    void WriteConf(const std::string& text) const {
        std::ofstream(t_->folder.Dir() / "Data" / "sunucu.conf") << text;
    }
    db::Database Main() const { return db::Database(db::PgConnectionFile{conninfo_, "prodata"}); }
    static std::string Last() { return std::to_string(db::LastVersion(db::MainFileSteps())); }
    std::vector<fs::path> Backups() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(t_->folder.Dir() / "Yedekler"))
            out.push_back(e.path());
        return out;
    }

    std::string conninfo_;
    std::unique_ptr<ShellFixture> t_;
};

TEST_F(ServerStart, OpensTheServersSchemasInPlaceOfTheDataFilesWhereverTheFolderLies) {
    program::CreateUser(Main(), "SUNUCUDAKİ", "s1", program::ManagerRights());
    // The Data folder on a network share: the server holds the data, the folder is not judged.
    std::vector<fs::path> asked;
    t_->kit.app.SetService(std::make_unique<db::FileSystemTypeReader>(
        db::FileSystemTypeReader{[&](const fs::path& folder) -> std::optional<std::uint32_t> {
            asked.push_back(folder);
            return 0xFF534D42;  // CIFS
        }}));

    ShowStartScreen(t_->kit.app, t_->folder.Dir());

    const auto msg = t_->kit.PopMessage();
    EXPECT_FALSE(msg) << msg->text;
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(t_->kit.app.IsLoaded<frmsunucu>());  // the server answered: its window is gone
    auto* f = t_->kit.app.IfLoaded<Form90>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Frame1.Visible());
    EXPECT_EQ(f->Combo1.Text(), "SUNUCUDAKİ");
    const db::Database main = program::OpenMainDb(t_->kit.app);
    EXPECT_TRUE(main.OnServer());
    EXPECT_EQ(main.Path(), "prodata");
    EXPECT_EQ(program::OpenSmsDb(t_->kit.app).Path(), "smsdata");
    EXPECT_TRUE(Backups().empty());  // at the program's version: no backup
    kavorin::testing::RunEngineSql(Main(), "DELETE FROM tbluser");
}

TEST_F(ServerStart, AnOlderSchemaIsCopiedWithItsRowsIntoTheBackupsBeforeItsStep) {
    kavorin::testing::RunEngineSql(
        Main(),
        "DROP INDEX kayit_durumu_geltar; INSERT INTO kayit (adsoy) VALUES ('YEDEKTEKİ "
        "MÜŞTERİ'); UPDATE kv_surum SET surum = surum - 1");

    ShowStartScreen(t_->kit.app, t_->folder.Dir());

    const auto msg = t_->kit.PopMessage();
    EXPECT_FALSE(msg) << msg->text;
    EXPECT_EQ(db::SchemaVersion(Main()), db::LastVersion(db::MainFileSteps()));
    EXPECT_EQ(Main().OpenRecordset("SELECT COUNT(*) FROM kayit").Integer(0), 1);
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    const std::string name = backups[0].filename().string();
    EXPECT_TRUE(name.starts_with("prodata_s" +
                                 std::to_string(db::LastVersion(db::MainFileSteps()) - 1) + "_"))
        << name;
    EXPECT_TRUE(name.ends_with(".pgdump")) << name;
    // The copy holds the schema and the rows as they stood before the step.
    const std::string restore = "pg_restore -f - " + backups[0].string();
    std::string text;
    if (FILE* p = ::popen(restore.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
        EXPECT_EQ(::pclose(p), 0);
    }
    EXPECT_NE(text.find("CREATE TABLE prodata.kayit"), std::string::npos);
    EXPECT_NE(text.find("YEDEKTEKİ MÜŞTERİ"), std::string::npos);
    EXPECT_EQ(text.find("kayit_durumu_geltar"), std::string::npos);  // made by the step
    kavorin::testing::RunEngineSql(Main(), "DELETE FROM kayit");
}

TEST_F(ServerStart, ANewerSchemaIsRefusedChangingNothing) {
    kavorin::testing::RunEngineSql(Main(), "UPDATE kv_surum SET surum = 999");

    ShowStartScreen(t_->kit.app, t_->folder.Dir());

    const auto msg = t_->kit.PopMessage();
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->text,
              "Sunucudaki prodata verisi bu programdan daha yeni bir sürümle kullanılmış (şema "
              "sürümü 999, bu programınki " +
                  Last() + "). Veriye dokunulmadı; programın yeni sürümünü kurun.");
    EXPECT_EQ(msg->title, "Veri Tabanı Sürümü");
    EXPECT_TRUE(t_->kit.app.QuitRequested());
    EXPECT_EQ(db::SchemaVersion(Main()), 999);
    EXPECT_TRUE(Backups().empty());
}

TEST_F(ServerStart, AFailureToConnectKeepsTheTitleAndSaysTheServersReason) {
    struct Case {
        std::string conf;
        std::string says;
    };
    const std::string cluster = ClusterLines();
    const Case cases[] = {
        {cluster + "dbname=kv_olmayan", "Sunucuda bu adla bir veri tabanı yok"},
        {cluster + "dbname=postgres", "Sunucudaki postgres veri tabanında prodata şeması yok"},
        {"host=/tmp/kv_sunucu_yok\nuser=kavorin\ndbname=kavorin",
         "Veri tabanı sunucusuna bağlanılamadı (sunucu bu bilgisayar:5432, veri tabanı kavorin, "
         "kullanıcı kavorin). Sunucuya ulaşılamadı: bu bilgisayarda veri tabanı sunucusu "
         "çalışmıyor."},
        {"host=127.0.0.1\nport=1\nuser=kavorin\ndbname=kavorin",
         "Sunucuya ulaşılamadı: sunucu bilgisayarında veri tabanı sunucusu çalışmıyor"},
        {"password=Gizli123\n" + cluster, "satır 1: parola bu dosyaya yazılmaz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conf);
        ShellFixture t;
        t.folder.CloseConnections();
        std::ofstream(t.folder.Dir() / "Data" / "sunucu.conf") << c.conf << "\n";

        ShowStartScreen(t.kit.app, t.folder.Dir());

        const auto msg = t.kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_NE(msg->text.find(c.says), std::string::npos) << msg->text;
        EXPECT_EQ(msg->text.find("Gizli123"), std::string::npos) << msg->text;
        EXPECT_EQ(msg->title, "Veri Tabanı Bağlantı Hatası");
        EXPECT_TRUE(t.kit.app.QuitRequested());
        EXPECT_TRUE(t.kit.app.LoadedForms().empty());
    }
}

// The server's computer takes the connection and never answers (it hangs), and sunucu.conf
// gives no connect_timeout, or one of 0 (libpq's "without end"): the start gives up after the
// time-out every connection has, and says why, instead of waiting with no window. Meanwhile a
// small window says which server is being reached; it is gone when the reason is told.
TEST_F(ServerStart, AServerThatNeverAnswersIsGivenUpAfterTheTimeOut) {
    const kavorin::testing::SilentServer silent;
    for (const char* timeout : {"", "connect_timeout=0\n"}) {
        SCOPED_TRACE(timeout);
        ShellFixture t;
        t.folder.CloseConnections();
        std::ofstream(t.folder.Dir() / "Data" / "sunucu.conf")
            << "host=127.0.0.1\nport=" << silent.Port() << "\nuser=kavorin\ndbname=kavorin\n"
            << timeout;
        struct Drawn : forms::AppObserver {
            forms::App* app = nullptr;
            std::vector<std::string> places;
            void DoEvents() override {
                if (auto* w = app->IfLoaded<frmsunucu>(); w && w->Visible())
                    places.push_back(w->lblyer.Caption());
            }
        } drawn;
        drawn.app = &t.kit.app;
        t.kit.app.SetObserver(&drawn);
        const auto start = std::chrono::steady_clock::now();

        ShowStartScreen(t.kit.app, t.folder.Dir());

        const auto took = std::chrono::steady_clock::now() - start;
        t.kit.app.SetObserver(nullptr);
        EXPECT_GE(took, std::chrono::seconds(db::kDefaultConnectTimeout));
        EXPECT_LT(took, std::chrono::seconds(db::kDefaultConnectTimeout + 5));
        EXPECT_EQ(drawn.places,
                  std::vector<std::string>{"sunucu 127.0.0.1:" + std::to_string(silent.Port()) +
                                           ", veri tabanı kavorin, kullanıcı kavorin"});
        const auto msg = t.kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_NE(msg->text.find(db::ConnectFailureReason(db::ConnectFailure::TimedOut)),
                  std::string::npos)
            << msg->text;
        EXPECT_EQ(msg->title, "Veri Tabanı Bağlantı Hatası");
        EXPECT_TRUE(t.kit.app.QuitRequested());
        EXPECT_FALSE(t.kit.app.IsLoaded<frmsunucu>());
    }
}

// The copy of an older schema before its step fails: no half-made file is left to pass for a
// backup, the start says why, and the schema is left at its version.
TEST_F(ServerStart, AFailedBackupLeavesNoFileAndSaysWhy) {
    const fs::path bin = t_->folder.Dir() / "bin";
    fs::create_directories(bin);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    struct Case {
        const char* pgDump;  // the program of that name, none when empty; the system's when null
        const char* says;
    };
    const std::string lockWait = std::to_string(db::kDumpLockWait.count());
    const std::string behindALock =
        "Veri tabanının yedeği alınamadı: pg_dump yedeği alamadı "
        "(çıkış kodu 1): tablolar başka bir işin kilidinde " +
        lockWait + " saniyeden uzun kaldı";
    const Case cases[] = {
        {"", "Veri tabanının yedeği alınamadı: bu bilgisayarda pg_dump programı yok."},
        // A pg_dump that writes part of the copy and fails.
        {"#!/bin/sh\nfor a; do case $a in --file=*) echo yarim >\"${a#--file=}\";; esac; done\n"
         "echo 'pg_dump: error: kv' >&2\nexit 1\n",
         "Veri tabanının yedeği alınamadı: pg_dump yedeği alamadı (çıkış kodu 1)"},
        // The real one, behind a table that another workstation holds locked: it gives up
        // within its bound.
        {nullptr, behindALock.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        fs::remove(bin / "pg_dump");
        if (c.pgDump && *c.pgDump) {
            std::ofstream(bin / "pg_dump") << c.pgDump;
            ::chmod((bin / "pg_dump").c_str(), 0755);
        }
        kavorin::testing::RunEngineSql(Main(), "UPDATE kv_surum SET surum = " + Last() + " - 1");
        ShellFixture t;
        t.folder.CloseConnections();
        std::ofstream(t.folder.Dir() / "Data" / "sunucu.conf")
            << ClusterLines() << "dbname=" << ServerDatabase() << "\n";
        const db::Database holder(db::PgConnectionFile{conninfo_, "prodata"});
        if (!c.pgDump)
            kavorin::testing::RunEngineSql(holder,
                                           "BEGIN; LOCK TABLE kayit IN ACCESS EXCLUSIVE MODE");
        else
            ::setenv("PATH", bin.c_str(), 1);
        const auto start = std::chrono::steady_clock::now();

        ShowStartScreen(t.kit.app, t.folder.Dir());

        const auto took = std::chrono::steady_clock::now() - start;
        if (!c.pgDump) kavorin::testing::RunEngineSql(holder, "ROLLBACK");
        EXPECT_LT(took, db::kDumpLockWait + std::chrono::seconds(10));
        ::setenv("PATH", path.c_str(), 1);
        const auto msg = t.kit.PopMessage();
        ASSERT_TRUE(msg);
        EXPECT_NE(msg->text.find(c.says), std::string::npos) << msg->text;
        EXPECT_NE(msg->text.find("Yarım kalan yedek dosyası"), std::string::npos) << msg->text;
        EXPECT_TRUE(t.kit.app.QuitRequested());
        EXPECT_EQ(db::SchemaVersion(Main()), db::LastVersion(db::MainFileSteps()) - 1);
        std::vector<fs::path> left;
        for (const auto& e : fs::directory_iterator(t.folder.Dir() / "Yedekler"))
            left.push_back(e.path());
        EXPECT_TRUE(left.empty()) << left.front();
    }
}

// What a workstation started on its own program folder was told: the work window's lines as
// they changed, and the messages; whether it came to the sign-in. Run in a process of its own
// once `go` says so, written to `out`.
void StartAsAWorkstation(ShellFixture& t, int go, int out) {
    struct Lines : forms::AppObserver {
        forms::App* app = nullptr;
        std::string told;
        void DoEvents() override {
            auto* w = app->IfLoaded<frmguncelleme>();
            if (!w || !w->Visible()) return;
            const std::string line = w->lblne.Caption() + "\n";
            if (!told.ends_with(line)) told += line;
        }
    } lines;
    lines.app = &t.kit.app;
    t.kit.app.SetObserver(&lines);
    char c = 0;
    if (::read(go, &c, 1) != 1) ::_exit(2);
    ShowStartScreen(t.kit.app, t.folder.Dir());
    t.kit.app.SetObserver(nullptr);
    std::string report = lines.told;
    while (const auto msg = t.kit.PopMessage()) report += "MESAJ: " + msg->text + "\n";
    if (!t.kit.app.QuitRequested() && t.kit.app.IsLoaded<Form90>()) report += "GİRİŞ\n";
    for (std::size_t at = 0; at < report.size();) {
        const ssize_t n = ::write(out, report.data() + at, report.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    ::_exit(0);
}

// Three workstations started in the same second after an update, on a server one step behind
// whose statistics take longer than the lock time-out (as a large workshop's do): each backs the
// schema up, one runs the step, and each waits for what another does now (the step, the
// statistics) and finds it done. None is told that the data could not be brought up to date.
TEST_F(ServerStart, ThreeWorkstationsStartedTogetherAfterAnUpdateWaitForEachOther) {
    // The statistics of a table whose index reads each row for a tenth of a second.
    kavorin::testing::RunEngineSql(
        Main(),
        "CREATE TABLE kv_yavas_ayar (ms integer);"
        "CREATE FUNCTION kv_yavas(x integer) RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$"
        " BEGIN PERFORM pg_sleep(coalesce((SELECT ms FROM prodata.kv_yavas_ayar), 0) / 1000.0);"
        " RETURN x; END $$;"
        "CREATE TABLE kv_yavas (x integer); INSERT INTO kv_yavas SELECT generate_series(1, 60);"
        "CREATE INDEX kv_yavas_x ON kv_yavas (kv_yavas(x));"
        "INSERT INTO kv_yavas_ayar VALUES (100); UPDATE kv_surum SET surum = surum - 1");
    std::vector<std::unique_ptr<ShellFixture>> stations;
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_unique<ShellFixture>();
        t->folder.CloseConnections();
        fs::remove(t->folder.MainDbPath());
        fs::remove(t->folder.SmsDbPath());
        std::ofstream(t->folder.Dir() / "Data" / "sunucu.conf")
            << ClusterLines() << "dbname=" << ServerDatabase() << "\n";
        stations.push_back(std::move(t));
    }
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<std::pair<pid_t, int>> started;
    for (auto& t : stations) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(go[1]);
            ::close(out[0]);
            StartAsAWorkstation(*t, go[0], out[1]);
        }
        ::close(out[1]);
        started.emplace_back(pid, out[0]);
    }
    ::close(go[0]);
    ASSERT_EQ(::write(go[1], "xxx", 3), 3);
    ::close(go[1]);
    std::vector<std::string> told;
    for (const auto& [pid, out] : started) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(out, buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        ::close(out);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        told.push_back(std::move(text));
    }
    kavorin::testing::RunEngineSql(
        Main(), "DROP TABLE kv_yavas, kv_yavas_ayar; DROP FUNCTION kv_yavas(integer)");

    const std::string waited = "prodata başka bir programda bu sürüme getiriliyor; bekleniyor...";
    int waiting = 0;
    for (const std::string& text : told) {
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find("MESAJ: "), std::string::npos);
        EXPECT_TRUE(text.ends_with("prodata bu sürüme getirildi.\nGİRİŞ\n"));
        waiting += text.find(waited) != std::string::npos ? 1 : 0;
    }
    // The statistics of one were waited for by the others.
    EXPECT_GE(waiting, 2);
    EXPECT_EQ(db::SchemaVersion(Main()), db::LastVersion(db::MainFileSteps()));
}

}  // namespace
}  // namespace kavorin::shell
