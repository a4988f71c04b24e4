#include "platform/db/OrderedScan.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/AsciiText.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {
namespace {

// From this many candidates on, a term counts as common and the walk is tried.
constexpr int kCommonCandidates = 4000;
// The time a walk may take (checked every kStepsPerCheck steps of the engine's program): about
// what reading the candidates of a term common enough to try the walk costs, more for the
// grouped list, whose candidates are grouped as well. A walk that passes it has met few matches
// (or meets them late in the order), and the candidates cost less than what is left of it.
constexpr auto kWalkTime = std::chrono::milliseconds(8);
constexpr auto kGroupWalkTime = std::chrono::milliseconds(20);
constexpr int kStepsPerCheck = 1000;
// A walk is never given up before this many checks (a table of some thousand rows is walked to
// its end, however busy the machine).
constexpr int kLeastChecks = 200;

struct Finalize {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return Statement(st);
}

// Interrupts what runs on the connection once it has taken `time` (and kLeastChecks checks), for
// as long as it lives.
class WorkBound {
  public:
    WorkBound(sqlite3* db, std::chrono::milliseconds time)
        : db_(db), end_(std::chrono::steady_clock::now() + time) {
        sqlite3_progress_handler(db_, kStepsPerCheck, &WorkBound::Spend, this);
    }
    ~WorkBound() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    WorkBound(const WorkBound&) = delete;
    WorkBound& operator=(const WorkBound&) = delete;

  private:
    static int Spend(void* self) {
        auto& bound = *static_cast<WorkBound*>(self);
        return ++bound.checks_ > kLeastChecks && std::chrono::steady_clock::now() > bound.end_;
    }
    sqlite3* db_;
    std::chrono::steady_clock::time_point end_;
    int checks_ = 0;
};

bool CommonTerm(sqlite3* db, const OrderedScan& scan) {
    const Statement st = Prepare(db, "SELECT count(*) FROM (" + scan.candidates + " LIMIT " +
                                         std::to_string(kCommonCandidates) + ")");
    return st && sqlite3_step(st.get()) == SQLITE_ROW &&
           sqlite3_column_int(st.get(), 0) >= kCommonCandidates;
}

// The walk ordered by one column: whether it ends within the bound.
bool WalkEnds(sqlite3* db, const std::string& sql) {
    const Statement st = Prepare(db, sql);
    if (!st) return false;
    const WorkBound bound(db, kWalkTime);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

// One value of a row of the group scan, kept.
struct Kept {
    int type = SQLITE_NULL;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};

Kept Keep(sqlite3_stmt* st, int col) {
    Kept v;
    v.type = sqlite3_column_type(st, col);
    if (v.type == SQLITE_INTEGER) v.integer = sqlite3_column_int64(st, col);
    if (v.type == SQLITE_FLOAT) v.real = sqlite3_column_double(st, col);
    if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
        v.text.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
    }
    return v;
}

// Whether two values surely fall in different groups, whichever of BINARY, NOCASE and TRNOCASE
// the column compares with: Null against a value, two numbers that differ, two texts that differ
// under both NOCASE and TRNOCASE. A text against a number counts as not surely different.
bool SurelyDifferent(const TurkishCollator& collator, const Kept& a, const Kept& b) {
    if (a.type == SQLITE_NULL || b.type == SQLITE_NULL) return a.type != b.type;
    const bool numberA = a.type == SQLITE_INTEGER || a.type == SQLITE_FLOAT;
    const bool numberB = b.type == SQLITE_INTEGER || b.type == SQLITE_FLOAT;
    if (numberA && numberB) {
        if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER) return a.integer != b.integer;
        const double x = a.type == SQLITE_INTEGER ? static_cast<double>(a.integer) : a.real;
        const double y = b.type == SQLITE_INTEGER ? static_cast<double>(b.integer) : b.real;
        return x != y;
    }
    if (a.type != SQLITE_TEXT || b.type != SQLITE_TEXT) return false;
    return TextsSurelyDiffer(collator, a.text, b.text);
}

// The number of rows, in the order of the first two group columns, that hold the first `limit`
// groups: the rows of every run of equal values of those two up to the run in which the
// `limit`-th group is seen (a group never spans two runs, and a run sorts before every later
// one), or all the matching rows when they hold fewer groups; nothing when the walk passes its
// bound. Groups are counted where their rows surely differ, so never more than there are.
std::optional<long> RowsOfFirstGroups(sqlite3* db, const OrderedScan& scan) {
    const Statement st = Prepare(db, scan.groupScan);
    if (!st) return std::nullopt;
    const int columns = sqlite3_column_count(st.get());
    const TurkishCollator collator;
    // A run ends where its first two values surely change; a run taken too long only costs rows.
    const auto samePrefix = [&](const Kept& a, const Kept& b) {
        return !SurelyDifferent(collator, a, b);
    };
    const WorkBound bound(db, kGroupWalkTime);
    long rows = 0, groups = 0;
    std::vector<std::vector<Kept>> run;  // a row of each group seen in the current run
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        std::vector<Kept> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(Keep(st.get(), c));
        const bool newRun =
            run.empty() || !samePrefix(run[0][0], row[0]) || !samePrefix(run[0][1], row[1]);
        if (newRun) {
            if (groups >= scan.limit) return rows;
            run.clear();
        }
        if (groups < scan.limit) {
            bool known = false;
            for (const auto& seen : run) {
                bool differs = false;
                for (int c = 2; c < columns && !differs; ++c)
                    differs = SurelyDifferent(collator, seen[static_cast<std::size_t>(c)],
                                              row[static_cast<std::size_t>(c)]);
                if (!differs) {
                    known = true;
                    break;
                }
            }
            if (!known) {
                ++groups;
                run.push_back(std::move(row));
            }
        }
        ++rows;
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

}  // namespace

void ChooseOrderedScan(sqlite3* db, JetTranslation& tr) {
    if (!tr.ordered) return;
    const OrderedScan scan = std::move(*tr.ordered);
    tr.ordered.reset();
    // A small partial index holds every row the other condition lets through: read it whole.
    if (!scan.indexedSql.empty()) {
        tr.sql = scan.indexedSql;
        return;
    }
    // A rare term: the few candidates of the contains index, sorted (as translated).
    if (!scan.candidates.empty() && !CommonTerm(db, scan)) return;
    // In the order of the name: the names that hold the term, walked in that order.
    if (!scan.namesOrderSql.empty()) {
        tr.sql = scan.namesOrderSql;
        return;
    }
    if (!scan.groupScan.empty()) {
        if (const auto rows = RowsOfFirstGroups(db, scan)) {
            tr.sql = scan.groupedHead + std::to_string(*rows) + scan.groupedTail;
            return;
        }
    } else if (!scan.plainSql.empty() && WalkEnds(db, scan.plainSql)) {
        tr.sql = scan.plainSql;
        return;
    }
    // The walk passed its bound: the matches are few, or lie late in the order. Their
    // candidates: those of the contains index (as translated), else the rows of the matching
    // names.
    if (scan.candidates.empty() && !scan.namesSql.empty()) tr.sql = scan.namesSql;
}

}  // namespace kavorin::db
