// The speed of the workshop's actions on a generated PRODATA.mdb (WorkshopData.h): the main
// screen's cache load and counts, every list (first screenful and whole), every search box and
// finder for one and two letters of every letter of the Turkish alphabet, a rare and an absent
// term, the general report, the statistics, the detailed query, the cash report, the record
// screen's open and save and the intake's save, each through the screens' own classes beside the
// raw engine doing the same (Runner.h); and the first start on the file an older program left.
//
//     bench_speed [--rows=N] [--runs=N] [--data=FOLDER] [--only=TEXT] [--dump] [--keep]
//                 [--first-start=0] [--pg=CONNINFO] [--markdown[=FILE]]
// The files are made once in the data folder and reused: kv_workshop_v0_<rows>.mdb as an older
// program left it, and kv_workshop_<rows>.mdb, the same brought up to date. --only="first start"
// times the first start alone, --runs times over, and needs only the older file (which it copies
// and never writes).
//
// With --pg (libpq's "host=... dbname=..." of a server database that holds
// data/schema/pg/common.sql, see pg-bench-cluster.sh) the same actions run on the server too, the
// data copied once into the schema prodata_<rows> (ServerCopy.h), with a table of their own.
// --markdown writes the tables into docs/PERFORMANCE.md of the source folder (or FILE).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Actions.h"
#include "FirstStart.h"
#include "Performance.h"
#include "Runner.h"
#include "ServerCopy.h"
#include "SqliteTrace.h"
#include "WorkshopData.h"
#include "WorkshopProgram.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"

namespace {

using namespace kavorin::bench;
using kavorin::db::Database;

struct Options {
    long rows = 1'000'000;
    int runs = 5;
    std::filesystem::path data = ".";
    std::string only;
    bool dump = false;
    bool keep = false;
    bool firstStart = true;
    std::string pg;                  // the server database of --pg ("" without it)
    std::filesystem::path markdown;  // "" without --markdown
};

Options Read(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const auto value = [&a](std::string_view name) {
            return std::string(a.substr(name.size()));
        };
        if (a.starts_with("--rows="))
            o.rows = std::atol(value("--rows=").c_str());
        else if (a.starts_with("--runs="))
            o.runs = std::max(1, std::atoi(value("--runs=").c_str()));
        else if (a.starts_with("--data="))
            o.data = value("--data=");
        else if (a.starts_with("--only="))
            o.only = value("--only=");
        else if (a.starts_with("--pg="))
            o.pg = value("--pg=");
        else if (a == "--dump")
            o.dump = true;
        else if (a == "--keep")
            o.keep = true;
        else if (a == "--first-start=0")
            o.firstStart = false;
        else if (a == "--markdown")
            o.markdown = std::filesystem::path(KAVORIN_SOURCE_DIR) / "docs" / "PERFORMANCE.md";
        else if (a.starts_with("--markdown="))
            o.markdown = value("--markdown=");
        else {
            // An option mistyped would otherwise start an hour's run in the wrong folder.
            std::fprintf(stderr,
                         "usage: bench_speed [--rows=N] [--runs=N] [--data=FOLDER] [--only=TEXT] "
                         "[--dump] [--keep] [--first-start=0] [--pg=CONNINFO] "
                         "[--markdown[=FILE]]\n");
            std::exit(2);
        }
    }
    return o;
}

std::filesystem::path File(const Options& o, const std::string& stem, const char* extension) {
    return o.data / (stem + "_" + std::to_string(o.rows) + extension);
}

// The workshop's file at version 0 (as an older program left it), made once and kept.
std::filesystem::path OldFile(const Options& o) {
    const std::filesystem::path path = File(o, "kv_workshop_v0", ".mdb");
    if (!std::filesystem::exists(path)) MakeWorkshopFile(path, o.rows);
    return path;
}

// The same file brought up to date by the program's schema steps, made once and kept (and
// brought up to date again when the program has newer steps).
std::filesystem::path UpToDateFile(const Options& o) {
    const std::filesystem::path path = File(o, "kv_workshop", ".mdb");
    const std::filesystem::path backups = o.data / "kv_backups";
    if (!std::filesystem::exists(path)) {
        const std::filesystem::path made = path.string() + ".new";
        std::filesystem::copy_file(OldFile(o), made,
                                   std::filesystem::copy_options::overwrite_existing);
        {
            const Database d(made);
            kavorin::db::UpgradeSchema(d, kavorin::db::MainFileSteps(), backups);
            d.RunSqliteScript("PRAGMA wal_checkpoint(TRUNCATE);");
        }
        std::filesystem::remove_all(backups);
        std::filesystem::rename(made, path);
        for (const char* s : {"-wal", "-shm"}) std::filesystem::remove(made.string() + s);
    }
    {
        const Database d(path);
        kavorin::db::UpgradeSchema(d, kavorin::db::MainFileSteps(), backups);
    }
    std::filesystem::remove_all(backups);
    return path;
}

std::vector<Action> AllActions(WorkshopProgram& program, const Facts& facts) {
    std::vector<Action> all;
    for (auto* part :
         {&MainAndListActions, &SmsListActions, &SearchActions, &ReportActions, &RecordActions})
        for (Action& a : part(program, facts)) all.push_back(std::move(a));
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = Read(argc, argv);
    WatchSqliteConnections(o.dump);
    FirstStartSettings first{{}, o.data, o.rows, o.runs, o.dump, o.keep};
    // --only=first start: that line alone, --runs times, from the older file without the newer.
    if (NamesFirstStart(o.only)) {
        first.oldFile = OldFile(o);
        std::printf("\n%ld records; first start, medians of %d runs, ms; load average %s\n", o.rows,
                    o.runs, LoadText().c_str());
        PrintTableHead("SQLite file");
        for (const Measured& m : FirstStart(first)) PrintLine(m);
        std::printf("\nLoad average after: %s\n", LoadText().c_str());
        return 0;
    }

    const std::filesystem::path file = UpToDateFile(o);
    const std::filesystem::path serverFile = File(o, "kv_workshop", ".pg");
    if (!o.pg.empty()) CopyToServer(file, o.pg, "prodata_" + std::to_string(o.rows), serverFile);

    RunFacts run{o.rows, 0, o.runs, LoadText(), ""};
    RunSettings settings{o.runs, o.rows, false, o.dump, o.only};
    std::vector<EngineTable> tables;
    {
        MakeSmsData(file, o.data / "kv_sms.mdb");
        WorkshopProgram program({file, o.data / "kv_sms.mdb", o.data / "kv_program"});
        const Facts facts = ReadFacts(program);
        run.open = static_cast<long>(
            program.MainData()
                .OpenRecordset("SELECT Count(*) FROM Kayit WHERE Durumu <> 'TAMAMLANDI'")
                .Integer(0));
        std::printf("\n%ld records, %ld open; medians of %d runs by turns, ms; load average %s\n",
                    o.rows, run.open, o.runs, run.loadBefore.c_str());
        PrintTableHead("SQLite file");
        const auto raw = SqliteRawEngine();
        tables.push_back({"SQLite file", RunActions(AllActions(program, facts), *raw, settings)});
    }
    if (o.firstStart && (o.only.empty() || Named(o.only, "first start"))) {
        first.oldFile = OldFile(o);
        first.runs = 1;
        for (const Measured& m : FirstStart(first)) {
            PrintLine(m);
            tables.back().lines.push_back(m);
        }
    }
    if (!o.pg.empty()) {
        MakeSmsData(serverFile, o.data / "kv_sms.pg");
        WorkshopProgram program({serverFile, o.data / "kv_sms.pg", o.data / "kv_program_pg"});
        const auto raw =
            ServerRawEngine(program, o.pg, "prodata_" + std::to_string(o.rows), "smsdata_bench");
        settings.onServer = true;
        // The server's own records: its saves have added others than the file's.
        const Facts serverFacts = ReadFacts(program);
        PrintTableHead("PostgreSQL server");
        tables.push_back(
            {"PostgreSQL server", RunActions(AllActions(program, serverFacts), *raw, settings)});
    }
    run.loadAfter = LoadText();
    std::printf("\nLoad average after: %s\n", run.loadAfter.c_str());
    if (!o.markdown.empty()) {
        // A section holds every action: a run of a few leaves the sections as they are.
        WritePerformance(o.markdown, run, o.only.empty() ? tables : std::vector<EngineTable>{});
        std::printf("Written: %s\n", o.markdown.c_str());
    }
    std::printf("Start-up (process start to the sign-in window) is timed by bench_start.\n");
    return 0;
}
