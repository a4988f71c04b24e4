// The speed table of the data layer on a generated PRODATA.mdb: the main screen's counts, the
// open-devices list, the contains-search on the customer name and a month's list, each through
// the layer and as plain SQLite running the layer's own translated text (TranslatedSql()).
// Prints the median of several runs next to the aim.
//
//     bench_speed [--rows=N] [--runs=N]
// The file is made once in the working folder (kv_bench_speed3_<rows>.mdb) and reused: the
// set-up's SQL (version 0), the rows, then the program's schema steps, as an old file that the
// program brings up to date.

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "WorkshopData.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultModel.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "reports/Form62.h"

namespace {

using kavorin::db::Database;
using kavorin::db::Recordset;
using kavorin::db::ResultModel;
using Clock = std::chrono::steady_clock;

long g_rows = 1'000'000;
int g_runs = 15;

std::filesystem::path g_data = ".";

// The workshop's file at version 0 (as an older program left it), made once and kept.
std::filesystem::path OldFile() {
    const std::filesystem::path path =
        g_data / ("kv_workshop_v0_" + std::to_string(g_rows) + ".mdb");
    if (!std::filesystem::exists(path)) kavorin::bench::MakeWorkshopFile(path, g_rows);
    return path;
}

// The same file brought up to date by the program's schema steps, made once and kept.
Database Open() {
    const std::filesystem::path path = g_data / ("kv_workshop_" + std::to_string(g_rows) + ".mdb");
    if (!std::filesystem::exists(path)) {
        const std::filesystem::path old = OldFile();
        std::filesystem::copy_file(old, path.string() + ".new",
                                   std::filesystem::copy_options::overwrite_existing);
        {
            Database d(path.string() + ".new");
            kavorin::db::UpgradeSchema(d, kavorin::db::MainFileSteps(), g_data / "kv_backups");
            d.ExecuteScript("PRAGMA wal_checkpoint(TRUNCATE);");
        }
        std::filesystem::remove_all(g_data / "kv_backups");
        std::filesystem::rename(path.string() + ".new", path);
        for (const char* s : {"-wal", "-shm"}) std::filesystem::remove(path.string() + ".new" + s);
    }
    Database d(path);
    kavorin::db::UpgradeSchema(d, kavorin::db::MainFileSteps(), g_data / "kv_backups");
    std::filesystem::remove_all(g_data / "kv_backups");
    return d;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Time(const std::function<void()>& work) {
    std::vector<double> times;
    work();  // warm
    for (int i = 0; i < g_runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(Ms(Clock::now() - start));
    }
    return Median(times);
}

// The medians of two kinds of work run by turns, so that both see the same load of the machine.
std::pair<double, double> TimeByTurns(const std::function<void()>& a,
                                      const std::function<void()>& b) {
    std::vector<double> ta, tb;
    a();  // warm
    b();
    for (int i = 0; i < 4 * g_runs; ++i) {
        const auto start = Clock::now();
        a();
        const auto middle = Clock::now();
        b();
        ta.push_back(Ms(middle - start));
        tb.push_back(Ms(Clock::now() - middle));
    }
    return {Median(ta), Median(tb)};
}

// Every field of every row through the layer, as text.
long Layer(const Database& db, const std::string& jet) {
    long cells = 0;
    const Recordset rs(db, jet, Recordset::ReadOnly{});
    std::string made;
    for (long r = 0; r < rs.RecordCount(); ++r)
        for (int c = 0; c < rs.FieldCount(); ++c)
            cells += static_cast<long>(rs.TextAt(r, c, made).size());
    return cells;
}

// The same text as the layer translates it, straight on SQLite, every column as text. The
// translation is looked up on the first (untimed, warming) run and kept.
long Raw(const Database& db, const std::string& jet) {
    static std::map<std::string, std::string> translated;
    auto it = translated.find(jet);
    if (it == translated.end())
        it = translated.emplace(jet, Recordset(db, jet, Recordset::ReadOnly{}).TranslatedSql())
                 .first;
    return kavorin::bench::StepAsText(db.Handle(), it->second);
}

// The main screen's status counts, letter for letter, and its highest record number.
const std::vector<std::string> kCounts = {
    "SELECT Count(Durumu) FROM Kayit WHERE Durumu = 'DIŞ SERVİS YAPILACAK';",
    "SELECT Count(Durumu) FROM Kayit WHERE Geltar <=#11/30/2026# AND Durumu <> 'TESLİM "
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
// What the main screen's cache load reads: the settings and pick-lists.
const std::vector<std::string> kCacheLoad = {
    "SELECT * FROM tblgeneltan ORDER BY gentan", "SELECT * FROM tbluser ORDER BY usradsoy",
    "SELECT * FROM musteri WHERE mstrkod='S' ORDER BY mstrunvan"};

const char* const kOpenList =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Teknisyen,Durumu,"
    "Geltar FROM Kayit WHERE Durumu <> 'TAMAMLANDI' ORDER BY Geltar;";
const char* const kMonth =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
    "Teknisyen,Toplam FROM Kayit WHERE Geltar >= #3/1/2023# AND Geltar <= #3/31/2023# ORDER BY "
    "Kayitno";

// The intake's customer finder: the customers whose name holds the text, grouped (a row of the
// table's "contains-search" lines).
std::string NameSearch(const char* typed) {
    return "SELECT TOP 200 Gelyer,adsoy,Adres,Ceptel,Evtel,istel,email,mustcno FROM Kayit WHERE " +
           kavorin::db::ContainsCondition("adsoy", typed) +
           " GROUP BY Gelyer,adsoy,Adres,Ceptel,Evtel,istel,email,mustcno;";
}
// The device search's list by customer name: newest first (as it opens) and in another order.
std::string RecordSearch(const char* typed, const char* order = "Kayitno DESC") {
    return "SELECT TOP 250 gseveservis,Kayitno,Gelyer,adsoy,Geltar,Kategori,Marka,Model,SeriNo,"
           "Durumu,Toplam FROM Kayit WHERE " +
           kavorin::db::ContainsCondition("adsoy", typed) + " ORDER BY " + order + ";";
}

// The average repair time of the statistics screen for one year: twelve months and the five
// years up to it. As the screen read it before, a count query and a total-days query for each;
// and as it reads it now, one query giving both.
std::vector<std::string> RepairTimeBefore(int year) {
    std::vector<std::string> texts;
    for (const char* head : {"SELECT Count(Kayitno) FROM Kayit WHERE ",
                             "SELECT SUM(Onarbittar - Geltar) FROM Kayit WHERE "}) {
        for (int m = 1; m <= 12; ++m)
            texts.push_back(std::string(head) + "MONTH(Onarbittar) = " + std::to_string(m) +
                            " AND YEAR(Onarbittar)=" + std::to_string(year) + ";");
        for (int y = year - 4; y <= year; ++y)
            texts.push_back(std::string(head) + "YEAR(Onarbittar)=" + std::to_string(y) + ";");
    }
    return texts;
}
// The queries of one statistic of the screen for one year, as the screen sends them.
std::vector<std::string> StatisticQueries(const kavorin::reports::Statistic& s, int year) {
    using kavorin::reports::Form62;
    std::vector<std::string> texts;
    for (int m = 1; m <= 12; ++m)
        texts.push_back(Form62::StatQuery(s.monthHead, m, s.yearPart, std::to_string(year), ""));
    for (int y = year - 4; y <= year; ++y)
        texts.push_back(Form62::StatQuery(s.yearHead, 0, "", std::to_string(y), ""));
    return texts;
}

void Row(const char* what, double layer, double raw, const char* aim) {
    std::printf("| %-44s | %9.2f | %9.2f | %-28s |\n", what, layer, raw, aim);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0) g_rows = std::atol(argv[i] + 7);
        if (std::strncmp(argv[i], "--runs=", 7) == 0) g_runs = std::max(1, std::atoi(argv[i] + 7));
        if (std::strncmp(argv[i], "--data=", 7) == 0) g_data = argv[i] + 7;
    }
    Database(Open()).Close();  // made before timing

    // A new connection's first counts (a cold page cache), then the shared connection's.
    const auto coldStart = Clock::now();
    Database db = Open();
    for (const auto& t : kCacheLoad) Layer(db, t);
    for (const auto& t : kCounts) Layer(db, t);
    const double cold = Ms(Clock::now() - coldStart);

    std::printf("\n%ld records, %ld open; median of %d runs, ms\n\n", g_rows,
                static_cast<long>(db.OpenRecordset("SELECT Count(*) FROM Kayit WHERE Durumu <> "
                                                   "'TAMAMLANDI'")
                                      .Integer(0)),
                g_runs);
    std::printf("| %-44s | %9s | %9s | %-28s |\n", "what", "layer", "raw", "aim (layer)");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str(), std::string(30, '-').c_str());

    const auto all = [&](const std::vector<std::string>& texts, auto run) {
        return [&, run] {
            for (const auto& t : texts) run(db, t);
        };
    };
    std::vector<std::string> cacheAndCounts = kCacheLoad;
    cacheAndCounts.insert(cacheAndCounts.end(), kCounts.begin(), kCounts.end());
    Row("cache load + 11 counts", Time(all(cacheAndCounts, Layer)), Time(all(cacheAndCounts, Raw)),
        "<= 30");
    Row("  the same on a new connection (once)", cold, 0, "");
    Row("  overdue count", Time([&] { Layer(db, kCounts[1]); }), Time([&] { Raw(db, kCounts[1]); }),
        "");

    // The open-devices list as a bound grid gets it: the rows, then a screenful of cell texts.
    const auto screenful = [&](const ResultModel& m, int rows) {
        long n = 0;
        for (int r = 0; r < std::min(rows, m.RowCount()); ++r)
            for (int c = 0; c < m.ColumnCount(); ++c) n += static_cast<long>(m.Cell(r, c).size());
        return n;
    };
    Row("open-devices list, first screenful (40 rows)",
        Time([&] { screenful(ResultModel::Open(db, kOpenList), 40); }), 0, "<= 20");
    Row("open-devices list, whole", Time([&] {
            const ResultModel m = ResultModel::Open(db, kOpenList);
            screenful(m, m.RowCount());
        }),
        Time([&] { Raw(db, kOpenList); }), "<= 80");

    for (const auto& [label, typed] :
         {std::pair{"contains-search, common (\"YILMAZ\")", "YILMAZ"},
          std::pair{"contains-search, rare (\"ramanlı\")", "ramanlı"},
          std::pair{"contains-search, no match (\"XQZW\")", "XQZW"},
          std::pair{"contains-search, Turkish case (\"ışı\")", "ışı"}}) {
        const std::string a = NameSearch(typed), b = RecordSearch(typed),
                          c = RecordSearch(typed, "adsoy"), d = RecordSearch(typed, "Geltar");
        Row(label, Time([&] { Layer(db, a); }), Time([&] { Raw(db, a); }), "<= 20");
        Row("  device search, newest first", Time([&] { Layer(db, b); }), Time([&] { Raw(db, b); }),
            "<= 20");
        Row("  device search, by name", Time([&] { Layer(db, c); }), Time([&] { Raw(db, c); }),
            "<= 20");
        Row("  device search, by arrival date", Time([&] { Layer(db, d); }),
            Time([&] { Raw(db, d); }), "<= 20");
    }

    const std::vector<std::string> repairBefore = RepairTimeBefore(2025);
    const std::vector<std::string> repairNow =
        StatisticQueries(kavorin::reports::Form62::kRepairTime, 2025);
    Row("statistics, average repair time, 34 queries", Time(all(repairBefore, Layer)),
        Time(all(repairBefore, Raw)), "");
    Row("  the same figures in 17 queries", Time(all(repairNow, Layer)), Time(all(repairNow, Raw)),
        "<= 500");
    for (const auto& [label, statistic] :
         {std::pair{"statistics, devices in, 17 queries", &kavorin::reports::Form62::kIncoming},
          std::pair{"statistics, devices delivered, 17 queries",
                    &kavorin::reports::Form62::kDelivered}}) {
        const std::vector<std::string> texts = StatisticQueries(*statistic, 2025);
        Row(label, Time(all(texts, Layer)), Time(all(texts, Raw)), "<= 500");
    }

    const auto [layer, raw] = TimeByTurns([&] { Layer(db, kMonth); }, [&] { Raw(db, kMonth); });
    Row("a month's list", layer, raw, "");
    std::printf("| %-44s | %9.2fx | %9s | %-28s |\n", "  layer / raw", layer / raw, "", "<= 1.10x");
    std::printf(
        "\nStart-up (process start to the sign-in window) is timed by bench_start (README).\n");
    return 0;
}
