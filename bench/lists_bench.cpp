// The device lists on a generated PRODATA.mdb of 1,000,000 service records (the program's own
// schema and schema steps; three years of arrivals, about 4% open, spread over the open
// statuses, a tenth of them on-site). Each list's query text is the one the screen sends with
// every filter at "HEPSİ" (taken from the screens themselves). Three runs per list: the first
// screenful (the read-only result opened, the texts of its first 40 rows made), the whole list
// (every cell's text, as the grid copies it today) and plain SQLite stepping the layer's own
// translation of the same text and reading every column as text.
//
//     bench_lists [--rows=N] [google benchmark flags]
// The generated file is kept in the working folder (kv_bench_lists_<rows>.db) and reused.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include "BenchSupport.h"
#include "lists/Form13.h"
#include "lists/Form14.h"
#include "lists/Form140.h"
#include "lists/Form141.h"
#include "lists/Form142.h"
#include "lists/Form143.h"
#include "lists/Form146.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/ResultModel.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/forms/App.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ScriptedDialogs.h"
#include "program/ProgramValues.h"

namespace {

using kavorin::db::Database;
using namespace kavorin;

long g_rows = 1'000'000;
constexpr int kScreenful = 40;

constexpr const char* kGenerate = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows)
INSERT INTO Kayit (Durumu, gseveservis, Geltar, Gelyer, adsoy, Adres, Ceptel, Evtel, kategori,
                   Marka, Model, SeriNo, Sikayet, Teknisyen, garantibilgi, onaybilgi, Gonyer,
                   Sergontar, Onarbittar, onarbilgi, teslimsekli, dsrvtarih, dsrvsaat, dsrvbolge,
                   toplam)
SELECT CASE i % 200 WHEN 0 THEN 'TEKNİK SERVİSTE' WHEN 1 THEN 'PARÇA BEKLİYOR'
                    WHEN 2 THEN 'ÜCRET BİLDİRİLECEK' WHEN 3 THEN 'ONAY BEKLİYOR'
                    WHEN 4 THEN 'ONAY VERİLDİ' WHEN 5 THEN 'SERVİSİNE GÖNDERİLDİ'
                    WHEN 6 THEN 'TESLİM EDİLECEK' WHEN 7 THEN 'DIŞ SERVİS YAPILACAK'
                    ELSE 'TAMAMLANDI' END,
       CASE WHEN i % 10 = 7 THEN 1 ELSE 0 END,
       date('2022-01-01', '+' || (i * 1095 / :rows) || ' days'),
       CASE i % 5 WHEN 0 THEN 'BAYİ ' || (i % 97) ELSE 'MÜŞTERİ' END,
       CASE i % 8 WHEN 0 THEN 'ALİ' WHEN 1 THEN 'AYŞE' WHEN 2 THEN 'MEHMET' WHEN 3 THEN 'FATMA'
                  WHEN 4 THEN 'İBRAHİM' WHEN 5 THEN 'ŞULE' WHEN 6 THEN 'ÇAĞLA' ELSE 'UĞUR' END
         || ' ' ||
       CASE (i / 8) % 8 WHEN 0 THEN 'YILMAZ' WHEN 1 THEN 'KAYA' WHEN 2 THEN 'DEMİR'
                        WHEN 3 THEN 'ŞAHİN' WHEN 4 THEN 'ÇELİK' WHEN 5 THEN 'IŞIK'
                        WHEN 6 THEN 'ÖZTÜRK' ELSE 'ALİOĞLU' END,
       'ATATÜRK CAD. NO ' || (i % 300), '5' || printf('%09d', i * 104729 % 1000000000),
       '2' || printf('%09d', i * 15485863 % 1000000000), 'ÇAMAŞIR MAKİNESİ',
       CASE i % 4 WHEN 0 THEN 'ARÇELİK' WHEN 1 THEN 'BEKO' WHEN 2 THEN 'VESTEL' ELSE 'BOSCH' END,
       'M' || (i * 7 % 3001), 'SN' || i, 'ÇALIŞMIYOR', 'TEKNİSYEN ' || (i % 8),
       CASE i % 3 WHEN 0 THEN 'YG' WHEN 1 THEN 'SG' ELSE 'NG' END, '' || (i % 7),
       CASE WHEN i % 200 = 5 THEN 'MERKEZ SERVİS' ELSE '' END,
       CASE WHEN i % 200 = 5 THEN date('2022-01-01', '+' || (i * 1095 / :rows + 3) || ' days') END,
       date('2022-01-01', '+' || (i * 1095 / :rows + 2) || ' days'), 'ONARILDI',
       CASE i % 4 WHEN 0 THEN 'ELDEN' WHEN 1 THEN 'KARGO' ELSE '' END,
       CASE WHEN i % 10 = 7 THEN date('2022-01-01', '+' || (i * 1095 / :rows + 1) || ' days') END,
       CASE WHEN i % 10 = 7 THEN '14:00' END,
       CASE WHEN i % 10 = 7 THEN 'BÖLGE ' || (i % 6) END, i % 1000 * 1.5
FROM n;
)";

std::string DbPath() {
    return "kv_bench_lists_" + std::to_string(g_rows) + ".db";
}

Database& Db() {
    static Database db = [] {
        const std::string path = DbPath();
        const bool fresh = !std::filesystem::exists(path);
        Database d = Database::Create(path);
        if (!fresh) return d;
        d.RunSqliteScript(bench::SchemaSql("prodata.sql"));
        db::ApplySchemaSteps(d, db::MainFileSteps());
        std::string generate = kGenerate;
        for (std::size_t at; (at = generate.find(":rows")) != std::string::npos;)
            generate.replace(at, 5, std::to_string(g_rows));
        d.RunSqliteScript("BEGIN;" + generate + "COMMIT; ANALYZE;");
        return d;
    }();
    return db;
}

// A screen's query text with every filter at "HEPSİ", the day near the end of the arrivals.
template <class F>
std::string ListText(const std::string& status = {}) {
    forms::App app(std::make_unique<forms::ManualClock>(forms::DateTime{2024, 12, 20, 10, 0, 0, 0}),
                   std::make_unique<forms::ScriptedDialogs>());
    program::Values(app).warningDays = "15";
    program::Values(app).optionFlags = "0000000000";
    F& f = app.Screen<F>();
    if constexpr (std::is_base_of_v<lists::StatusList, F>)
        f.TakeHandOver(program::StatusListHandOver{"", status});
    return f.Query();
}

void FirstScreenful(benchmark::State& state, const std::string& jet) {
    long rows = 0;
    for (auto _ : state) {
        const db::ResultModel result = db::ResultModel::Open(Db(), jet);
        rows = result.RowCount();
        for (int r = 0; r < rows && r < kScreenful; ++r)
            for (int c = 0; c < result.ColumnCount(); ++c)
                benchmark::DoNotOptimize(result.Cell(r, c));
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The screen itself (headless) on the same file: its timer runs the query (the grid binds the
// rows, the count label, the per-row rewrites), then the texts of its first 40 rows are read.
template <class F>
void ScreenFirstScreenful(benchmark::State& state) {
    forms::App app(std::make_unique<forms::ManualClock>(forms::DateTime{2024, 12, 20, 10, 0, 0, 0}),
                   std::make_unique<forms::ScriptedDialogs>());
    program::Values(app).warningDays = "15";
    program::Values(app).optionFlags = "0000000000";
    app.Globals().gMainDbPath = std::filesystem::absolute(DbPath()).string();
    F& f = app.Screen<F>();
    long rows = 0;
    for (auto _ : state) {
        f.Timer1_Timer();
        rows = f.Grid1.Rows() - 1;
        for (int r = 1; r <= kScreenful && r <= rows; ++r)
            for (int c = 0; c < f.Grid1.Cols(); ++c)
                benchmark::DoNotOptimize(f.Grid1.TextMatrix(r, c));
        // The rest of the list is read untimed, as the idle loop would between two refreshes.
        state.PauseTiming();
        benchmark::DoNotOptimize(f.Grid1.TextMatrix(static_cast<int>(rows), 0));
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void Register(const char* name, const std::string& jet) {
    benchmark::RegisterBenchmark((std::string(name) + "/FirstScreenful").c_str(), FirstScreenful,
                                 jet)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string(name) + "/Whole").c_str(), bench::WholeResult, &Db,
                                 jet)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string(name) + "/RawSqlite").c_str(), bench::RawSqlite, &Db,
                                 jet)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0) g_rows = std::stol(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    Db();  // generate before timing
    Register("Form13_InService", ListText<lists::Form13>());
    Register("Form14_PartsAwaited", ListText<lists::Form14>("PARÇA BEKLİYOR"));
    Register("Form140_ToDeliver", ListText<lists::Form140>());
    Register("Form141_OutsideService", ListText<lists::Form141>());
    Register("Form142_Overdue15Days", ListText<lists::Form142>());
    Register("Form143_ApprovalAwaited", ListText<lists::Form143>("ONAY BEKLİYOR"));
    Register("Form146_OnSiteWaiting", ListText<lists::Form146>());
    benchmark::RegisterBenchmark("Form13_InService/Screen", ScreenFirstScreenful<lists::Form13>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Form141_OutsideService/Screen",
                                 ScreenFirstScreenful<lists::Form141>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Form142_Overdue15Days/Screen",
                                 ScreenFirstScreenful<lists::Form142>)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
