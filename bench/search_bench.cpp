// The device search and the detailed query report on a generated PRODATA.mdb of 1,000,000
// service records (the program's own schema and schema steps; ten years of arrivals, about 4%
// open, Turkish names). Each search key runs the query text one keystroke of the search screen
// sends; the report runs a month and a year as the screen does. Every field of every row is read
// as text, as the grid does.
//
//     bench_search [--rows=N] [google benchmark flags]
// The generated file is kept in the working folder (kv_bench_search_<rows>.db) and reused.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "lists/DetailQuery.h"
#include "lists/Form9Query.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"

namespace {

using kavorin::db::Database;
using kavorin::db::Recordset;
using namespace kavorin::lists;

long g_rows = 1'000'000;

// Arrivals spread over ten years; every 25th record still open; names, dealers, models, serial,
// tracking, cargo, national id and telephone numbers varied by the record's ordinal.
constexpr const char* kGenerate = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows)
INSERT INTO Kayit (Durumu, Geltar, Teslimtar, Gelyer, adsoy, kategori, Marka, Model, SeriNo,
                   Ceptel, Evtel, mustcno, takipno, kargoirsaliye, Teknisyen, garantibilgi,
                   gelsay, toplam)
SELECT CASE WHEN i % 25 = 0 THEN 'TEKNİK SERVİSTE' ELSE 'TAMAMLANDI' END,
       date('2016-01-01', '+' || (i * 3650 / :rows) || ' days'),
       CASE WHEN i % 25 = 0 THEN NULL
            ELSE date('2016-01-01', '+' || (i * 3650 / :rows + 5) || ' days') END,
       CASE i % 5 WHEN 0 THEN 'BAYİ ' || (i % 97) ELSE 'MÜŞTERİ' END,
       CASE i % 8 WHEN 0 THEN 'ALİ' WHEN 1 THEN 'AYŞE' WHEN 2 THEN 'MEHMET' WHEN 3 THEN 'FATMA'
                  WHEN 4 THEN 'İBRAHİM' WHEN 5 THEN 'ŞULE' WHEN 6 THEN 'ÇAĞLA' ELSE 'UĞUR' END
         || ' ' ||
       CASE (i / 8) % 8 WHEN 0 THEN 'YILMAZ' WHEN 1 THEN 'KAYA' WHEN 2 THEN 'DEMİR'
                        WHEN 3 THEN 'ŞAHİN' WHEN 4 THEN 'ÇELİK' WHEN 5 THEN 'IŞIK'
                        WHEN 6 THEN 'ÖZTÜRK' ELSE 'ALİOĞLU' END,
       'ÇAMAŞIR MAKİNESİ',
       CASE i % 4 WHEN 0 THEN 'ARÇELİK' WHEN 1 THEN 'BEKO' WHEN 2 THEN 'VESTEL' ELSE 'BOSCH' END,
       'M' || (i * 7 % 3001),
       char(65 + i % 26) || char(65 + i / 26 % 26) || printf('%06d', i * 7919 % 1000000),
       '5' || printf('%09d', i * 104729 % 1000000000),
       '2' || printf('%09d', i * 15485863 % 1000000000),
       printf('%011d', 10000000000 + i * 2654435761 % 89999999999),
       'TK' || i, 'KG' || (i * 31 % 1000000), 'TEKNİSYEN ' || (i % 8),
       CASE i % 3 WHEN 0 THEN 'YG' WHEN 1 THEN 'SG' ELSE 'NG' END, 1 + i % 3, i % 1000 * 1.5
FROM n;
)";

Database& Db() {
    static Database db = [] {
        const std::string path = "kv_bench_search_" + std::to_string(g_rows) + ".db";
        const bool fresh = !std::filesystem::exists(path);
        Database d = Database::Create(path);
        if (!fresh) return d;
        d.RunSqliteScript(kavorin::bench::SchemaSql("prodata.sql"));
        kavorin::db::ApplySchemaSteps(d, kavorin::db::MainFileSteps());
        std::string generate = kGenerate;
        for (std::size_t at; (at = generate.find(":rows")) != std::string::npos;)
            generate.replace(at, 5, std::to_string(g_rows));
        d.RunSqliteScript("BEGIN;" + generate + "COMMIT; ANALYZE;");
        return d;
    }();
    return db;
}

// Runs one query through the layer, reading every field of every row as text.
void Run(benchmark::State& state, const kavorin::db::ListQuery& query) {
    Db();
    long rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (Recordset rs = query.Search() ? Recordset(Db(), *query.Search())
                                           : Db().OpenRecordset(query.Jet());
             !rs.Eof(); rs.MoveNext(), ++rows)
            for (int c = 0; c < rs.FieldCount(); ++c) benchmark::DoNotOptimize(rs.Text(c));
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// One keystroke of the device search: the box's query with the opening sort order.
void Keystroke(benchmark::State& state, SearchKey key, const char* typed) {
    Run(state, SearchRunQuery(*SearchQuery(key, typed), false, 3, false));
}

void Opening(benchmark::State& state) {
    Run(state, SearchRunQuery(kSearchStart, false, 3, false));
}

DetailChoices Report(DetailPeriod period) {
    DetailChoices c;
    c.period = period;
    c.month = 3;
    c.monthYear = c.year = "2023";
    return c;
}

void ReportRun(benchmark::State& state, DetailPeriod period, DateForm form) {
    Run(state, DetailQuery(Report(period), form));
}

}  // namespace

BENCHMARK(Opening)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, RecordNo, SearchKey::RecordNo, "500000")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, SerialNo, SearchKey::SerialNo, "AB")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, SerialNoNone, SearchKey::SerialNo, "9")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, Model, SearchKey::Model, "M12")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, ModelNone, SearchKey::Model, "X")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, Customer, SearchKey::Customer, "ALİ")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, CustomerNone, SearchKey::Customer, "QWX")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, Dealer, SearchKey::Dealer, "BAYİ 1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, TrackingNo, SearchKey::TrackingNo, "TK12")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, CargoNo, SearchKey::CargoNo, "KG9")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, NationalId, SearchKey::NationalId, "1234")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, Mobile, SearchKey::Mobile, "0512 34")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Keystroke, Telephone, SearchKey::Telephone, "0212 34")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReportRun, Month, DetailPeriod::Month, DateForm::Range)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReportRun, Year, DetailPeriod::Year, DateForm::Range)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReportRun, YearAsCalendar, DetailPeriod::Year, DateForm::Calendar)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0) g_rows = std::stol(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    Db();  // generate before timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
