// The general service report and the deleted-records report on a generated PRODATA.mdb of 1,000,000 service records over ten
// years (about 8,300 arrivals a month; every third record used two parts, 20,000 parts in the
// parts master). The screen runs headless on the file: a month's report (the query, the grid and
// the summary step) and its parts view (the parts of every listed record priced from the master).
//
//     bench_reports [--rows=N] [google benchmark flags]
// The generated file is kept in the working folder (kv_bench_reports_<rows>.db) and reused.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaSteps.h"
#include "platform/forms/App.h"
#include "platform/forms/Clock.h"
#include "platform/forms/ScriptedDialogs.h"
#include "reports/Form150.h"
#include "reports/Form151.h"

namespace {

using namespace kavorin;

long g_rows = 1'000'000;

std::string FileName() {
    return "kv_bench_reports_" + std::to_string(g_rows) + ".db";
}

// Records over 2015..2024 with the report's columns, their used parts, and the parts master.
std::string GenerateSql() {
    const std::string rows = std::to_string(g_rows);
    return "BEGIN;"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + rows + ")"
           " INSERT INTO Kayit (Durumu, Geltar, Onarbittar, Teslimtar, Gelyer, adsoy, kategori,"
           " Marka, Model, SeriNo, Teknisyen, garantibilgi, onarbilgi, partop, iscilik, toplam,"
           " odenen, kalan)"
           " SELECT 'TAMAMLANDI', date('2015-01-01', '+' || (i * 3652 / " + rows + ") || ' days'),"
           " date('2015-01-01', '+' || (i * 3652 / " + rows + " + 3) || ' days'),"
           " date('2015-01-01', '+' || (i * 3652 / " + rows + " + 5) || ' days'),"
           " CASE i % 5 WHEN 0 THEN 'BAYİ ' || (i % 97) ELSE 'MÜŞTERİ' END,"
           " 'MÜŞTERİ ' || (i % 5000), 'TELEVİZYON', 'MARKA ' || (i % 12), 'M' || (i % 3001),"
           " 'SN' || i, 'TEKNİSYEN ' || (i % 8), CASE i % 3 WHEN 0 THEN 'YG' WHEN 1 THEN 'SG'"
           " ELSE 'NG' END, 'ONARILDI', 40, 60, 100, 100, 0 FROM n;"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
           " INSERT INTO Parca (parcakodu, parcaadi, paralfiyat, parsatfiyat, paradet)"
           " SELECT 'P' || i, 'PARÇA ' || i, i % 300 + 0.5, i % 300 + 20, 10 FROM n;"
           "INSERT INTO raporlar (rapkn, rapparkodu, rapac, rapadet, rapucret, rapalfiyat)"
           " SELECT Kayitno, 'P' || (Kayitno % 20000 + 1), 'PARÇA', 1, 30, 10 FROM Kayit"
           " WHERE Kayitno % 3 = 0"
           " UNION ALL SELECT Kayitno, 'P' || (Kayitno * 7 % 20000 + 1), 'PARÇA', 2, 15, 5"
           " FROM Kayit WHERE Kayitno % 3 = 0;"
           "INSERT INTO oprhar (opharkayno, ophartarih, opharsaat, opharuser, opharack, opharkod)"
           " SELECT Kayitno, Geltar, '10:00:00', 'AHMET', 'DURUMU DEĞİŞTİ',"
           " CASE WHEN Kayitno % 2000 = 0 THEN 'CKS' ELSE 'OPH' END FROM Kayit;"
           "COMMIT; ANALYZE;";
}

void Generate() {
    if (std::filesystem::exists(FileName())) return;
    db::Database d = db::Database::Create(FileName());
    d.RunSqliteScript(kavorin::bench::SchemaSql("prodata.sql"));
    db::ApplySchemaSteps(d, db::MainFileSteps());
    d.RunSqliteScript(GenerateSql());
}

// The report screen on the file, its dates on March 2024.
struct Screen {
    forms::App app{std::make_unique<forms::ManualClock>(forms::DateTime{2024, 4, 2, 10, 0, 0, 0}),
                   std::make_unique<forms::ScriptedDialogs>()};
    reports::Form151* f = nullptr;

    Screen() {
        app.Globals().gMainDbPath = std::filesystem::absolute(FileName()).string();
        f = &app.Screen<reports::Form151>();
        f->DT1.SetValue(forms::DateTime::Date(2024, 3, 1));
        f->DT2.SetValue(forms::DateTime::Date(2024, 3, 31));
    }
    // The reset step of a filter change, the query and the summary step.
    void RunMonth() {
        f->Timer1_Timer();
        f->Command3_Click();
        f->Timer2_Timer();
    }
};

void MonthReport(benchmark::State& state) {
    Screen s;
    for (auto _ : state) s.RunMonth();
    state.counters["rows"] = s.f->Grid1.Rows() - 1;
}

void MonthPartsView(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        state.PauseTiming();
        s.RunMonth();
        state.ResumeTiming();
        s.f->Command4_Click();
        state.PauseTiming();
        s.f->Command5_Click();
        state.ResumeTiming();
    }
    state.counters["parts"] = s.f->Grid3.Rows() - 1;
}

void DeletedRecords(benchmark::State& state) {
    forms::App app(std::make_unique<forms::ManualClock>(forms::DateTime{2024, 4, 2, 10, 0, 0, 0}),
                   std::make_unique<forms::ScriptedDialogs>());
    app.Globals().gMainDbPath = std::filesystem::absolute(FileName()).string();
    auto& f = app.Screen<reports::Form150>();
    for (auto _ : state) f.Timer1_Timer();
    state.counters["rows"] = f.Grid1.Rows() - 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0) g_rows = std::stol(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    Generate();
    benchmark::RegisterBenchmark("GeneralReport/Month", MonthReport)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GeneralReport/MonthPartsView", MonthPartsView)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DeletedRecords", DeletedRecords)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
