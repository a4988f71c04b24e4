// The speed table of the data layer on a generated PRODATA.mdb, as the user meets it: the main
// screen's counts, the open-devices list and the status lists, the customer finder and the
// device search in each of its orders for short, common, rare, absent and late names, the
// statistics with and without a filter, a month's list, a query run while a long list is still
// being read, and the first start on a file an older program left (its backup and its steps).
//
// Each row runs the work through the layer and, in turns with it, as plain SQLite doing the same
// work: every statement the layer ran for it (the choice of a plan included), on the connection
// it ran on, each stepped as far as the layer stepped it, every column read as text. It prints
// the medians, their ratio and the aim, and the load average of the machine before and after.
//
//     bench_speed [--rows=N] [--runs=N] [--data=FOLDER] [--first-start=0] [--pg=CONNINFO]
// The files are made once in the data folder and reused: kv_workshop_v0_<rows>.mdb as an older
// program left it (WorkshopData.h), and kv_workshop_<rows>.mdb, the same brought up to date.
// --only="first start" times the first start alone, --runs times over, and needs only the older
// file (which it copies and never writes).
//
// With --pg (libpq's "host=... dbname=..." of a server database that holds
// data/schema/pg/common.sql, see pg-bench-cluster.sh) each row runs through the layer on both
// engines by turns instead, the same data copied once into the schema prodata_<rows> of the
// server (ServerCopy.h), and prints both medians and their ratio; then the main actions of a
// user on the server, each with the statements it sent and its time when every statement costs
// a millisecond more (NetworkActions.h).

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "NetworkActions.h"
#include "ServerCopy.h"
#include "WorkshopData.h"
#include "dealers/Form55.h"
#include "lists/Form9Query.h"
#include "platform/db/Database.h"
#include "platform/db/LibPq.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultModel.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "reports/Form62.h"
#include "shell/Form8.h"

namespace {

using kavorin::db::Database;
using kavorin::db::Pq;
using kavorin::db::Recordset;
using kavorin::db::ResultModel;
using Clock = std::chrono::steady_clock;

long g_rows = 1'000'000;
int g_runs = 15;
bool g_firstStart = true;
std::string g_only;   // the rows whose label holds it (all when empty)
bool g_dump = false;  // prints the statements each row ran
bool g_keep = false;  // keeps the file the first start brought up to date (kv_first_start.mdb)

std::filesystem::path g_data = ".";
std::string g_pgConninfo;  // the server database of --pg ("" without it)
Database g_pg;             // the same data on the server, with --pg

// Whether --only asks for the row of this label.
bool Wanted(const std::string& what) {
    return g_only.empty() || what.find(g_only) != std::string::npos;
}

// ---- What the layer asks of SQLite, on every connection it opens ------------------------------

// A statement as the layer ran it: its text (with its values), the connection it ran on, the rows
// it gave and the steps of the engine's program it took.
struct Ran {
    std::string sql;
    sqlite3* on = nullptr;
    long rows = 0;
    std::int64_t steps = -1;  // unknown while it is still open
    std::int64_t stepsAtStart = 0;
};

struct Capture {
    std::vector<Ran> ran;
    std::map<sqlite3_stmt*, std::size_t> open;  // the entry of a running statement
};

Capture* g_capture = nullptr;
std::vector<sqlite3*> g_connections;  // every connection open now
bool g_timeStatements = false;        // prints each statement that took 50 ms or more

int Trace(unsigned type, void*, void* p, void* x) {
    if (type == SQLITE_TRACE_CLOSE) {
        std::erase(g_connections, static_cast<sqlite3*>(p));
        return 0;
    }
    if (g_timeStatements && type == SQLITE_TRACE_PROFILE) {
        const double ms = static_cast<double>(*static_cast<std::int64_t*>(x)) / 1e6;
        const char* text = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
        if (ms >= 50 && text) std::printf("      %8.0f ms  %.90s\n", ms, text);
    }
    if (!g_capture) return 0;
    auto* st = static_cast<sqlite3_stmt*>(p);
    if (type == SQLITE_TRACE_STMT) {
        const char* text = static_cast<const char*>(x);
        if (std::strncmp(text, "--", 2) == 0) return 0;  // a trigger's statement
        char* expanded = sqlite3_expanded_sql(st);
        g_capture->ran.push_back({expanded ? expanded : text, sqlite3_db_handle(st), 0, -1,
                                  sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0)});
        sqlite3_free(expanded);
        g_capture->open[st] = g_capture->ran.size() - 1;
    } else if (const auto it = g_capture->open.find(st); it != g_capture->open.end()) {
        Ran& r = g_capture->ran[it->second];
        if (type == SQLITE_TRACE_ROW) ++r.rows;
        if (type == SQLITE_TRACE_PROFILE) {
            r.steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0) - r.stepsAtStart;
            g_capture->open.erase(it);
        }
    }
    return 0;
}

void SetTracing(sqlite3* db, bool capturing) {
    sqlite3_trace_v2(
        db,
        SQLITE_TRACE_CLOSE |
            (capturing ? SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE : 0) |
            (g_timeStatements ? SQLITE_TRACE_PROFILE : 0),
        Trace, nullptr);
}

int WatchConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    g_connections.push_back(db);
    SetTracing(db, g_capture != nullptr);
    return SQLITE_OK;
}

// The statements `work` runs through the layer.
std::vector<Ran> Statements(const std::function<void()>& work) {
    Capture capture;
    g_capture = &capture;
    for (sqlite3* c : g_connections) SetTracing(c, true);
    work();
    for (sqlite3* c : g_connections) SetTracing(c, false);
    g_capture = nullptr;
    // A statement still open when the work ended (a list kept unread) ran as far as its rows.
    return std::move(capture.ran);
}

// The same statements on plain SQLite, each on the connection the layer ran it on (a reader of
// long lists has its own page cache) while that is open, else on `db`, each stepped as far as the
// layer stepped it, every column of every row read as text.
// (The engine adds up a statement's steps only when it returns: the handler counts its calls.)
constexpr int kStepsPerCall = 100;
struct Steps {
    std::int64_t most;
    std::int64_t done = 0;
};
int StopAt(void* p) {
    auto& s = *static_cast<Steps*>(p);
    s.done += kStepsPerCall;
    return s.done >= s.most;
}
long Replay(sqlite3* db, const std::vector<Ran>& ran) {
    long cells = 0;
    for (const Ran& r : ran) {
        sqlite3* const on =
            std::ranges::find(g_connections, r.on) != g_connections.end() ? r.on : db;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(on, r.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            continue;
        }
        Steps steps{r.steps};
        if (r.steps >= 0) sqlite3_progress_handler(on, kStepsPerCall, StopAt, &steps);
        const int columns = sqlite3_column_count(st);
        for (long n = 0; n < r.rows && sqlite3_step(st) == SQLITE_ROW; ++n)
            for (int c = 0; c < columns; ++c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                cells += t ? static_cast<long>(std::strlen(reinterpret_cast<const char*>(t))) : 0;
            }
        // A statement that gave no row (a count bounded by its steps, a walk given up) still
        // does its work.
        if (r.rows == 0) sqlite3_step(st);
        sqlite3_progress_handler(on, 0, nullptr, nullptr);
        if (g_dump)
            std::printf("      replayed to %d steps\n",
                        sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0));
        sqlite3_finalize(st);
    }
    return cells;
}

// ---- The files ----------------------------------------------------------------------------------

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

// ---- Timing -------------------------------------------------------------------------------------

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string Load() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

void Row(const std::string& what, double layer, std::optional<double> raw, const char* aim) {
    char rawText[32] = "-", ratio[32] = "-";
    if (raw) {
        std::snprintf(rawText, sizeof rawText, "%.2f", *raw);
        // With --pg: the server's time against the file's.
        if (g_pg.IsOpen() && layer > 0)
            std::snprintf(ratio, sizeof ratio, "%.2fx", *raw / layer);
        else if (!g_pg.IsOpen() && *raw > 0)
            std::snprintf(ratio, sizeof ratio, "%.2fx", layer / *raw);
    }
    std::printf("| %-48s | %9.2f | %9s | %6s | %-22s |\n", what.c_str(), layer, rawText, ratio,
                aim);
    std::fflush(stdout);
}

// The line under a table's head.
void RuleLine() {
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(50, '-').c_str(), std::string(11, '-').c_str(),
                std::string(11, '-').c_str(), std::string(8, '-').c_str(),
                std::string(24, '-').c_str());
}

using Work = std::function<void(const Database&)>;

// A row whose first timed run takes longer on either engine is timed kSlowRuns times instead of
// --runs times (a statement of half a minute would hold the table for many minutes), and says so.
constexpr double kSlowRowMs = 2000;
constexpr int kSlowRuns = 3;

// The work through the layer on both engines by turns: their medians.
void CompareEngines(const Database& db, const std::string& what, const Work& layer,
                    const char* aim) {
    layer(db);  // warm
    layer(g_pg);
    int runs = g_runs;
    std::vector<double> ts, tp;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        layer(db);
        const auto middle = Clock::now();
        layer(g_pg);
        ts.push_back(Ms(middle - start));
        tp.push_back(Ms(Clock::now() - middle));
        if (i == 0 && std::max(ts[0], tp[0]) > kSlowRowMs) runs = std::min(g_runs, kSlowRuns);
    }
    Row(runs < g_runs ? what + " (" + std::to_string(runs) + " runs)" : what, Median(ts),
        Median(tp), aim);
}

// The work through the layer and the same statements on plain SQLite, run by turns so that both
// see the same load of the machine: their medians. With --pg, the work on both engines instead.
void Compare(const Database& db, const std::string& what, const Work& work, const char* aim) {
    if (!Wanted(what)) return;
    if (g_pg.IsOpen()) return CompareEngines(db, what, work, aim);
    const auto layer = [&] { work(db); };
    layer();  // warm
    const std::vector<Ran> ran = Statements(layer);
    if (g_dump)
        for (const Ran& r : ran)
            std::printf("    %ld rows, %lld steps: %.150s\n", r.rows,
                        static_cast<long long>(r.steps), r.sql.c_str());
    sqlite3* raw = db.Handle();
    Replay(raw, ran);
    std::vector<double> tl, tr;
    for (int i = 0; i < g_runs; ++i) {
        const auto start = Clock::now();
        layer();
        const auto middle = Clock::now();
        Replay(raw, ran);
        tl.push_back(Ms(middle - start));
        tr.push_back(Ms(Clock::now() - middle));
    }
    Row(what, Median(tl), Median(tr), aim);
}

// ---- Raw PostgreSQL -----------------------------------------------------------------------------

// The server's own client on a connection of its own to the schema of --pg, running the texts the
// layer sends as the layer sends them (one statement of the extended protocol, text results),
// every value of every row read as text.
class RawServer {
  public:
    RawServer(const std::string& conninfo, const std::string& schema)
        : conn_(Pq().PQconnectdb(conninfo.c_str())) {
        if (Pq().PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error(std::string("server: ") + Pq().PQerrorMessage(conn_));
        Run("SET search_path = " + schema + ", public; SET DateStyle = 'ISO'", false);
    }
    ~RawServer() { Pq().PQfinish(conn_); }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    long Run(const std::string& sql, bool extended = true) {
        PGresult* r = extended ? Pq().PQexecParams(conn_, sql.c_str(), 0, nullptr, nullptr, nullptr,
                                                   nullptr, 0)
                               : Pq().PQexec(conn_, sql.c_str());
        const ExecStatusType st = Pq().PQresultStatus(r);
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
            const std::string why = Pq().PQerrorMessage(conn_);
            Pq().PQclear(r);
            throw std::runtime_error("server: " + sql.substr(0, 200) + ": " + why);
        }
        long cells = 0;
        for (int i = 0; i < Pq().PQntuples(r); ++i)
            for (int c = 0; c < Pq().PQnfields(r); ++c)
                cells += static_cast<long>(std::strlen(Pq().PQgetvalue(r, i, c)));
        Pq().PQclear(r);
        return cells;
    }

  private:
    PGconn* conn_;
};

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

// The rows of a search through the layer, every field as text.
long Layer(const Database& db, const kavorin::db::NameSearch& search) {
    long cells = 0;
    const Recordset rs(db, search);
    std::string made;
    for (long r = 0; r < rs.RecordCount(); ++r)
        for (int c = 0; c < rs.FieldCount(); ++c)
            cells += static_cast<long>(rs.TextAt(r, c, made).size());
    return cells;
}

// A list as a bound grid gets it: the rows, then the cell texts of the first `rows`.
long Screenful(const ResultModel& m, int rows) {
    long n = 0;
    for (int r = 0; r < std::min(rows, m.RowCount()); ++r)
        for (int c = 0; c < m.ColumnCount(); ++c) n += static_cast<long>(m.Cell(r, c).size());
    return n;
}

// The Jet texts through the layer on the server against raw PostgreSQL running the texts the
// layer made of them, by turns: their medians and ratio.
void CompareOnServer(RawServer& raw, const std::string& what, const std::vector<std::string>& jet,
                     const char* aim) {
    if (!Wanted(what)) return;
    std::vector<std::string> sql;
    for (const std::string& t : jet)
        sql.push_back(Recordset(g_pg, t, Recordset::ReadOnly{}).TranslatedSql());
    if (g_dump)
        for (const std::string& t : sql) std::printf("    %.300s\n", t.c_str());
    const auto layer = [&] {
        for (const std::string& t : jet) Layer(g_pg, t);
    };
    const auto server = [&] {
        for (const std::string& t : sql) raw.Run(t);
    };
    layer();  // warm
    server();
    std::vector<double> tl, tr;
    for (int i = 0; i < g_runs; ++i) {
        const auto start = Clock::now();
        layer();
        const auto middle = Clock::now();
        server();
        tl.push_back(Ms(middle - start));
        tr.push_back(Ms(Clock::now() - middle));
    }
    const double l = Median(tl), r = Median(tr);
    std::printf("| %-48s | %9.2f | %9.2f | %5.2fx | %-22s |\n", what.c_str(), l, r, l / r, aim);
    std::fflush(stdout);
}

// ---- The work -----------------------------------------------------------------------------------

// The main screen's status counts and its highest record number, as its timer sends them.
const std::string kCounts = kavorin::shell::Form8::CountsQuery("#11/30/2026#");
// What the main screen's cache load reads: the settings and pick-lists.
const std::vector<std::string> kCacheLoad = {
    "SELECT * FROM tblgeneltan ORDER BY gentan", "SELECT * FROM tbluser ORDER BY usradsoy",
    "SELECT * FROM musteri WHERE mstrkod='S' ORDER BY mstrunvan"};

const char* const kOpenList =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Teknisyen,Durumu,"
    "Geltar FROM Kayit WHERE Durumu <> 'TAMAMLANDI' ORDER BY Geltar;";
// The status lists as their screens open them.
const std::vector<std::pair<const char*, std::string>> kStatusLists = {
    {"status list Form14 (TEKNİK SERVİSTE)",
     "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
     "Teknisyen,Toplam FROM Kayit WHERE Durumu='TEKNİK SERVİSTE' ORDER BY Geltar;"},
    {"status list Form140 (TESLİM EDİLECEK)",
     "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Adres,ceptel,istel,evtel,Kategori,Marka,"
     "Model,SeriNo,Teknisyen,Onarbittar,onarbilgi,Toplam FROM Kayit WHERE Durumu = 'TESLİM "
     "EDİLECEK' ORDER BY Geltar;"},
    {"status list Form143 (ONAY BEKLİYOR)",
     "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,ceptel,istel,evtel,Kategori,Marka,Model,"
     "SeriNo,Teknisyen,Onarbittar,onaybilgi,Toplam FROM Kayit WHERE Durumu='ONAY BEKLİYOR' ORDER "
     "BY Geltar;"},
};
const char* const kMonth =
    "SELECT gseveservis,Kayitno,adsoy,Gelyer,Geltar,Kategori,Marka,Model,SeriNo,Durumu,"
    "Teknisyen,Toplam FROM Kayit WHERE Geltar >= #3/1/2023# AND Geltar <= #3/31/2023# ORDER BY "
    "Kayitno";

// The intake's customer finder: the customers whose name holds the text, grouped.
kavorin::db::NameSearch NameSearch(const char* typed) {
    return kavorin::dealers::Form55::NameQuery(typed);
}
// The device search's list by customer name: newest first (as it opens) and in another order
// (the index of the screen's sort list), ascending.
kavorin::db::NameSearch RecordSearch(const char* typed, int sort = -1) {
    using namespace kavorin::lists;
    return *(sort < 0 ? SearchRunQuery(*SearchQuery(SearchKey::Customer, typed), false, 3, false)
                      : SearchRunQuery(*SearchQuery(SearchKey::Customer, typed), false, sort, true))
                .Search();
}

// The queries of one statistic of the statistics screen for one year, as it sends them.
std::vector<std::string> StatisticQueries(const kavorin::reports::Statistic& s, int year,
                                          const std::string& condition = "") {
    using kavorin::reports::Form62;
    std::vector<std::string> texts;
    for (int m = 1; m <= 12; ++m)
        texts.push_back(
            Form62::StatQuery(s.monthHead, m, s.yearPart, std::to_string(year), condition));
    for (int y = year - 4; y <= year; ++y)
        texts.push_back(Form62::StatQuery(s.yearHead, 0, "", std::to_string(y), condition));
    return texts;
}

// The first start on the file an older program left: a copy of it brought up to date as the
// start-up does, with the time to the first word of the progress window and to the end.
// The older file is only read (copied); `runs` copies are brought up to date one after the other.
const char* const kFirstStartRows[] = {"first start on a version-0 file: the window",
                                       "  its backup (a copy of the pages)", "  the whole upgrade"};
struct FirstStartTimes {
    double window = 0, backup = 0, whole = 0;
};
FirstStartTimes FirstStartOnce() {
    const std::filesystem::path copy = g_data / "kv_first_start.mdb";
    const std::filesystem::path backups = g_data / "kv_first_start_backups";
    std::filesystem::remove_all(backups);
    std::filesystem::copy_file(OldFile(), copy, std::filesystem::copy_options::overwrite_existing);
    struct Told : kavorin::db::UpgradeProgress {
        Clock::time_point start = Clock::now();
        std::optional<double> first, steps;
        std::string last;
        void Report(std::string_view what, double) override {
            const double at = Ms(Clock::now() - start);
            if (g_dump && what != last)
                std::printf("    %9.0f ms: %.*s\n", at, static_cast<int>(what.size()), what.data());
            last = what;
            if (!first) first = at;
            if (!steps && what.find("getiriliyor") != std::string_view::npos) steps = at;
        }
    } told;
    {
        const Database d(copy);
        kavorin::db::UpgradeSchema(d, kavorin::db::MainFileSteps(), backups, &told);
    }
    const FirstStartTimes times{told.first.value_or(0),
                                told.steps.value_or(0) - told.first.value_or(0),
                                Ms(Clock::now() - told.start)};
    std::filesystem::remove_all(backups);
    if (!g_keep)
        for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(copy.string() + s);
    if (g_dump) std::printf("    whole: %.0f ms, load average %s\n", times.whole, Load().c_str());
    return times;
}
void FirstStart(int runs) {
    std::vector<double> window, backup, whole;
    for (int i = 0; i < runs; ++i) {
        const FirstStartTimes t = FirstStartOnce();
        window.push_back(t.window);
        backup.push_back(t.backup);
        whole.push_back(t.whole);
    }
    Row(kFirstStartRows[0], Median(window), std::nullopt, "<= 500");
    Row(kFirstStartRows[1], Median(backup), std::nullopt, "");
    Row(kFirstStartRows[2], Median(whole), std::nullopt, "<= 90000");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0) g_rows = std::atol(argv[i] + 7);
        if (std::strncmp(argv[i], "--runs=", 7) == 0) g_runs = std::max(1, std::atoi(argv[i] + 7));
        if (std::strncmp(argv[i], "--data=", 7) == 0) g_data = argv[i] + 7;
        if (std::strcmp(argv[i], "--first-start=0") == 0) g_firstStart = false;
        if (std::strncmp(argv[i], "--only=", 7) == 0) g_only = argv[i] + 7;
        if (std::strcmp(argv[i], "--dump") == 0) g_dump = true;
        if (std::strcmp(argv[i], "--keep") == 0) g_keep = true;
        if (std::strncmp(argv[i], "--pg=", 5) == 0) g_pgConninfo = argv[i] + 5;
    }
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchConnection));
    // --only=first start: that row alone, --runs times, from the older file without the newer.
    if (!g_only.empty() && std::string_view(kFirstStartRows[0]).starts_with(g_only)) {
        std::printf("\n%ld records; first start, medians of %d runs, ms; load average %s\n\n",
                    g_rows, g_runs, Load().c_str());
        g_timeStatements = g_dump;
        FirstStart(g_runs);
        std::printf("\nLoad average after: %s\n", Load().c_str());
        return 0;
    }
    Database(Open()).Close();  // made before timing
    const std::string rows = std::to_string(g_rows);
    const std::filesystem::path serverFile = g_data / ("kv_workshop_" + rows + ".pg");
    if (!g_pgConninfo.empty())
        kavorin::bench::CopyToServer(g_data / ("kv_workshop_" + rows + ".mdb"), g_pgConninfo,
                                     "prodata_" + rows, serverFile);
    const std::string loadBefore = Load();

    // A new connection's first counts (a cold page cache), then the shared connection's.
    const auto coldCounts = [&](const std::function<Database()>& open) {
        const auto coldStart = Clock::now();
        Database d = open();
        for (const auto& t : kCacheLoad) Layer(d, t);
        Layer(d, kCounts);
        return std::make_pair(std::move(d), Ms(Clock::now() - coldStart));
    };
    auto opened = coldCounts(Open);
    Database db = std::move(opened.first);
    const double cold = opened.second;
    std::optional<double> coldPg;
    if (!g_pgConninfo.empty()) {
        auto server = coldCounts([&] { return Database(serverFile); });
        g_pg = std::move(server.first);
        coldPg = server.second;
    }

    std::printf("\n%ld records, %ld open; medians of %d runs by turns, ms; load average %s\n\n",
                g_rows,
                static_cast<long>(db.OpenRecordset("SELECT Count(*) FROM Kayit WHERE Durumu <> "
                                                   "'TAMAMLANDI'")
                                      .Integer(0)),
                g_runs, loadBefore.c_str());
    if (g_pg.IsOpen())
        std::printf("| %-48s | %9s | %9s | %6s | %-22s |\n", "what", "SQLite", "Postgres", "PG/SQ",
                    "aim");
    else
        std::printf("| %-48s | %9s | %9s | %6s | %-22s |\n", "what", "layer", "raw", "ratio",
                    "aim");
    RuleLine();

    const auto all = [](const std::vector<std::string>& texts) {
        return [texts](const Database& on) {
            for (const auto& t : texts) Layer(on, t);
        };
    };
    std::vector<std::string> cacheAndCounts = kCacheLoad;
    cacheAndCounts.push_back(kCounts);
    Compare(db, "cache load + counts", all(cacheAndCounts), "<= 30");
    if (Wanted("cache load + counts"))
        Row("  the same on a new connection (once)", cold, coldPg, "");

    Compare(
        db, "open-devices list Form13, first screenful",
        [&](const Database& on) { Screenful(ResultModel::Open(on, kOpenList), 40); }, "<= 20");
    Compare(
        db, "open-devices list Form13, whole",
        [&](const Database& on) {
            const ResultModel m = ResultModel::Open(on, kOpenList);
            Screenful(m, m.RowCount());
        },
        "<= 100, <= 1.3x raw");
    for (const auto& [label, jet] : kStatusLists)
        Compare(
            db, std::string(label) + ", first screenful",
            [&](const Database& on) { Screenful(ResultModel::Open(on, jet), 40); }, "<= 20");
    // A user who leaves a long list before its rest is read: what the next screen runs first.
    Compare(
        db, "counts while the open list is unread",
        [&](const Database& on) {
            const ResultModel m = ResultModel::Open(on, kOpenList);
            Screenful(m, 40);
            Layer(on, kCounts);
        },
        "<= 20");

    struct Term {
        const char* label;
        const char* typed;
    };
    for (const Term& t :
         {Term{"one letter", "Y"}, Term{"two letters", "YI"}, Term{"a rare letter", "X"},
          Term{"two rare letters", "XQ"}, Term{"two letters, late", "ZE"},
          Term{"a first name, late", "ZEYN"}, Term{"a first name, late", "YUS"},
          Term{"common", "YILMAZ"}, Term{"rare", "KARAMANLIOĞLU"}, Term{"rare, within", "ramanlı"},
          Term{"no match", "XQZW"}, Term{"Turkish case", "ışı"}}) {
        const std::string head = std::string("\"") + t.typed + "\" (" + t.label + "): ";
        const kavorin::db::NameSearch finder = NameSearch(t.typed), newest = RecordSearch(t.typed),
                                      byName = RecordSearch(t.typed, 1),
                                      byDate = RecordSearch(t.typed, 0);
        Compare(
            db, head + "finder", [&](const Database& on) { Layer(on, finder); }, "<= 50");
        Compare(
            db, "  device search, newest first", [&](const Database& on) { Layer(on, newest); },
            "<= 50");
        Compare(
            db, "  device search, by name", [&](const Database& on) { Layer(on, byName); },
            "<= 50");
        Compare(
            db, "  device search, by arrival date", [&](const Database& on) { Layer(on, byDate); },
            "<= 50");
    }

    using kavorin::reports::Form62;
    Compare(db, "statistics, average repair time (17 queries)",
            all(StatisticQueries(Form62::kRepairTime, 2025)), "<= 500");
    Compare(db, "statistics, devices in (17 queries)",
            all(StatisticQueries(Form62::kIncoming, 2025)), "<= 500");
    Compare(db, "statistics, devices delivered (17 queries)",
            all(StatisticQueries(Form62::kDelivered, 2025)), "<= 500");
    Compare(db, "statistics, delivered, one brand (17 queries)",
            all(StatisticQueries(Form62::kDelivered, 2025, " AND Marka = 'ARÇELİK'")),
            "<= 500 at 3M");
    Compare(
        db, "a month's list", [&](const Database& on) { Layer(on, kMonth); }, "<= 1.10x raw");

    if (g_pg.IsOpen()) {
        std::printf("\nLoad average after the table: %s\n", Load().c_str());
        // The layer on the server against the server's own client running the same texts.
        const std::vector<std::pair<std::string, std::vector<std::string>>> onServer = {
            {"a month's list", {kMonth}},
            {"statistics, average repair time (17 queries)",
             StatisticQueries(Form62::kRepairTime, 2025)},
            {"statistics, devices in (17 queries)", StatisticQueries(Form62::kIncoming, 2025)},
            {"statistics, devices delivered (17 queries)",
             StatisticQueries(Form62::kDelivered, 2025)},
            {"statistics, delivered, one brand (17 queries)",
             StatisticQueries(Form62::kDelivered, 2025, " AND Marka = 'ARÇELİK'")}};
        if (std::any_of(onServer.begin(), onServer.end(),
                        [](const auto& row) { return Wanted(row.first); })) {
            RawServer raw(g_pgConninfo, "prodata_" + rows);
            std::printf(
                "\nOn the server, the layer against raw PostgreSQL running the texts the "
                "layer sends (load average %s):\n\n",
                Load().c_str());
            std::printf("| %-48s | %9s | %9s | %6s | %-22s |\n", "what", "layer", "raw", "ratio",
                        "aim");
            RuleLine();
            for (const auto& [what, jet] : onServer)
                CompareOnServer(raw, what, jet, what == "a month's list" ? "<= 1.10x raw" : "");
        }
        std::vector<kavorin::bench::Reading> readings = {
            {"open-devices list Form13, first screenful",
             [](const Database& on) { Screenful(ResultModel::Open(on, kOpenList), 40); }, "<= 20"}};
        for (const auto& [label, jet] : kStatusLists)
            readings.push_back(
                {std::string(label) + ", first screenful",
                 [jet](const Database& on) { Screenful(ResultModel::Open(on, jet), 40); },
                 "<= 20"});
        for (const char* typed : {"YILMAZ", "KARAMANLIOĞLU", "ZEYN"}) {
            const kavorin::db::NameSearch finder = NameSearch(typed), newest = RecordSearch(typed);
            readings.push_back({std::string("keystroke \"") + typed + "\": finder",
                                [finder](const Database& on) { Layer(on, finder); }, "<= 50"});
            readings.push_back({std::string("keystroke \"") + typed + "\": device search",
                                [newest](const Database& on) { Layer(on, newest); }, "<= 50"});
        }
        // With --only, the main actions when it names one of the readings.
        std::erase_if(readings, [](const kavorin::bench::Reading& r) { return !Wanted(r.what); });
        if (g_only.empty() || !readings.empty())
            kavorin::bench::NetworkActions(serverFile, g_data / "kv_network", readings, g_runs);
    }
    if (g_firstStart && !g_pg.IsOpen() &&
        std::any_of(std::begin(kFirstStartRows), std::end(kFirstStartRows),
                    [](const char* row) { return Wanted(row); })) {
        db.Close();
        FirstStart(1);
    }
    std::printf("\nLoad average after: %s\n", Load().c_str());
    std::printf(
        "Start-up (process start to the sign-in window) is timed by bench_start (README).\n");
    return 0;
}
