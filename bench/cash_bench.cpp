// The cash book on a generated main database: 1,000,000 rows over ten years (service payments,
// income and expense entries of the pick-lists' types and invoice postings). The cash report's
// summary for a month and for a year, as the report screen runs it (every figure one SUM), and
// the month list of the income entry screen.
//
//     bench_cash [--rows=N] [google benchmark flags]
// The generated file is kept in the working folder (kv_bench_cash_<rows>.db) and reused.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "cash/CashBook.h"
#include "cash/CashReport.h"
#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaSteps.h"

namespace {

using kavorin::bench::BoundGrid;

using kavorin::db::Database;

long g_rows = 1'000'000;

const std::vector<std::string> kIncomeTypes = {"AKSESUAR SATIŞI", "BAKIM ÜCRETİ", "KİRA GELİRİ",
                                               "KURULUM ÜCRETİ", "SERVİS ÜCRETİ"};
const std::vector<std::string> kExpenseTypes = {"ELEKTRİK", "KARGO",   "KİRA",  "MAAŞ",
                                                "SU",       "TELEFON", "YAKIT", "YEMEK"};

// Ten years of rows in the order they were written: kind, type and payment kind by the row's
// number, the day spread evenly.
constexpr const char* kGenerate = R"(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < :rows)
INSERT INTO Kasa (kasakayno, kasatarih, kasauser, kasatutar, kasaodeme, kasaislem, kasaturu,
                  kasabilgi)
SELECT CASE WHEN i % 10 < 4 THEN i / 3 END,
       date('2016-01-01', '+' || (i * 3650 / :rows) || ' days'),
       'AHMET', 10 + i % 997 * 1.25,
       CASE i % 3 WHEN 0 THEN 'P' WHEN 1 THEN 'K' ELSE 'B' END,
       CASE WHEN i % 10 < 3 THEN 'NSG' WHEN i % 10 = 3 THEN 'DSG'
            WHEN i % 10 < 7 THEN 'GELIR' ELSE 'GIDER' END,
       CASE WHEN i % 10 < 3 THEN 'NORMAL SERVIS' WHEN i % 10 = 3 THEN 'DIS SERVIS'
            WHEN i % 10 < 7 THEN CASE i % 7 WHEN 0 THEN 'AKSESUAR SATIŞI'
                 WHEN 1 THEN 'BAKIM ÜCRETİ' WHEN 2 THEN 'KİRA GELİRİ' WHEN 3 THEN 'KURULUM ÜCRETİ'
                 WHEN 4 THEN 'SERVİS ÜCRETİ' ELSE 'PARÇA SATIŞI' END
            ELSE CASE i % 9 WHEN 0 THEN 'ELEKTRİK' WHEN 1 THEN 'KARGO' WHEN 2 THEN 'KİRA'
                 WHEN 3 THEN 'MAAŞ' WHEN 4 THEN 'SU' WHEN 5 THEN 'TELEFON' WHEN 6 THEN 'YAKIT'
                 WHEN 7 THEN 'YEMEK' ELSE 'PARÇA GİRİŞİ' END END,
       'NOT ' || i
FROM n;
)";

Database& Db() {
    static Database db = [] {
        const std::string path = "kv_bench_cash_" + std::to_string(g_rows) + ".db";
        const bool fresh = !std::filesystem::exists(path);
        Database d = Database::Create(path);
        if (!fresh) return d;
        d.RunSqliteScript(kavorin::bench::SchemaSql("prodata.sql"));
        kavorin::db::ApplySchemaSteps(d, kavorin::db::MainFileSteps());
        std::string generate = kGenerate;
        for (std::size_t at; (at = generate.find(":rows")) != std::string::npos;)
            generate.replace(at, 5, std::to_string(g_rows));
        d.RunSqliteScript("BEGIN;" + generate + "COMMIT;");
        return d;
    }();
    return db;
}

void Report(benchmark::State& state, kavorin::cash::ReportPeriod period) {
    Db();  // made before timing
    long lines = 0;
    for (auto _ : state) {
        const auto summary = kavorin::cash::SummaryLines(Db(), period, kIncomeTypes, kExpenseTypes);
        lines = static_cast<long>(summary.size());
        benchmark::DoNotOptimize(summary.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

kavorin::cash::ReportPeriod Month() {
    kavorin::cash::ReportPeriod p;
    p.byMonth = true;
    p.month = 3;
    p.year = "2021";
    return p;
}

kavorin::cash::ReportPeriod Year() {
    kavorin::cash::ReportPeriod p;
    p.first = kavorin::forms::DateTime::Date(2021, 1, 1);
    p.last = kavorin::forms::DateTime::Date(2021, 12, 31);
    return p;
}

BENCHMARK_CAPTURE(Report, Month, Month())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Report, Year, Year())->Unit(benchmark::kMillisecond);
// The income entry screen's month list, as its bound grid gets it.
BENCHMARK_CAPTURE(BoundGrid, IncomeMonthList, &Db, kavorin::cash::MonthListQuery("GELIR", 3, 2021))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0) g_rows = std::atol(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
