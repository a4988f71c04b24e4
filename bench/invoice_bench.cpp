// The invoice's two pickers on a generated PRODATA.mdb of 1,000,000 service records (the
// program's own schema and schema steps; about 0.5% ready for delivery, half of them with a
// total) and 50,000 parts: each query text is the one the record finder and the stock part
// picker send (taken from the screens' own texts). Two runs per query: the result opened with
// the texts of every row made (as the grid copies them; at most 200 rows) and plain SQLite
// stepping the layer's own translation of the same text.
//
//     bench_invoice [--rows=N] [google benchmark flags]
// The generated file is kept in the working folder (kv_bench_invoice_<rows>.db) and reused.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "invoice_print/faturafrm4.h"
#include "invoice_print/faturafrm5.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/ResultModel.h"
#include "platform/db/SchemaSteps.h"

namespace {

using kavorin::db::Database;
using namespace kavorin;

long g_rows = 1'000'000;
constexpr long kParts = 50'000;

constexpr const char* kGenerate = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows)
INSERT INTO Kayit (Durumu, gseveservis, Geltar, Gelyer, adsoy, Marka, Model, SeriNo, toplam)
SELECT CASE i % 200 WHEN 0 THEN 'TEKNİK SERVİSTE' WHEN 1 THEN 'PARÇA BEKLİYOR'
                    WHEN 6 THEN 'TESLİM EDİLECEK' ELSE 'TAMAMLANDI' END,
       CASE WHEN i % 10 = 7 THEN 1 ELSE 0 END,
       date('2022-01-01', '+' || (i * 1095 / :rows) || ' days'),
       CASE i % 5 WHEN 0 THEN 'BAYİ ' || (i % 97) ELSE 'MÜŞTERİ' END,
       CASE i % 8 WHEN 0 THEN 'ALİ' WHEN 1 THEN 'AYŞE' WHEN 2 THEN 'MEHMET' WHEN 3 THEN 'FATMA'
                  WHEN 4 THEN 'İBRAHİM' WHEN 5 THEN 'ŞULE' WHEN 6 THEN 'ÇAĞLA' ELSE 'UĞUR' END
         || ' ' ||
       CASE (i / 8) % 8 WHEN 0 THEN 'YILMAZ' WHEN 1 THEN 'KAYA' WHEN 2 THEN 'DEMİR'
                        WHEN 3 THEN 'ŞAHİN' WHEN 4 THEN 'ÇELİK' WHEN 5 THEN 'IŞIK'
                        WHEN 6 THEN 'ÖZTÜRK' ELSE 'ALİOĞLU' END,
       CASE i % 4 WHEN 0 THEN 'ARÇELİK' WHEN 1 THEN 'BEKO' WHEN 2 THEN 'VESTEL' ELSE 'BOSCH' END,
       'M' || (i * 7 % 3001), 'SN' || i, CASE WHEN i % 400 = 6 THEN 0 ELSE i % 1000 * 1.5 END
FROM n;
WITH RECURSIVE p(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM p WHERE i < :parts)
INSERT INTO Parca (parcakodu, parcaadi, paradet, paralfiyat, parbayifiyat, parsatfiyat, parkutu)
SELECT 'P' || printf('%06d', i), 'PARÇA ' || (i * 7919 % :parts), i % 7 - 2, i % 90, i % 95,
       i % 120 + 0.5, 'Ç' || (i % 40)
FROM p;
)";

Database& Db() {
    static Database db = [] {
        const std::string path = "kv_bench_invoice_" + std::to_string(g_rows) + ".db";
        const bool fresh = !std::filesystem::exists(path);
        Database d = Database::Create(path);
        if (!fresh) return d;
        d.RunSqliteScript(bench::SchemaSql("prodata.sql"));
        db::ApplySchemaSteps(d, db::MainFileSteps());
        std::string generate = kGenerate;
        for (const auto& [name, value] :
             {std::pair<std::string, long>{":rows", g_rows}, {":parts", kParts}})
            for (std::size_t at; (at = generate.find(name)) != std::string::npos;)
                generate.replace(at, name.size(), std::to_string(value));
        d.RunSqliteScript("BEGIN;" + generate + "COMMIT; ANALYZE;");
        return d;
    }();
    return db;
}

void Register(const char* name, const std::string& jet) {
    benchmark::RegisterBenchmark((std::string(name) + "/Layer").c_str(), bench::WholeResult, &Db,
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
    using invoice_print::faturafrm4;
    using invoice_print::faturafrm5;
    const std::string records = faturafrm4::kSelect;
    const std::string parts = faturafrm5::kSelect;
    Register("faturafrm4_Opening", faturafrm4::kOpeningQuery);
    Register("faturafrm4_RecordNo", records + "Kayitno =123456 ORDER BY Kayitno DESC;");
    Register("faturafrm4_Name", records + "adsoy LIKE '*AYŞE*' ORDER BY Kayitno DESC;");
    Register("faturafrm4_RareName", records + "adsoy LIKE '*ŞULE ÖZ*' ORDER BY Kayitno DESC;");
    Register("faturafrm4_Serial", records + "SeriNo LIKE 'SN12345*' ORDER BY Kayitno DESC;");
    Register("faturafrm5_InStock", parts + "paradet > 0 ORDER BY parcaadi;");
    Register("faturafrm5_Name", parts + "parcaadi LIKE '*PARÇA 12*' ORDER BY parcaadi;");
    Register("faturafrm5_Code", parts + "parcakodu LIKE 'P0123*' ORDER BY parcakodu;");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
