/*
 * Times each action twice: once through the program's layer and once as a raw replay of the
 * statements the layer sent, alternating. It reports medians and verdicts against aims, or, for
 * memory lines, the heap an action keeps. RunActions filters actions with Named, measures each and
 * prints its line at once. For every term of an action, Time warms up, captures the statements
 * through a RawEngine, replays them once, then alternates timed layer runs and timed replays.
 * SqliteRaw records through CaptureStatements; ServerRaw logs through the databases'
 * StatementTraffic and replays on the server in the given schemas.
 */
#include "Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include <malloc.h>

#include "ServerReplay.h"
#include "SqliteTrace.h"
#include "Timing.h"
#include "WorkshopProgram.h"
#include "platform/db/StatementTraffic.h"

namespace kavorin::bench {
namespace {

class SqliteRaw final : public RawEngine {
  public:
    // Each capture replaces the previous list, so a replay always repeats only the last captured
    // move.
    void Capture(const std::function<void()>& move) override { ran_ = CaptureStatements(move); }
    void Replay() override { ReplayStatements(ran_); }
    std::size_t Statements() const override { return ran_.size(); }
    void Dump() const override {
        for (const Ran& r : ran_)
            std::printf("    %ld rows, %lld steps: %s\n", r.rows, static_cast<long long>(r.steps),
                        r.sql.c_str());
    }

  private:
    std::vector<Ran> ran_;
};

class ServerRaw final : public RawEngine {
  public:
    ServerRaw(WorkshopProgram& program, const std::string& conninfo, std::string mainSchema,
              std::string smsSchema)
        : main_(program.MainData()),
          sms_(program.SmsData()),
          replay_(conninfo),
          mainSchema_(std::move(mainSchema)),
          smsSchema_(std::move(smsSchema)) {}

    // The logs are cleared so that each holds a single move. The log pointers are reset even when
    // the move throws, so later traffic is never written into this engine's logs.
    void Capture(const std::function<void()>& move) override {
        mainLog_.clear();
        smsLog_.clear();
        db::StatementTraffic& main = db::TrafficOf(main_);
        db::StatementTraffic& sms = db::TrafficOf(sms_);
        main.log = &mainLog_;
        sms.log = &smsLog_;
        try {
            move();
        } catch (...) {
            main.log = sms.log = nullptr;
            throw;
        }
        main.log = sms.log = nullptr;
    }
    void Replay() override {
        // Main statements are replayed in the main schema and then SMS ones in the SMS schema,
        // whatever order they were sent in.
        replay_.Replay(mainLog_, mainSchema_);
        replay_.Replay(smsLog_, smsSchema_);
    }
    void Reset() override { replay_.Reset(); }
    std::size_t Statements() const override { return mainLog_.size() + smsLog_.size(); }
    void Dump() const override {
        for (const auto* log : {&mainLog_, &smsLog_})
            for (const db::SentStatement& s : *log) {
                std::printf("    %s", s.sql.c_str());
                // A null parameter prints as NULL, so it is not confused with an empty text.
                for (const auto& p : s.params) std::printf(" [%s]", p ? p->c_str() : "NULL");
                std::printf("\n");
            }
    }

  private:
    db::Database main_, sms_;
    ServerReplay replay_;
    std::string mainSchema_, smsSchema_;
    std::vector<db::SentStatement> mainLog_, smsLog_;
};

// A row whose first timed run takes longer is timed kSlowRuns times instead (a statement of half
// a minute would hold the table for many minutes), and says so.
constexpr double kSlowRowMs = 2000;
constexpr int kSlowRuns = 3;

struct TermTime {
    std::string term;
    double layer = 0, raw = 0;
    std::size_t statements = 0;
    // The runs actually done, which may be fewer than asked when the first run is slow.
    int runs = 0;
};

// A search box's terms are many, and its line gives the worst: each term is timed at most this
// many times.
constexpr int kTermRuns = 3;

// One move: warmed (when `warm`), captured, then timed `runs` times by turns with its raw replay.
TermTime Time(const Action& a, const std::string& term, const std::function<void()>& move,
              RawEngine& raw, const RunSettings& s, bool warm, int runs) {
    // before and after wrap each run outside the timed span, so only the move itself is timed.
    const auto run = [&](const std::function<void()>& timed) {
        if (a.before) a.before();
        const auto start = Clock::now();
        timed();
        const double ms = Ms(Clock::now() - start);
        if (a.after) a.after();
        return ms;
    };
    if (warm) run(move);
    // The capture run is timed as well, but its time is discarded.
    run([&] { raw.Capture(move); });  // warms the next term of a search box
    if (s.dump) raw.Dump();
    // One untimed replay and reset warm the raw side as the capture warmed the layer.
    raw.Replay();
    raw.Reset();
    TermTime t{term, 0, 0, raw.Statements(), runs};
    std::vector<double> layer, replayed;
    for (int i = 0; i < t.runs; ++i) {
        layer.push_back(run(move));
        const auto start = Clock::now();
        raw.Replay();
        replayed.push_back(Ms(Clock::now() - start));
        raw.Reset();
        // The loop reads t.runs on every pass, so lowering it here shortens the loop. With runs 5
        // and a first layer run of 2500 ms, t.runs becomes 3 and three pairs are timed.
        if (i == 0 && layer[0] > kSlowRowMs) t.runs = std::min(t.runs, kSlowRuns);
    }
    t.layer = Median(layer);
    t.raw = Median(replayed);
    return t;
}

// The bytes of the heap in use (the program's and its engines' memory alike).
double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Bytes in allocated heap chunks plus bytes in mmap'd blocks, so large allocations are counted
    // too.
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// A memory line: the heap its move leaves in use, in megabytes, and the bytes of a row kept. The
// move runs once first, so that the engines' caches hold what it reads before it is measured.
Measured MeasureHeld(const Action& a) {
    Measured m;
    m.what = a.what;
    try {
        if (a.setUp) a.setUp();
        if (a.before) a.before();
        a.runs.front().second();
        if (a.after) a.after();
        if (a.before) a.before();
        malloc_trim(0);
        const double before = HeapInUse();
        a.runs.front().second();
        // The difference is what the second run leaves allocated. 52428800 bytes over 100000 rows
        // prints 50 MB and 524 bytes a row; zero rows prints 0 bytes.
        const double held = HeapInUse() - before;
        const long rows = a.heldRows();
        char note[96];
        std::snprintf(note, sizeof note, ", MB (%ld rows: %.0f bytes a row)", rows,
                      rows > 0 ? held / static_cast<double>(rows) : 0.0);
        m.what += note;
        m.layer = held / (1024.0 * 1024.0);
        if (a.after) a.after();
        if (a.tearDown) a.tearDown();
    } catch (const std::exception& e) {
        m.verdict = std::string("FAILED: ") + e.what();
    }
    return m;
}

Measured Measure(const Action& a, RawEngine& raw, const RunSettings& s) {
    // Memory lines take a separate path with no raw replay, aim or verdict.
    if (a.heldRows) return MeasureHeld(a);
    Measured m;
    m.what = a.what;
    m.aim = AimText(a.aim, s.onServer);
    std::vector<TermTime> times;
    try {
        if (a.setUp) a.setUp();
        // A search box with several terms runs min(runs, 3) times per term: runs 5 gives 3 and
        // runs 2 gives 2.
        const int runs = a.runs.size() > 1 ? std::min(s.runs, kTermRuns) : s.runs;
        for (const auto& [term, move] : a.runs)
            times.push_back(Time(a, term, move, raw, s, times.empty(), runs));
        if (a.tearDown) a.tearDown();
    } catch (const std::exception& e) {
        m.verdict = std::string("FAILED: ") + e.what();
        // tearDown is still tried, and its own exception is swallowed so the first failure stays
        // the verdict.
        try {
            if (a.tearDown) a.tearDown();
        } catch (const std::exception&) {
        }
        return m;
    }
    // The worst term is chosen by layer time. Its raw time and statement count are shown
    // alongside, not the largest of each.
    const auto worst = std::ranges::max_element(
        times, [](const TermTime& x, const TermTime& y) { return x.layer < y.layer; });
    m.layer = worst->layer;
    m.raw = worst->raw;
    m.statements = worst->statements;
    if (times.size() > 1) {
        std::vector<double> layers;
        for (const TermTime& t : times) layers.push_back(t.layer);
        char note[160];
        std::snprintf(note, sizeof note, " (%zu terms: median %.2f, worst \"%s\")", times.size(),
                      Median(layers), worst->term.c_str());
        m.what += note;
    } else if (worst->runs < s.runs) {
        m.what += " (" + std::to_string(worst->runs) + " runs)";
    }
    m.verdict = Verdict(a.aim, m, s);
    return m;
}

}  // namespace

// Splits only at '|', skips empty pieces and matches each piece as a substring. With "open|save",
// any action whose text holds either word matches. An empty filter matches everything.
bool Named(std::string_view only, std::string_view what) {
    if (only.empty()) return true;
    for (std::size_t start = 0; start <= only.size();) {
        const std::size_t end = std::min(only.find('|', start), only.size());
        if (end > start && what.find(only.substr(start, end - start)) != std::string_view::npos)
            return true;
        start = end + 1;
    }
    return false;
}

std::unique_ptr<RawEngine> SqliteRawEngine() {
    return std::make_unique<SqliteRaw>();
}

std::unique_ptr<RawEngine> ServerRawEngine(WorkshopProgram& program, const std::string& conninfo,
                                           const std::string& mainSchema,
                                           const std::string& smsSchema) {
    return std::make_unique<ServerRaw>(program, conninfo, mainSchema, smsSchema);
}

// With an ms aim of 100, perStatement set, on a server, and a ratio of 1.5, this gives "<= 100
// +1/statement, <= 1.5x raw". %g prints 100 without trailing zeros.
std::string AimText(const Aim& aim, bool onServer) {
    std::string text;
    char buf[64];
    if (aim.ms > 0) {
        std::snprintf(buf, sizeof buf, "<= %g", aim.ms);
        text = buf;
        if (aim.perStatement && onServer) text += " +1/statement";
        if (aim.sameAt3M) text += " (3M too)";
    }
    if (const double ratio = aim.RatioOn(onServer); ratio > 0) {
        std::snprintf(buf, sizeof buf, "%s<= %gx raw", text.empty() ? "" : ", ", ratio);
        text += buf;
    }
    return text;
}

// A ratio to raw is held to its aim where raw takes this long: below it the fixed cost of a
// screen (its opening, its grid) outweighs the rows, and no user tells the difference.
constexpr double kRatioFromMs = 10;

std::string Verdict(const Aim& aim, const Measured& m, const RunSettings& s) {
    double limit = aim.ms;
    // At 3M rows with an aim of 100 ms on a server, perStatement set and 40 statements, the limit
    // is 100 * 2 + 40 = 240 ms. An ms aim of 0 sets no time limit.
    if (s.rows > 1'500'000 && !aim.sameAt3M) limit *= 2;  // twice the aim at three million
    if (aim.perStatement && s.onServer) limit += static_cast<double>(m.statements);
    std::string over;
    if (aim.ms > 0 && m.layer > limit) over = "time";
    const double ratio = aim.RatioOn(s.onServer);
    // The ratio is judged only when raw took at least kRatioFromMs.
    if (ratio > 0 && m.raw >= kRatioFromMs && m.layer / m.raw > ratio)
        over += over.empty() ? "ratio" : " and ratio";
    return over.empty() ? "ok" : "OVER (" + over + ")";
}

void PrintTableHead(const char* engine) {
    std::printf("\n%s\n\n", engine);
    std::printf("| %-100s | %9s | %9s | %6s | %5s | %-26s | %-7s |\n", "action", "layer", "raw",
                "ratio", "stmts", "aim", "verdict");
    // Each dash run is its column's width plus the two padding spaces, so the rule lines up with
    // the printed cells.
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(102, '-').c_str(),
                std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                std::string(8, '-').c_str(), std::string(7, '-').c_str(),
                std::string(28, '-').c_str(), std::string(9, '-').c_str());
}

void PrintLine(const Measured& m) {
    char raw[32] = "-", ratio[32] = "-", statements[32] = "-";
    if (m.raw >= 0) {
        std::snprintf(raw, sizeof raw, "%.2f", m.raw);
        if (m.raw > 0) std::snprintf(ratio, sizeof ratio, "%.2fx", m.layer / m.raw);
        std::snprintf(statements, sizeof statements, "%zu", m.statements);
    }
    std::printf("| %-100s | %9.2f | %9s | %6s | %5s | %-26s | %-7s |\n", m.what.c_str(), m.layer,
                raw, ratio, statements, m.aim.c_str(), m.verdict.c_str());
    // Flushes each line, so long runs show their progress as each action finishes.
    std::fflush(stdout);
}

// Each line is printed as soon as it is measured. The returned table feeds the page.
std::vector<Measured> RunActions(const std::vector<Action>& actions, RawEngine& raw,
                                 const RunSettings& settings) {
    std::vector<Measured> table;
    for (const Action& a : actions) {
        if (!Named(settings.only, a.what)) continue;
        table.push_back(Measure(a, raw, settings));
        PrintLine(table.back());
    }
    return table;
}

}  // namespace kavorin::bench
