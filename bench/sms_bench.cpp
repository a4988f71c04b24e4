// The two recipient lists of the bulk SMS on a generated PRODATA.mdb of 1,000,000 service records
// (ten years of arrivals, about 4% open, mobile numbers shared by a few records each) and an
// SMSDATA.MDB of 200,000 logged messages. Each benchmark is the whole "RAPORU GÖSTER" of the
// screen with its filters as it opens: the devices in service in "TESLİM EDİLECEK" that got no
// message for it yet (the query, the counts of the log, the list), and every customer with an
// arrival in the current year, one row per mobile number. The aim is 300 ms each.
//
//     bench_sms [--rows=N] [google benchmark flags]
// The generated files are kept in the working folder (kv_bench_sms_<rows>*) and reused.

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
#include "program/ProgramValues.h"
#include "sms/Form147.h"
#include "sms/Form148.h"

namespace {

using kavorin::db::Database;
using namespace kavorin;

long g_rows = 1'000'000;

constexpr const char* kGenerate = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows)
INSERT INTO Kayit (Durumu, Geltar, Onarbittar, Teslimtar, adsoy, Ceptel, kategori, Marka, Model,
                   SeriNo, garantibilgi, onarbilgi, toplam)
SELECT CASE WHEN i % 2000 = 0 OR i > :rows - :rows * 38 / 1000 THEN
         CASE i % 9 WHEN 0 THEN 'TEKNİK SERVİSTE' WHEN 1 THEN 'PARÇA BEKLİYOR'
           WHEN 2 THEN 'ONAY BEKLİYOR' WHEN 3 THEN 'ONAY VERİLDİ' WHEN 4 THEN 'TESLİM EDİLECEK'
           WHEN 5 THEN 'SERVİSİNE GÖNDERİLDİ' WHEN 6 THEN 'ÜCRET BİLDİRİLECEK'
           WHEN 7 THEN 'DIŞ SERVİS YAPILACAK' ELSE 'ONARIMI YAPILIYOR' END
       ELSE 'TAMAMLANDI' END,
       date('2016-12-14', '+' || (i * 3650 / :rows) || ' days'),
       date('2016-12-14', '+' || (i * 3650 / :rows + 2) || ' days'),
       CASE WHEN i > :rows - :rows * 38 / 1000 THEN NULL
            ELSE date('2016-12-14', '+' || (i * 3650 / :rows + 3) || ' days') END,
       CASE i % 8 WHEN 0 THEN 'ALİ' WHEN 1 THEN 'AYŞE' WHEN 2 THEN 'MEHMET' WHEN 3 THEN 'FATMA'
                  WHEN 4 THEN 'İBRAHİM' WHEN 5 THEN 'ŞULE' WHEN 6 THEN 'ÇAĞLA' ELSE 'UĞUR' END
         || ' ' || CASE (i / 8) % 4 WHEN 0 THEN 'YILMAZ' WHEN 1 THEN 'KAYA' WHEN 2 THEN 'DEMİR'
                                    ELSE 'ŞAHİN' END,
       CASE WHEN i % 10 = 3 THEN '2' || printf('%09d', i) ELSE
         '5' || printf('%09d', (i % (:rows * 7 / 10)) * 104729 % 1000000000) END,
       CASE i % 5 WHEN 0 THEN 'ÇAMAŞIR MAKİNESİ' WHEN 1 THEN 'BULAŞIK MAKİNESİ'
         WHEN 2 THEN 'BUZDOLABI' WHEN 3 THEN 'TELEVİZYON' ELSE 'FIRIN' END,
       CASE i % 4 WHEN 0 THEN 'ARÇELİK' WHEN 1 THEN 'BEKO' WHEN 2 THEN 'VESTEL' ELSE 'BOSCH' END,
       'M' || (i * 7 % 3001), 'SN' || i, CASE i % 3 WHEN 0 THEN 'YG' WHEN 1 THEN 'SG' ELSE 'NG' END,
       'ONARILDI', i % 1000 * 1.5
FROM n;
)";

// Messages: the automatic message of an open record's status for a third of them, the rest
// manual, single and bulk messages spread over the records.
constexpr const char* kGenerateLog = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO tblsmsdata (smskno, smstarih, smssaat, smsuser, smsdurum, smsbilgi, smstelno,
                        smssonuc, smspaket, smsadet)
SELECT CASE WHEN i % 3 = 0 THEN :rows - (i % (:rows * 38 / 1000)) ELSE i * 5 % :rows + 1 END,
       date('2016-12-14', '+' || (i * 3650 / 200000) || ' days'), '10:00:00', 'AHMET',
       CASE WHEN i % 3 = 0 THEN 'TESLİM EDİLECEK' WHEN i % 3 = 1 THEN 'MANUEL_SMS'
            ELSE 'TOPLU_SMS' END,
       'Sayin musterimiz cihaziniz hazir', '5321234567', '0', '' || i, 1
FROM n;
)";

std::string WithRows(std::string sql) {
    for (std::size_t at; (at = sql.find(":rows")) != std::string::npos;)
        sql.replace(at, 5, std::to_string(g_rows));
    return sql;
}

// The two data files, generated once.
std::string Files() {
    const std::string main = "kv_bench_sms_" + std::to_string(g_rows) + ".mdb";
    const std::string sms = "kv_bench_sms_" + std::to_string(g_rows) + "_log.mdb";
    if (!std::filesystem::exists(main)) {
        Database d = Database::Create(main);
        d.RunSqliteScript(bench::SchemaSql("prodata.sql"));
        db::ApplySchemaSteps(d, db::MainFileSteps());
        d.RunSqliteScript("BEGIN;" + WithRows(kGenerate) + "COMMIT; ANALYZE;");
    }
    if (!std::filesystem::exists(sms)) {
        Database d = Database::Create(sms);
        d.RunSqliteScript(bench::SchemaSql("smsdata.sql"));
        db::ApplySchemaSteps(d, db::SmsFileSteps());
        d.RunSqliteScript("BEGIN;" + WithRows(kGenerateLog) + "COMMIT; ANALYZE;");
    }
    return main;
}

std::unique_ptr<forms::App> MakeApp() {
    auto app = std::make_unique<forms::App>(
        std::make_unique<forms::ManualClock>(forms::DateTime{2026, 6, 15, 10, 0, 0, 0}),
        std::make_unique<forms::ScriptedDialogs>());
    const std::string main = Files();
    app->Globals().gMainDbPath = std::filesystem::absolute(main).string();
    app->Globals().gSmsDbPath =
        std::filesystem::absolute("kv_bench_sms_" + std::to_string(g_rows) + "_log.mdb").string();
    auto& v = program::Values(*app);
    for (const char* s : {"TEKNİK SERVİSTE", "ONARIMI YAPILIYOR", "PARÇA BEKLİYOR",
                          "SERVİSİNE GÖNDERİLDİ", "ÜCRET BİLDİRİLECEK", "ONAY BEKLİYOR",
                          "ONAY VERİLDİ", "DIŞ SERVİS YAPILACAK", "TESLİM EDİLECEK"})
        v.statuses.Add(s);
    return app;
}

// The run of a list; `cold` times the first run of the program's connection, whose page cache
// is still empty, the other runs the later ones (the connection stays open for the session).
template <class F>
void Run(benchmark::State& state, bool cold) {
    int rows = 0;
    if (cold) {
        for (auto _ : state) {
            state.PauseTiming();
            auto app = MakeApp();
            F& f = app->Screen<F>();
            state.ResumeTiming();
            f.Command3_Click();
            rows = f.Grid1.Rows() - 1;
        }
        state.counters["rows"] = rows;
        return;
    }
    auto app = MakeApp();
    F& f = app->Screen<F>();
    f.Command3_Click();
    for (auto _ : state) {
        f.Command3_Click();
        rows = f.Grid1.Rows() - 1;
    }
    state.counters["rows"] = rows;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0) g_rows = std::stol(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    Files();  // generate before timing
    for (const bool cold : {true, false}) {
        const std::string when = cold ? "/FirstRun" : "/LaterRuns";
        benchmark::RegisterBenchmark(("Form147_DevicesInService_NotSentYet" + when).c_str(),
                                     Run<sms::Form147>, cold)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Form148_AllCustomers_ThisYear" + when).c_str(),
                                     Run<sms::Form148>, cold)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
