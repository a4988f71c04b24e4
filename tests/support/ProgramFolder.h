#pragma once
// A fresh program folder for screen tests: Data/PRODATA.mdb and Data/SMSDATA.MDB created from
// the schema (on the run's engine: SQLite files, or connection files naming schemas of the
// PostgreSQL test cluster, see TestEngine.h), the working folders, and the program paths written
// into an application's globals.
//
//   ScreenTestKit kit;
//   ProgramFolder folder;
//   folder.Install(kit.app);            // paths in Globals()
//   folder.Exec("INSERT INTO ...");     // fixture rows (plain SQL of either engine)
//   folder.SignIn(kit.app, "AHMET");    // gUserName, every right, manager role

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaSteps.h"
#include "platform/forms/App.h"
#include "support/RunEngineSql.h"
#include "support/TestEngine.h"

namespace kavorin::testing {

// Asks a program folder to keep the settings a new data file starts with.
struct NewInstallation {};
// Asks a program folder to leave its own sessions on the server to the next folder, where they
// stand as they were opened (see ReleaseProgramData); the program's connections are never kept.
struct KeptSessions {};

class ProgramFolder {
  public:
    ProgramFolder() : ProgramFolder(NewInstallation{}) {
        // Tests build their own settings; the rows a new installation starts with are checked
        // on the laid-out program folder and by the tests that ask for them.
        kavorin::testing::RunEngineSql(main_, "DELETE FROM tblgeneltan;");
    }
    explicit ProgramFolder(KeptSessions) : ProgramFolder() { keepSessions_ = true; }
    explicit ProgramFolder(NewInstallation) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("kv_prog_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "Data");
        for (const char* sub : {"Dosyalar", "Yedekler", "Raporlar", "Resimler"})
            std::filesystem::create_directories(dir_ / sub);
        main_ = CreateProgramData(MainDbPath(), "prodata", db::MainFileSteps());
        sms_ = CreateProgramData(SmsDbPath(), "smsdata", db::SmsFileSteps());
    }
    ~ProgramFolder() {
        ReleaseProgramData(main_, MainDbPath(), keepSessions_);
        ReleaseProgramData(sms_, SmsDbPath(), keepSessions_);
        main_.Close();
        sms_.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path MainDbPath() const { return dir_ / "Data" / "PRODATA.mdb"; }
    std::filesystem::path SmsDbPath() const { return dir_ / "Data" / "SMSDATA.MDB"; }
    // Connections for fixture rows and for checking what a screen wrote.
    const db::Database& Main() const { return main_; }
    const db::Database& Sms() const { return sms_; }
    // Rows written with their keys leave a server's key sequences past them.
    void Exec(const std::string& sql) const { Run(main_, sql); }
    void ExecSms(const std::string& sql) const { Run(sms_, sql); }

    // Makes the main file refuse a write with `message`, as a failing disk or a lock would:
    // `event` is "BEFORE INSERT", "BEFORE UPDATE OF col", "BEFORE DELETE", ...; `when` a
    // condition on NEW or OLD, or empty. The failure is a constraint's on both engines.
    void Refuse(const std::string& name, const std::string& event, const std::string& table,
                const std::string& message, const std::string& when = {}) const {
        Refuse(main_, name, event, table, message, when);
    }
    // The same on the SMS file.
    void RefuseSms(const std::string& name, const std::string& event, const std::string& table,
                   const std::string& message, const std::string& when = {}) const {
        Refuse(sms_, name, event, table, message, when);
    }

    // Takes back a refusal that Refuse() (or RefuseSms()) made.
    void Allow(const std::string& name, const std::string& table) const {
        Allow(main_, name, table);
    }
    void AllowSms(const std::string& name, const std::string& table) const {
        Allow(sms_, name, table);
    }

    // Lets go of the fixture's connections, so that the data files stand alone on disk (no log
    // beside them) for a test that changes their bytes; Main(), Sms() and Exec() are gone then.
    void CloseConnections() {
        main_.Close();
        sms_.Close();
    }

    // Writes the program paths into the application's globals.
    void Install(forms::App& app) const {
        auto& g = app.Globals();
        g.gProgramDir = dir_.string();
        g.gMainDbPath = MainDbPath().string();
        g.gSmsDbPath = SmsDbPath().string();
        g.gFilesDir = (dir_ / "Dosyalar").string();
        g.gBackupsDir = (dir_ / "Yedekler").string();
        g.gReportsDir = (dir_ / "Raporlar").string();
        g.gPicturesDir = (dir_ / "Resimler").string();
        g.gLogoPath = (dir_ / "Logo.res").string();
        g.gSupportExePath = (dir_ / "Dosyalar" / "beldaro_destek.exe").string();
    }
    // A signed-in user: every right granted, role at character 60.
    static void SignIn(forms::App& app, const std::string& user, char role = '1') {
        auto& g = app.Globals();
        g.gUserName = user;
        g.gUserRights = std::string(80, '1');
        g.gUserRights[59] = role;
    }

  private:
    static void Refuse(const db::Database& db, const std::string& name, const std::string& event,
                       const std::string& table, const std::string& message,
                       const std::string& when) {
        if (!db.OnServer()) {
            Run(db, "CREATE TRIGGER " + name + " " + event + " ON " + table +
                        (when.empty() ? "" : " WHEN " + when) + " BEGIN SELECT RAISE(ABORT, '" +
                        message + "'); END;");
            return;
        }
        Run(db, "CREATE FUNCTION " + name + "_f() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN" +
                    " RAISE EXCEPTION USING ERRCODE = '23000', MESSAGE = '" + message +
                    "'; END $$;" + "CREATE TRIGGER " + name + " " + event + " ON " + table +
                    " FOR EACH ROW" + (when.empty() ? "" : " WHEN (" + when + ")") +
                    " EXECUTE FUNCTION " + name + "_f();");
    }
    static void Allow(const db::Database& db, const std::string& name, const std::string& table) {
        Run(db, db.OnServer()
                    ? "DROP TRIGGER " + name + " ON " + table + "; DROP FUNCTION " + name + "_f();"
                    : "DROP TRIGGER " + name + ";");
    }

    static void Run(const db::Database& db, const std::string& sql) {
        kavorin::testing::RunEngineSql(db, sql);
        if (db.OnServer()) kavorin::testing::RunEngineSql(db, "SELECT kv_sira_ileri()");
    }

    std::filesystem::path dir_;
    db::Database main_;
    db::Database sms_;
    bool keepSessions_ = false;
};

}  // namespace kavorin::testing
