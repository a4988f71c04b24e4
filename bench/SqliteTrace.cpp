#include "SqliteTrace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>

namespace kavorin::bench {
namespace {

struct Capture {
    std::vector<Ran> ran;
    std::map<sqlite3_stmt*, std::size_t> open;  // the entry of a running statement
};

// The trace is a callback of the engine with no room for an owner: the state it fills lives here,
// set only by the functions below, which the benchmark calls from its one thread.
Capture* g_capture = nullptr;
std::vector<sqlite3*> g_connections;  // every connection open now
bool g_slowStatements = false;

int Trace(unsigned type, void*, void* p, void* x) {
    if (type == SQLITE_TRACE_CLOSE) {
        std::erase(g_connections, static_cast<sqlite3*>(p));
        return 0;
    }
    if (g_slowStatements && type == SQLITE_TRACE_PROFILE) {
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
        sqlite3* on = sqlite3_db_handle(st);
        const char* file = sqlite3_db_filename(on, "main");
        g_capture->ran.push_back({expanded ? expanded : text, on, file ? file : "", 0, -1,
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
            (g_slowStatements ? SQLITE_TRACE_PROFILE : 0),
        Trace, nullptr);
}

int WatchConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    g_connections.push_back(db);
    SetTracing(db, g_capture != nullptr);
    return SQLITE_OK;
}

// The connection a statement ran on while it is open, else another open one of the same file
// (the layer's connections have the program's collation and functions; a plain one would not).
sqlite3* ConnectionFor(const Ran& r) {
    if (std::ranges::find(g_connections, r.on) != g_connections.end()) return r.on;
    for (sqlite3* c : g_connections) {
        const char* file = sqlite3_db_filename(c, "main");
        if (file && r.file == file) return c;
    }
    return nullptr;
}

// The engine adds up a statement's steps only when it returns: the handler counts its calls.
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

}  // namespace

void WatchSqliteConnections(bool slowStatements) {
    g_slowStatements = slowStatements;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchConnection));
}

std::vector<Ran> CaptureStatements(const std::function<void()>& work) {
    Capture capture;
    g_capture = &capture;
    for (sqlite3* c : g_connections) SetTracing(c, true);
    work();
    for (sqlite3* c : g_connections) SetTracing(c, false);
    g_capture = nullptr;
    // A statement still open when the work ended (a list kept unread) ran as far as its rows.
    return std::move(capture.ran);
}

long ReplayStatements(const std::vector<Ran>& ran, bool dump) {
    long cells = 0;
    std::vector<sqlite3*> used;
    for (const Ran& r : ran) {
        sqlite3* const on = ConnectionFor(r);
        if (on && std::ranges::find(used, on) == used.end()) used.push_back(on);
        sqlite3_stmt* st = nullptr;
        if (!on || sqlite3_prepare_v2(on, r.sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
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
        // A statement that gave no row (a count bounded by its steps, a walk given up, a write)
        // still does its work.
        if (r.rows == 0) sqlite3_step(st);
        sqlite3_progress_handler(on, 0, nullptr, nullptr);
        if (dump)
            std::printf("      replayed to %d steps\n",
                        sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0));
        sqlite3_finalize(st);
    }
    // A transaction the replay began and did not end (a write refused halfway) is not left open.
    for (sqlite3* on : used)
        if (!sqlite3_get_autocommit(on)) sqlite3_exec(on, "ROLLBACK", nullptr, nullptr, nullptr);
    return cells;
}

}  // namespace kavorin::bench
