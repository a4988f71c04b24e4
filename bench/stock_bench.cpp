// The parts stock on a generated main database: 100,000 parts and 1,000,000 movement rows over
// ten years. The parts list (all parts by code) and the movement report of one month, each as
// the screen runs it: the query of a bound list (the data control's run, then every cell of
// every row read as text), and the same translated text straight on SQLite.
//
//     bench_stock [--parts=N] [--moves=N] [google benchmark flags]
// The generated file is kept in the working folder (kv_bench_stock_<parts>_<moves>.db) and reused.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "BenchSupport.h"
#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultModel.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/Transaction.h"
#include "platform/forms/App.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ScriptedDialogs.h"
#include "stock/Form20.h"
#include "stock/MovementQuery.h"
#include "stock/PartQueries.h"

namespace {

using kavorin::bench::BoundGrid;
using kavorin::bench::RawSqlite;

using kavorin::db::Database;

long g_parts = 100'000;
long g_moves = 1'000'000;

// The name carries both counts, so a file generated with other sizes is never reused; the defaults
// give kv_bench_stock_100000_1000000.db.
std::string DbPath() {
    return "kv_bench_stock_" + std::to_string(g_parts) + "_" + std::to_string(g_moves) + ".db";
}

// Built once per process on the first call, so every benchmark shares one open database; an
// existing file is opened and returned as it is, with no schema or rows added.
Database& Db() {
    static Database db = [] {
        const std::string path = DbPath();
        // Checked before Create, which makes the file.
        const bool fresh = !std::filesystem::exists(path);
        Database d = Database::Create(path);
        if (!fresh) return d;
        d.RunSqliteScript(kavorin::bench::SchemaSql("prodata.sql"));
        const std::array words = {"EKRAN", "KABLO", "KART", "SOKET",   "KAPAK", "MENTEŞE",
                                  "ŞARJ",  "DİSK",  "FAN",  "BATARYA", "ÇİP",   "ĞÜÇ"};
        std::mt19937 rng(11);
        sqlite3* h = kavorin::db::SqliteHandleOf(d);
        // One transaction holds every insert of both tables until the commit below.
        kavorin::db::Transaction tx(d);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO Parca (parcakodu,parcaadi,paralfiyat,parbayifiyat,"
                           "parsatfiyat,paradet,parminuyar,parminstok,parkutu) "
                           "VALUES (?,?,?,?,?,?,?,?,?)",
                           -1, &st, nullptr);
        // Shared by the part rows and the movement rows.
        char code[32];
        for (long i = 0; i < g_parts; ++i) {
            // The running index makes every code unique, and the random first letter spreads codes
            // over the sort order; i = 42 with letter C gives "PC0000042".
            std::snprintf(code, sizeof code, "P%c%07ld", 'A' + static_cast<int>(rng() % 26), i);
            const std::string name = std::string(words[rng() % words.size()]) + " " +
                                     words[rng() % words.size()] + " " +
                                     std::to_string(rng() % 999);
            // SQLITE_TRANSIENT copies the text, so the buffers can be overwritten on the next row.
            sqlite3_bind_text(st, 1, code, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            // Prices in hundredths: 0 to 9999 becomes 0.00 to 99.99.
            sqlite3_bind_double(st, 3, (rng() % 10000) / 100.0);
            sqlite3_bind_double(st, 4, (rng() % 12000) / 100.0);
            sqlite3_bind_double(st, 5, (rng() % 15000) / 100.0);
            sqlite3_bind_int(st, 6, static_cast<int>(rng() % 50));
            sqlite3_bind_int(st, 7, static_cast<int>(rng() % 2));
            sqlite3_bind_int(st, 8, static_cast<int>(rng() % 5));
            sqlite3_bind_text(st, 9, ("K" + std::to_string(rng() % 300)).c_str(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_step(st);
            // Reset lets the one prepared statement take the next row's bindings.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_prepare_v2(h,
                           "INSERT INTO parcahar (phartarih,pharuser,phartipi,pharparkod,"
                           "pharparad,pharstokadet,pharadet,pharkalan,pharfatno,pharcihazno,"
                           "phargarcihaz,pharkodu,phardetay,pharfiyat) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           -1, &st, nullptr);
        char date[16];
        for (long i = 0; i < g_moves; ++i) {
            // The day rises with i from 0 to 3649; with 1,000,000 rows, row 500,000 gets day 1825.
            const long day = i * 3650 / g_moves;  // ten years, in the order they were written
            // Year 2016 + day/365, month day%365/31%12+1, day of month capped at 28, so every date
            // is a real one; day 1825 gives 2021-01-01, and day%365 from 62 to 92 falls in month
            // 3.
            std::snprintf(date, sizeof date, "%04ld-%02ld-%02ld", 2016 + day / 365,
                          day % 365 / 31 % 12 + 1, day % 365 % 31 % 28 + 1);
            const bool out = rng() % 2;
            // The letter is drawn anew, so a movement's code need not be the code of any generated
            // part.
            std::snprintf(code, sizeof code, "P%c%07ld", 'A' + static_cast<int>(rng() % 26),
                          static_cast<long>(rng() % g_parts));
            sqlite3_bind_text(st, 1, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, "AHMET", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, out ? "CIKIS" : "GIRIS", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, code, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, "EKRAN KABLOSU", -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 6, 5);
            sqlite3_bind_int(st, 7, 1);
            sqlite3_bind_int(st, 8, out ? 4 : 6);
            sqlite3_bind_text(st, 9, "", -1, SQLITE_STATIC);
            // The temporary string lives until the end of this statement, and SQLITE_TRANSIENT
            // copies it before then.
            sqlite3_bind_text(st, 10, out ? std::to_string(rng() % 900000).c_str() : "", -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 11, static_cast<int>(rng() % 2));
            sqlite3_bind_text(st, 12, out ? "CIHAZ" : "", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 13, out ? "CIHAZA PARCA KULLANILDI" : "PARÇA GİRİŞİ YAPILDI", -1,
                              SQLITE_STATIC);
            sqlite3_bind_double(st, 14, (rng() % 15000) / 100.0);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        tx.Commit();
        // Runs after the commit so the query planner's statistics cover all generated rows.
        d.RunSqliteScript("ANALYZE;");
        return d;
    }();
    return db;
}

// The movement report's query text for month 3 of 2021, which falls inside the generated ten
// years, as MovementQuery builds it from the filter.
std::string MonthReport() {
    kavorin::stock::MovementFilter f;
    f.period = kavorin::stock::MovementPeriod::Month;
    f.month = 3;
    f.monthYear = "2021";
    f.partName = "HEPSİ";
    f.place = "HEPSİ";
    f.warranty = "HEPSİ";
    return kavorin::stock::MovementQuery(f);
}

// The parts screen itself (headless) on the same file: its list query runs (the grid binds the
// rows, the "EVET"/"HAYIR" column is rewritten), then the texts of its first 40 rows are read.
void PartsScreenFirstScreenful(benchmark::State& state) {
    using namespace kavorin;
    // Generating the file on a first run is kept out of the timed loop.
    Db();  // made before timing
    forms::App app(std::make_unique<forms::ManualClock>(),
                   std::make_unique<forms::ScriptedDialogs>());
    // Set before the screen is fetched, so Form20 reads the generated file.
    app.Globals().gMainDbPath = std::filesystem::absolute(DbPath()).string();
    auto& f = app.Screen<stock::Form20>();
    long rows = 0;
    for (auto _ : state) {
        // Each iteration reruns the list as the screen's timer does.
        f.Timer1_Timer();
        // Row 0 is left out, as the reading loop starts at 1.
        rows = f.Grid1.Rows() - 1;
        for (int r = 1; r <= 40 && r <= rows; ++r)
            for (int c = 0; c < f.Grid1.Cols(); ++c)
                benchmark::DoNotOptimize(f.Grid1.TextMatrix(r, c));
        // The rest of the list is read untimed, as the idle loop would between two refreshes.
        state.PauseTiming();
        // Reading the last row stands for the rest of the list.
        benchmark::DoNotOptimize(f.Grid1.TextMatrix(static_cast<int>(rows), 0));
        state.ResumeTiming();
    }
    // The row count of the last iteration.
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(PartsScreenFirstScreenful)->Unit(benchmark::kMillisecond);

// These registrations run before main reads --parts and --moves; only the accessor is passed, so
// the file is made when a benchmark first calls Db, with the sizes main set.
BENCHMARK_CAPTURE(BoundGrid, PartsList, &Db, std::string(kavorin::stock::kAllParts))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawSqlite, PartsList, &Db, std::string(kavorin::stock::kAllParts))
    ->Unit(benchmark::kMillisecond);
// MonthReport is called at registration, which is possible because the query text does not depend
// on the generated sizes.
BENCHMARK_CAPTURE(BoundGrid, MovementsOfAMonth, &Db, MonthReport())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RawSqlite, MovementsOfAMonth, &Db, MonthReport())->Unit(benchmark::kMillisecond);

}  // namespace

// The sizes are read before benchmark::Initialize, which is handed the same arguments.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--parts=", 8) == 0) g_parts = std::atol(argv[i] + 8);
        if (std::strncmp(argv[i], "--moves=", 8) == 0) g_moves = std::atol(argv[i] + 8);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
