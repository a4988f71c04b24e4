/*
 * Times the program's main actions against data on a server, through a full program with scripted
 * dialogs and a manual clock. NetworkActions returns at once unless mainData is a server
 * connection file. Otherwise it lays out a program folder, copies the connection file in as the
 * main data, and gives the SMS data a schema of its own on the same server. Each action is warmed
 * once and then run in turn plain and with a delay on every statement. A table row gives the
 * statements both connections sent and the median times.
 */
#include "NetworkActions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "BenchSupport.h"
#include "common/Numbers.h"
#include "intake/Form1.h"
#include "platform/db/Engine.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/forms/App.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ScriptedDialogs.h"
#include "program/MainDatabase.h"
#include "program/ProgramValues.h"
#include "program/RecordNumber.h"
#include "program/ScreenRegistry.h"
#include "record/Form7.h"
#include "record/OpenRecordScreen.h"
#include "shell/Form8.h"
#include "shell/Screens.h"

namespace kavorin::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::microseconds kDelay{1000};  // a round trip over a LAN to a busy server

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
// The element at size/2 after sorting, so of four values the third is taken.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The connection file `main` with another schema.
void WriteWithSchema(const std::filesystem::path& main, const std::filesystem::path& path,
                     const std::string& schema) {
    // The same connection with only its schema changed, so the SMS data lives on the same server
    // as the main data.
    auto file = db::ReadPgConnectionFile(main);
    if (!file) throw std::runtime_error("not a connection file: " + main.string());
    file->schema = schema;
    db::WritePgConnectionFile(path, *file);
}

// The SMS data beside the main data on the server: the schema smsdata_bench, made once.
void MakeSmsData(const std::filesystem::path& main, const std::filesystem::path& path) {
    // A marker file beside the connection file records that the schema is made. While the marker
    // exists, later runs skip the drop and rebuild, so deleting it forces a fresh schema.
    const std::filesystem::path made = path.string() + ".made";
    if (!std::filesystem::exists(made)) {
        // The drop and create run on a connection whose schema is "public", not on the schema
        // being dropped.
        WriteWithSchema(main, path, "public");
        db::Database(path).ExecuteScript(
            "DROP SCHEMA IF EXISTS smsdata_bench CASCADE; CREATE SCHEMA smsdata_bench");
        WriteWithSchema(main, path, "smsdata_bench");
        const db::Database sms(path);
        // The server's set-up script first, then the SMS file's schema steps on top of it.
        sms.ExecuteScript(SchemaSql("pg/smsdata.sql"));
        db::ApplySchemaSteps(sms, db::SmsFileSteps());
        std::ofstream(made) << "made\n";
    }
    // Written even when the schema already exists, so the connection file names smsdata_bench in
    // every case.
    WriteWithSchema(main, path, "smsdata_bench");
}

// A program with a signed-in manager and its main screen loaded, on the folder's data.
struct Program {
    forms::ManualClock& clock;
    forms::App app;
    shell::Form8* main = nullptr;

    explicit Program(const std::filesystem::path& dir)
        : Program(std::make_unique<forms::ManualClock>(forms::SystemClock().Now()), dir) {}
    // `clock` is bound to *c before c is moved into `app`. This works only because clock is
    // declared ahead of app.
    Program(std::unique_ptr<forms::ManualClock> c, const std::filesystem::path& dir)
        : clock(*c), app(std::move(c), std::make_unique<forms::ScriptedDialogs>()) {
        app.SetDisplayFormatter(&common::FormatForDisplay);
        auto& g = app.Globals();
        g.gProgramDir = dir.string();
        g.gMainDbPath = (dir / "Data" / "PRODATA.mdb").string();
        g.gSmsDbPath = (dir / "Data" / "SMSDATA.MDB").string();
        g.gFilesDir = (dir / "Dosyalar").string();
        g.gBackupsDir = (dir / "Yedekler").string();
        g.gReportsDir = (dir / "Raporlar").string();
        g.gPicturesDir = (dir / "Resimler").string();
        g.gLogoPath = (dir / "Logo.res").string();
        g.gUserName = "AHMET";
        g.gUserRights = std::string(80, '1');
        g.gAppTitle = "Kavorin Teknik Servis";
        shell::RegisterScreens(app);
        main = &app.Screen<shell::Form8>();
        // The screens' pick lists and option values are set here, before any screen is used.
        program::ProgramValues& values = program::Values(app);
        for (const char* s : {"TEKNİK SERVİSTE", "ONARIMI YAPILIYOR", "PARÇA BEKLİYOR",
                              "SERVİSİNE GÖNDERİLDİ", "ÜCRET BİLDİRİLECEK", "ONAY BEKLİYOR",
                              "ONAY VERİLDİ", "DIŞ SERVİS YAPILACAK", "TESLİM EDİLECEK"})
            values.statuses.Add(s);
        for (const char* d : {"MÜŞTERİ", "YILDIZ ELEKTRONİK"}) values.dealers.Add(d);
        for (const char* b : {"ARÇELİK", "VESTEL"}) values.brands.Add(b);
        for (const char* k : {"TELEVİZYON", "BUZDOLABI"}) values.deviceTypes.Add(k);
        for (const char* t : {"AHMET", "MEHMET"}) values.technicians.Add(t);
        values.sellerFirms.Add("TEKNOSA");
        values.optionFlags = "1000000000";
        values.defaultDeviceType = "TELEVİZYON";
        values.warningDays = "15";
        app.ProcessPending();
    }

    // Runs what is pending, moves the manual clock forward by `ms`, and runs what is pending
    // again, so work due within that span gets its turn.
    void Settle(std::int64_t ms) {
        app.ProcessPending();
        clock.advance(ms);
        app.ProcessPending();
    }
    // Messages a screen showed (none is expected): told, so that a table never hides one.
    void TellMessages(const std::string& what) {
        // The dialogs are the ScriptedDialogs the constructor gave `app`. Every queued message is
        // popped and printed, so none carries over into the next action.
        auto& dialogs = dynamic_cast<forms::ScriptedDialogs&>(app.GetDialogs());
        while (auto m = dialogs.PopMessage())
            std::printf("  (%s showed: %s)\n", what.c_str(), m->text.c_str());
    }
};

struct Timed {
    std::int64_t statements = 0;
    double ms = 0;
};

// One run of `act` (after `before`, untimed), with the statements both data connections sent.
Timed RunOnce(const db::Database& main, const db::Database& sms, std::chrono::microseconds delay,
              const std::function<void()>& before, const std::function<void()>& act) {
    if (before) before();
    // The delay is set only after `before` has run and is reset to zero after `act`, so untimed
    // work never pays it.
    main.Traffic().delay = sms.Traffic().delay = delay;
    // Statements are counted as the change in both connections' totals. For example, 1200 before
    // and 1207 after give 7.
    const std::int64_t sent = main.Traffic().statements + sms.Traffic().statements;
    const auto start = Clock::now();
    act();
    Timed t{main.Traffic().statements + sms.Traffic().statements - sent, Ms(Clock::now() - start)};
    main.Traffic().delay = sms.Traffic().delay = std::chrono::microseconds{0};
    return t;
}

// The time at +1 ms per statement as the sum (the plain time and a millisecond per statement)
// and as measured with the delay (which a busy machine stretches: its scheduler's waits add to
// each delay).
void Row(const std::string& what, std::int64_t statements, double ms, double delayed,
         const char* aim) {
    // The "+1 ms sum" is ms plus one kDelay per statement, converted to milliseconds. For example,
    // 12.5 ms with 40 statements gives 52.5.
    std::printf("| %-48s | %10lld | %9.2f | %9.2f | %9.2f | %-8s |\n", what.c_str(),
                static_cast<long long>(statements), ms,
                ms + static_cast<double>(statements) * static_cast<double>(kDelay.count()) / 1000,
                delayed, aim);
    std::fflush(stdout);
}

}  // namespace

void NetworkActions(const std::filesystem::path& mainData, const std::filesystem::path& folder,
                    const std::vector<Reading>& readings, int runs) {
    // A file that is not a server connection file ends the function with nothing printed.
    if (!db::ReadPgConnectionFile(mainData)) return;
    for (const char* sub : {"Data", "Dosyalar", "Yedekler", "Raporlar", "Resimler"})
        std::filesystem::create_directories(folder / sub);
    // The connection file itself becomes PRODATA.mdb, so the program's main database opens the
    // server.
    std::filesystem::copy_file(mainData, folder / "Data" / "PRODATA.mdb",
                               std::filesystem::copy_options::overwrite_existing);
    MakeSmsData(mainData, folder / "Data" / "SMSDATA.MDB");

    Program program(folder);
    const db::Database main = program::OpenMainDb(program.app);
    const db::Database sms = program::OpenSmsDb(program.app);

    std::printf(
        "\nThe main actions on the server: statements sent, medians of %d runs (plain and "
        "with %lld us more per statement, by turns), ms\n\n",
        runs, static_cast<long long>(kDelay.count()));
    std::printf("| %-48s | %10s | %9s | %9s | %9s | %-8s |\n", "action", "statements", "time",
                "+1 ms sum", "measured", "aim");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(50, '-').c_str(), std::string(12, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str(), std::string(10, '-').c_str());

    const auto measure = [&](const std::string& what, const std::function<void()>& before,
                             const std::function<void()>& act, const char* aim) {
        // The warm run is untimed, and any messages it caused are told straight after it. The
        // timed runs then alternate plain and delayed, so both medians face the same load.
        // `statements` keeps the count of the last plain run.
        RunOnce(main, sms, {}, before, act);  // warm
        program.TellMessages(what);
        std::vector<double> plain, delayed;
        std::int64_t statements = 0;
        for (int i = 0; i < runs; ++i) {
            const Timed p = RunOnce(main, sms, {}, before, act);
            statements = p.statements;
            plain.push_back(p.ms);
            delayed.push_back(RunOnce(main, sms, kDelay, before, act).ms);
        }
        program.TellMessages(what);
        Row(what, statements, Median(plain), Median(delayed), aim);
    };

    shell::Form8& f8 = *program.main;
    measure(
        "main screen: the cache load", nullptr, [&] { f8.LoadCache(); }, "<= 30");
    measure(
        "main screen: the counts (its timer)", nullptr, [&] { f8.CountStatuses(); }, "<= 30");
    for (const Reading& r : readings)
        measure(
            r.what, nullptr, [&] { r.work(main); }, r.aim);

    // The record screen on the newest record in the workshop.
    const long long no =
        main.OpenRecordset("SELECT MAX(Kayitno) FROM Kayit WHERE Durumu = 'TEKNİK SERVİSTE'")
            .Integer(0);
    // Opens the record screen on that record number, then Settle(5) runs what the opening queued,
    // with 5 ms of clock.
    const auto openRecord = [&] {
        record::OpenRecordScreen(program.app, program::RecordNumber(no), "13");
        program.Settle(5);
    };
    const auto closeRecord = [&] {
        // Unloads the record screen when it is loaded, so every open starts with the screen
        // closed.
        if (auto* f = program.app.IfLoaded<record::Form7>()) f->Unload();
        program.app.ProcessPending();
    };
    measure("record screen: open a record", closeRecord, openRecord, "<= 100");
    // One counter shared by both saves, so every save writes a value not used before ("K1", "K2",
    // … then serials "SN…").
    int edit = 0;
    measure(
        "record screen: save it",
        [&] {
            // The record is reopened before each run and Text17 changed, so every timed click has
            // a change to save.
            closeRecord();
            openRecord();
            record::Form7& f = *program.app.IfLoaded<record::Form7>();
            f.Text17.SetText("K" + std::to_string(++edit));
            // The generated records leave the complaint empty, which a save refuses.
            if (f.Text8.Text().empty()) f.Text8.SetText("GÖRÜNTÜ YOK");
        },
        [&] {
            program.app.IfLoaded<record::Form7>()->Command1.UserClick();
            program.app.ProcessPending();
        },
        "<= 100");
    // The record screen is closed after its last run, before the intake screen is measured.
    closeRecord();

    // The intake screen's save of a walk-in customer's device.
    const auto closePrint = [&] {
        // The screen registered as "frmformyaz", when loaded, is unloaded before each intake run
        // and again after the last one.
        if (forms::Form* print =
                program::ScreenRegistry::Of(program.app).IfLoaded(program.app, "frmformyaz"))
            print->Unload();
        program.app.ProcessPending();
    };
    measure(
        "intake screen: save a new record",
        [&] {
            closePrint();
            // The intake screen is shown and given 100 ms of clock before its boxes are filled.
            auto& f1 = program.app.Screen<intake::Form1>();
            f1.Show();
            program.Settle(100);
            f1.Text2.SetText("AYŞE KAYA");
            f1.Text33.SetText("0532 111 22 33");
            f1.Combo4.SetText("TELEVİZYON");
            f1.Combo3.SetText("ARÇELİK");
            f1.Combo2.SetText("32X100");
            f1.Text1.SetText("SN" + std::to_string(++edit));
            f1.Text8.SetText("GÖRÜNTÜ YOK");
        },
        [&] {
            program.app.IfLoaded<intake::Form1>()->Command1.UserClick();
            program.app.ProcessPending();
        },
        "<= 100");
    closePrint();
}

}  // namespace kavorin::bench
