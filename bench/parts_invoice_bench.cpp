// The parts invoices on a generated main database: 100,000 invoices with three lines each over
// ten years, a serial number on every purchase line and on a third of the sale lines. The invoice
// report of one month (as "RAPORU GÖSTER" runs it, by registration date) and the warranty lookup
// of one serial number (as its search box runs it), each as the screen runs it: the data control's
// run, then every cell of every row read as text.
//
//     bench_parts_invoices [--invoices=N] [google benchmark flags]
// The generated file is kept in the working folder (kv_bench_parts_invoices_<n>.db) and reused.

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
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/Transaction.h"
#include "stock_invoices/Form205.h"
#include "stock_invoices/Form208.h"

namespace {

using kavorin::bench::BoundGrid;

using kavorin::db::Database;

// Benchmarks four invoice and warranty-line queries of the stock invoice forms on a SQLite file
// that is generated once and then reused. On its first call, Db creates the schema and the schema
// steps, writes g_invoices invoices with three lines each in one transaction, and runs ANALYZE.
// Each BENCHMARK_CAPTURE gives BoundGrid the Db accessor and a query built during static
// initialization. main sets g_invoices from --invoices before the benchmarks run, so the first Db
// call names and fills the file for that count.
long g_invoices = 100'000;

// The serial number of the n-th piece.
std::string Serial(long n) {
    char text[32];
    // The number is padded to eight digits, so Serial(12345) gives "SN00012345".
    std::snprintf(text, sizeof text, "SN%08ld", n);
    return text;
}

Database& Db() {
    static Database db = [] {
        const std::string path = "kv_bench_parts_invoices_" + std::to_string(g_invoices) + ".db";
        // An existing file is returned as it is, with no check of its contents; only a new file is
        // filled.
        const bool fresh = !std::filesystem::exists(path);
        Database d = Database::Create(path);
        if (!fresh) return d;
        d.RunSqliteScript(kavorin::bench::SchemaSql("prodata.sql"));
        kavorin::db::ApplySchemaSteps(d, kavorin::db::MainFileSteps());
        // The fixed seed makes each invoice count regenerate the same firms, codes and prices.
        std::mt19937 rng(7);
        sqlite3* h = kavorin::db::SqliteHandleOf(d);
        // Every insert runs inside this transaction until the commit after the loop.
        kavorin::db::Transaction tx(d);
        sqlite3_stmt* head = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO ASFATURA (asfattip,asfatfirma,asfatfatno,asfatfattar,"
                           "asfatkaytar,asfatuser,asfattoplam,asfatodenen,asfatkalan) "
                           "VALUES (?,?,?,?,?,?,?,?,?)",
                           -1, &head, nullptr);
        sqlite3_stmt* line = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO ASPARCA (asparfatid,asparfatno,aspartip,asparkodu,"
                           "asparadi,asparadet,asparafiyat,asparsfiyat,asparserno) "
                           "VALUES (?,?,?,?,?,?,?,?,?)",
                           -1, &line, nullptr);
        char date[16];
        char code[16];
        long bought = 0;
        long sold = 0;
        for (long i = 0; i < g_invoices; ++i) {
            // Each date part stays in range, so every date is valid: the month comes out 1 to 12
            // and the day 1 to 28. With 100,000 invoices, invoice 50,000 gets day 1825, which
            // gives 2021-01-01.
            const long day = i * 3650 / g_invoices;  // ten years, in the order they were written
            std::snprintf(date, sizeof date, "%04ld-%02ld-%02ld", 2016 + day / 365,
                          day % 365 / 31 % 12 + 1, day % 365 % 31 % 28 + 1);
            // Every third invoice, starting with the first, is a purchase ("A"); the rest are
            // sales.
            const bool sale = i % 3 != 0;
            const std::string firm = (sale ? "MÜŞTERİ " : "FİRMA ") + std::to_string(rng() % 5000);
            const std::string number = "F" + std::to_string(100000 + i);
            const double total = (rng() % 100000) / 100.0;
            sqlite3_bind_text(head, 1, sale ? "S" : "A", -1, SQLITE_STATIC);
            sqlite3_bind_text(head, 2, firm.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(head, 3, number.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(head, 4, date, -1, SQLITE_TRANSIENT);
            // The registration date equals the invoice date, so the month report by registration
            // date covers the same invoices.
            sqlite3_bind_text(head, 5, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(head, 6, "AHMET", -1, SQLITE_STATIC);
            sqlite3_bind_double(head, 7, total);
            sqlite3_bind_double(head, 8, 0);
            // Nothing is paid, so the remaining amount equals the total.
            sqlite3_bind_double(head, 9, total);
            sqlite3_step(head);
            sqlite3_reset(head);
            // The new invoice's rowid keys its three lines.
            const sqlite3_int64 key = sqlite3_last_insert_rowid(h);
            for (int k = 0; k < 3; ++k) {
                std::snprintf(code, sizeof code, "P%06ld", static_cast<long>(rng() % 20000));
                std::string serial;
                // Every purchase line takes the next new serial. A sale takes one only on its
                // first line and only while fewer serials have been sold than bought. So each
                // serial is sold after its purchase, on at most one sale line.
                if (!sale)
                    serial = Serial(bought++);
                else if (k == 0 && sold < bought)
                    serial = Serial(sold++);
                sqlite3_bind_int64(line, 1, key);
                sqlite3_bind_text(line, 2, number.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 3, sale ? "S" : "A", -1, SQLITE_STATIC);
                sqlite3_bind_text(line, 4, code, -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 5, "EKRAN KABLOSU", -1, SQLITE_STATIC);
                // A line with a serial holds a single piece; the other lines hold 1 to 5.
                sqlite3_bind_int(line, 6, serial.empty() ? static_cast<int>(rng() % 5 + 1) : 1);
                sqlite3_bind_double(line, 7, (rng() % 10000) / 100.0);
                sqlite3_bind_double(line, 8, (rng() % 15000) / 100.0);
                // A line without a serial stores an empty string, not NULL.
                sqlite3_bind_text(line, 9, serial.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(line);
                sqlite3_reset(line);
            }
        }
        sqlite3_finalize(head);
        sqlite3_finalize(line);
        tx.Commit();
        // ANALYZE runs after the commit so the planner sees statistics for the filled tables.
        d.RunSqliteScript("ANALYZE;");
        return d;
    }();
    return db;
}

std::string MonthReport() {
    // Covers 1 to 31 March 2021.
    return kavorin::stock_invoices::InvoiceRangeQuery(
        true, kavorin::forms::DateTime::Date(2021, 3, 1),
        kavorin::forms::DateTime::Date(2021, 3, 31), "");
}

BENCHMARK_CAPTURE(BoundGrid, InvoiceReportOfAMonth, &Db, MonthReport())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BoundGrid, InvoicesByFirmPrefix, &Db,
                  kavorin::stock_invoices::InvoiceSearchQuery(true, "FİRMA 123"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BoundGrid, WarrantyLookupBySerial, &Db,
                  kavorin::stock_invoices::WarrantyLineQuery(true, Serial(12345)))
    ->Unit(benchmark::kMillisecond);
// The text is the first nine characters of ten serials, SN00012340 to SN00012349.
BENCHMARK_CAPTURE(BoundGrid, WarrantyLookupBySerialPrefix, &Db,
                  kavorin::stock_invoices::WarrantyLineQuery(true, "SN0001234"))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--invoices=", 11) == 0) g_invoices = std::atol(argv[i] + 11);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
