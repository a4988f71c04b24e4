#include "platform/db/OrderedScan.h"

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
// The work a walk may take, in steps of the engine's program (checked every kStepsPerCheck):
// about what reading the contains index's candidates of a common term costs.
constexpr int kStepsPerCheck = 1000;
constexpr int kChecks = 500;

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

// Interrupts what runs on the connection once its work passes the bound, for as long as it lives.
class WorkBound {
  public:
    explicit WorkBound(sqlite3* db) : db_(db) {
        sqlite3_progress_handler(db_, kStepsPerCheck, &WorkBound::Spend, this);
    }
    ~WorkBound() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    WorkBound(const WorkBound&) = delete;
    WorkBound& operator=(const WorkBound&) = delete;

  private:
    static int Spend(void* self) { return --static_cast<WorkBound*>(self)->left_ < 0 ? 1 : 0; }
    sqlite3* db_;
    int left_ = kChecks;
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
    const WorkBound bound(db);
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
    return !EqualsNoCase(a.text, b.text) && collator.Compare(a.text, b.text) != 0;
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
    const WorkBound bound(db);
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
    if (!CommonTerm(db, scan)) return;
    if (scan.groupScan.empty()) {
        if (WalkEnds(db, scan.plainSql)) tr.sql = scan.plainSql;
        return;
    }
    if (const auto rows = RowsOfFirstGroups(db, scan))
        tr.sql = scan.groupedHead + std::to_string(*rows) + scan.groupedTail;
}

}  // namespace kavorin::db
