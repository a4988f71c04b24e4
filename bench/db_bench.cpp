// The database layer against plain SQLite on a generated Kayit of 1,000,000 rows. Each query runs
// twice: through a Recordset (Jet text, rows read into memory, every field read as text) and
// straight on SQLite with the translated text (step and read every column as text).
//
//     bench_db [--rows=N] [google benchmark flags]
// The generated file is kept in the working folder (kv_bench_kayit.db) and reused.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/Transaction.h"

namespace {

using kavorin::db::Database;
using kavorin::db::Recordset;

long g_rows = 1'000'000;

constexpr std::array kStatuses = {
    "TEKNİK SERVİSTE",    "ONARIMI YAPILIYOR", "PARÇA BEKLİYOR", "SERVİSİNE GÖNDERİLDİ",
    "ÜCRET BİLDİRİLECEK", "ONAY BEKLİYOR",     "ONAY VERİLDİ",   "DIŞ SERVİS YAPILACAK",
    "TESLİM EDİLECEK",    "TAMAMLANDI"};

// Builds the database on the first call only; later calls return the same connection. The file
// name carries the row count, so each size has its own file, and an existing file is reused as it
// is without regenerating.
Database& Db() {
    static Database db = [] {
        const std::string path = "kv_bench_kayit_" + std::to_string(g_rows) + ".db";
        const bool fresh = !std::filesystem::exists(path);
        Database d = Database::Create(path);
        if (!fresh) return d;
        d.RunSqliteScript(R"(
            CREATE TABLE Kayit (Kayitno INTEGER PRIMARY KEY AUTOINCREMENT,
              Durumu TEXT COLLATE TRNOCASE, gseveservis INTEGER DEFAULT 0, Geltar TEXT,
              Gelsaat TEXT, Gelyer TEXT COLLATE TRNOCASE, adsoy TEXT COLLATE TRNOCASE,
              Ceptel TEXT COLLATE TRNOCASE, kategori TEXT COLLATE TRNOCASE,
              Marka TEXT COLLATE TRNOCASE, Model TEXT COLLATE TRNOCASE,
              SeriNo TEXT COLLATE TRNOCASE, Teknisyen TEXT COLLATE TRNOCASE,
              Onarbittar TEXT, toplam REAL, kalan REAL);
        )");
        const std::array first = {"ALİ",     "AYŞE",   "MEHMET", "FATMA", "İBRAHİM",
                                  "ÖZGÜR",   "ŞULE",   "ÇAĞLA",  "HASAN", "EMİNE",
                                  "MUSTAFA", "ZEYNEP", "KALİ",   "UĞUR"};
        const std::array last = {"YILMAZ", "KAYA",  "DEMİR",  "ŞAHİN", "ÇELİK", "YILDIZ",
                                 "ÖZTÜRK", "AYDIN", "ARSLAN", "DOĞAN", "KILIÇ", "ALİOĞLU"};
        const std::array brands = {"ARÇELİK", "BEKO", "VESTEL", "SAMSUNG", "LG", "BOSCH"};
        // The fixed seed with std::mt19937 gives the same data on each generation, as long as the
        // order of the rng() calls below is kept; adding or moving a call changes every later row.
        std::mt19937 rng(7);
        sqlite3* h = kavorin::db::SqliteHandleOf(d);
        // All inserts run in one transaction, committed after the loop, so SQLite does not commit
        // once per row.
        kavorin::db::Transaction tx(d);
        sqlite3_stmt* st = nullptr;
        // Prepared once and reused for every row, with sqlite3_reset between steps.
        sqlite3_prepare_v2(h,
                           "INSERT INTO Kayit (Durumu,Geltar,Gelsaat,Gelyer,adsoy,Ceptel,kategori,"
                           "Marka,Model,SeriNo,Teknisyen,toplam,kalan) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           -1, &st, nullptr);
        // One buffer serves the date, serial and phone; each text is copied into a std::string
        // before the next snprintf overwrites it.
        char buf[64];
        for (long i = 0; i < g_rows; ++i) {
            // The row's number spreads evenly over 1095 days. With 1,000,000 rows, i = 500,000
            // gives day 547.
            const int day = static_cast<int>(i * 1095 / g_rows);  // three years of arrivals
            // Day 547 gives y = 2023, doy = 182, m = 6, dd = 182 % 31 % 28 + 1 = 28, so
            // 2023-06-28. dd stays in 1..28, a valid day in any month. The last row (day 1094)
            // gets 2024-12-24.
            const int y = 2022 + day / 365, doy = day % 365, m = doy / 31 + 1,
                      dd = doy % 31 % 28 + 1;
            const std::string status = kStatuses[rng() % kStatuses.size()];
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m > 12 ? 12 : m, dd);
            const std::string date = buf;
            const std::string name =
                std::string(first[rng() % first.size()]) + " " + last[rng() % last.size()];
            // Two capital letters and six digits, e.g. "AB012345"; about 1 row in 676 starts with
            // a given pair such as "AB".
            std::snprintf(buf, sizeof buf, "%c%c%06u", 'A' + static_cast<int>(rng() % 26),
                          'A' + static_cast<int>(rng() % 26),
                          static_cast<unsigned>(rng() % 1000000));
            const std::string serial = buf;
            std::snprintf(buf, sizeof buf, "53%08u", static_cast<unsigned>(rng() % 100000000));
            const std::string phone = buf;
            const std::string brand = brands[rng() % brands.size()];
            // Whole cents from 0.00 to 999.99.
            const double fee = static_cast<double>(rng() % 100000) / 100.0;
            int k = 1;
            // Each call binds the next placeholder, so the order of the text() calls below must
            // match the column list in the INSERT. SQLITE_TRANSIENT makes SQLite copy the text,
            // because the argument strings are temporaries.
            const auto text = [&](const std::string& s) {
                sqlite3_bind_text(st, k++, s.c_str(), -1, SQLITE_TRANSIENT);
            };
            text(status);
            text(date);
            text("10:30");
            // One row in four is a dealer; the second rng() call is made only for those rows.
            text(rng() % 4 ? "MÜŞTERİ" : "BAYİ " + std::to_string(rng() % 50));
            text(name);
            text(phone);
            text("ÇAMAŞIR MAKİNESİ");
            text(brand);
            text(brand + " M" + std::to_string(rng() % 100));
            text(serial);
            text("TEKNİSYEN " + std::to_string(rng() % 8));
            sqlite3_bind_double(st, k++, fee);
            // The remaining amount equals the fee in about a third of the rows and is 0 otherwise.
            sqlite3_bind_double(st, k++, rng() % 3 ? 0.0 : fee);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        tx.Commit();
        // The indexes are built after the bulk load rather than kept up during the inserts.
        // ANALYZE gives the query planner statistics on the finished data.
        d.RunSqliteScript(R"(
            CREATE INDEX Kayit_Durumu ON Kayit (Durumu);
            CREATE INDEX Kayit_Geltar ON Kayit (Geltar);
            CREATE INDEX Kayit_SeriNo ON Kayit (SeriNo);
            CREATE INDEX Kayit_adsoy ON Kayit (adsoy);
            ANALYZE;
        )");
        return d;
    }();
    return db;
}

// Runs one text through the layer, reading every field of every row as text.
long RunLayer(const std::string& jet) {
    // Returns the total length of the texts read, in bytes, not a count of rows. Each call opens a
    // new Recordset, so the Jet translation and the open are part of what is timed.
    long cells = 0;
    for (Recordset rs(Db(), jet); !rs.Eof(); rs.MoveNext())
        for (int c = 0; c < rs.FieldCount(); ++c) cells += static_cast<long>(rs.Text(c).size());
    return cells;
}

// Runs the translated text straight on SQLite, reading every column as text.
long RunRaw(const std::string& sqliteText) {
    // Uses the same connection as the layer, so both runs read the same file through the same
    // cache.
    return kavorin::bench::StepAsText(kavorin::db::SqliteHandleOf(Db()), sqliteText);
}

// One count of everything not finished, then one count per status except the last, TAMAMLANDI,
// then the highest number.
std::vector<std::string> StatusCountTexts() {
    std::vector<std::string> texts;
    texts.push_back("SELECT Count(Durumu) FROM Kayit WHERE Durumu <> 'TAMAMLANDI';");
    for (std::size_t i = 0; i + 1 < kStatuses.size(); ++i)
        texts.push_back(std::string("SELECT Count(Durumu) FROM Kayit WHERE Durumu='") +
                        kStatuses[i] + "';");
    texts.push_back("SELECT MAX(Kayitno) FROM Kayit");
    return texts;  // 11 counts as the main screen makes them
}

// The texts the main screen runs for its buttons, letter for letter (the cut-off day of the
// unfinished count near the end of the generated arrivals).
std::vector<std::string> ScreenCountTexts() {
    return {"SELECT Count(Durumu) FROM Kayit WHERE Durumu = 'DIŞ SERVİS YAPILACAK';",
            "SELECT Count(Durumu) FROM Kayit WHERE Geltar <=#12/20/2024# AND Durumu <> 'TESLİM "
            "EDİLECEK' AND Durumu <> 'TAMAMLANDI';",
            "SELECT Count(Durumu) FROM Kayit WHERE Durumu <> 'TAMAMLANDI';",
            "SELECT Count(Durumu) FROM Kayit WHERE Durumu='ONAY VERİLDİ';",
            "SELECT Count(Durumu) FROM Kayit WHERE Durumu='TESLİM EDİLECEK';",
            "SELECT Count(Durumu) FROM Kayit WHERE Durumu = 'TEKNİK SERVİSTE';",
            "SELECT Count(Durumu) FROM Kayit WHERE Durumu='SERVİSİNE GÖNDERİLDİ';",
            "SELECT Count(Durumu) FROM Kayit WHERE Durumu='ONAY BEKLİYOR';",
            "SELECT Count(Durumu) FROM Kayit WHERE Durumu='PARÇA BEKLİYOR';",
            "SELECT Count(Durumu) FROM Kayit WHERE Durumu='ÜCRET BİLDİRİLECEK';",
            "SELECT MAX(Kayitno) FROM Kayit"};
}

// Jet date literals, month/day/year. With the default rows, March 2023 falls on generated days 427
// to 457, roughly 28,000 rows.
const char* const kMonth =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
    "Teknisyen,Toplam FROM Kayit WHERE Geltar >= #3/1/2023# AND Geltar <= #3/31/2023# ORDER BY "
    "Kayitno";
// Kayitno counts up from 1, so this row exists only when --rows is at least 500,000.
const char* const kByNumber = "SELECT * FROM Kayit WHERE Kayitno = 500000";
// '*' is the Jet wildcard. The pattern also matches names such as KALİ and ALİOĞLU, so TOP 250
// stops the scan once 250 rows are found.
const char* const kNameLike =
    "SELECT TOP 250 gseveservis,Kayitno,Gelyer,adsoy,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
    "Toplam FROM Kayit WHERE adsoy LIKE '*ALİ*'";
const char* const kSerialLike =
    "SELECT TOP 250 gseveservis,Kayitno,Gelyer,adsoy,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
    "Toplam FROM Kayit WHERE SeriNo LIKE 'AB*'";
// Reads 10,000 whole rows in key order, starting past the first 200,000.
const char* const kWalk10k = "SELECT TOP 10000 * FROM Kayit WHERE Kayitno > 200000";

// The sum is kept only so the calls cannot be optimised away. Each text is translated inside the
// timed loop, through RunLayer.
void Layer(benchmark::State& state, std::vector<std::string> texts) {
    long rows = 0;
    for (auto _ : state)
        for (const auto& t : texts) benchmark::DoNotOptimize(rows += RunLayer(t));
}

void Raw(benchmark::State& state, std::vector<std::string> texts) {
    std::vector<std::string> translated;
    // Translation happens once, before timing, so the Raw runs measure SQLite stepping alone.
    for (const auto& t : texts) translated.push_back(kavorin::db::TranslateJet(t).sql);
    long rows = 0;
    for (auto _ : state)
        for (const auto& t : translated) benchmark::DoNotOptimize(rows += RunRaw(t));
}

}  // namespace

// Each Layer/Raw pair runs the same texts, so the two times differ by the layer's own cost.
BENCHMARK_CAPTURE(Layer, StatusCounts11, StatusCountTexts())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Raw, StatusCounts11, StatusCountTexts())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layer, ScreenCounts11, ScreenCountTexts())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Raw, ScreenCounts11, ScreenCountTexts())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layer, MonthArrivals, std::vector<std::string>{kMonth})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Raw, MonthArrivals, std::vector<std::string>{kMonth})
    ->Unit(benchmark::kMillisecond);
// A single-row lookup is reported in microseconds, because milliseconds would round it to near
// zero.
BENCHMARK_CAPTURE(Layer, RecordByNumber, std::vector<std::string>{kByNumber})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Raw, RecordByNumber, std::vector<std::string>{kByNumber})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Layer, NameLikeTop250, std::vector<std::string>{kNameLike})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Raw, NameLikeTop250, std::vector<std::string>{kNameLike})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layer, SerialPrefixTop250, std::vector<std::string>{kSerialLike})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Raw, SerialPrefixTop250, std::vector<std::string>{kSerialLike})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Layer, Walk10000Rows, std::vector<std::string>{kWalk10k})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Raw, Walk10000Rows, std::vector<std::string>{kWalk10k})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // --rows must be read before the first Db() call, since the static database reads g_rows only
    // once.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0) g_rows = std::atol(argv[i] + 7);
    benchmark::Initialize(&argc, argv);
    // The database is made here so the first benchmark is not charged for generating or opening
    // the file.
    Db();  // generate before timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
