#include "platform/db/PlannerStatistics.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/db/AsciiText.h"
#include "platform/db/Internal.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {
namespace {

// The collations whose equality this file knows as the engine's (TRNOCASE is the program's own).
enum class Collation { Binary, NoCase, RTrim, Turkish };

std::optional<Collation> CollationNamed(std::string_view name) {
    if (EqualsNoCase(name, "BINARY")) return Collation::Binary;
    if (EqualsNoCase(name, "NOCASE")) return Collation::NoCase;
    if (EqualsNoCase(name, "RTRIM")) return Collation::RTrim;
    if (EqualsNoCase(name, "TRNOCASE")) return Collation::Turkish;
    return std::nullopt;
}

// One row of sqlite_stat1 to count: an index read in its order, or (no query) a table's rows.
struct Job {
    std::string table;
    std::string name;   // the index (the table's own name for the key of a table without rowid)
    std::string query;  // its key columns in the order of the index; empty: count the table
    std::vector<Collation> collations;  // of the key columns
    std::size_t tested = 0;             // the key columns compared (the rest differ each row)
    double weight = 1;                  // about the rows it reads
    std::string stat;                   // the counted row; empty when there is none
};

std::string Text(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, col)))
             : std::string();
}

// The condition of a partial index from its CREATE INDEX text: what follows the column list.
std::string PartialCondition(std::string_view sql) {
    std::size_t i = sql.find('(');
    int depth = 0;
    char quote = 0;
    for (; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            quote = c == '[' ? ']' : c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            break;
        }
    }
    const std::string_view rest = i < sql.size() ? sql.substr(i + 1) : std::string_view();
    const auto where = rest.find_first_not_of(" \t\r\n");
    if (where == std::string_view::npos || rest.size() - where < 5 ||
        !EqualsNoCase(rest.substr(where, 5), "WHERE"))
        return {};
    return std::string(rest.substr(where + 5));
}

// The jobs of every table ANALYZE reads, or nothing when one of them is beyond this file (then
// ANALYZE runs itself).
std::optional<std::vector<Job>> Jobs(sqlite3* db) {
    std::vector<Job> jobs;
    Stmt tables(db,
                "SELECT name, wr FROM pragma_table_list WHERE schema = 'main' AND type IN "
                "('table', 'shadow') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    while (tables.Step()) {
        const std::string table = Text(tables.get(), 0);
        const bool withoutRowid = sqlite3_column_int(tables.get(), 1) != 0;
        std::string rowsSql = "SELECT max(rowid) FROM " + QuoteName(table);
        if (withoutRowid) rowsSql = "SELECT 1000";
        Stmt rows(db, rowsSql);
        const double weight = 1 + (rows.Step() ? sqlite3_column_double(rows.get(), 0) : 0);
        bool countTable = true;
        Stmt indexes(db,
                     "SELECT l.name, l.\"unique\", l.origin, l.partial, m.sql FROM "
                     "pragma_index_list(?1) l LEFT JOIN sqlite_schema m ON m.name = l.name "
                     "ORDER BY l.name");
        sqlite3_bind_text(indexes.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (indexes.Step()) {
            Job job;
            job.table = table;
            const std::string index = Text(indexes.get(), 0);
            const bool unique = sqlite3_column_int(indexes.get(), 1) != 0;
            const bool primaryKey = Text(indexes.get(), 2) == "pk";
            const bool partial = sqlite3_column_int(indexes.get(), 3) != 0;
            if (!partial) countTable = false;
            const bool tableKey = withoutRowid && primaryKey;
            job.name = tableKey ? table : index;
            job.weight = weight;
            std::string columns, order;
            bool allNotNull = true;
            Stmt keys(db,
                      "SELECT x.cid, x.name, x.\"desc\", x.coll, ifnull(t.\"notnull\", 0) FROM "
                      "pragma_index_xinfo(?1) x LEFT JOIN pragma_table_info(?2) t ON t.cid = "
                      "x.cid WHERE x.key = 1 ORDER BY x.seqno");
            sqlite3_bind_text(keys.get(), 1, index.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(keys.get(), 2, table.c_str(), -1, SQLITE_TRANSIENT);
            while (keys.Step()) {
                if (sqlite3_column_int(keys.get(), 0) < 0) return std::nullopt;  // an expression
                const auto collation = CollationNamed(Text(keys.get(), 3));
                if (!collation) return std::nullopt;
                job.collations.push_back(*collation);
                if (sqlite3_column_int(keys.get(), 4) == 0) allNotNull = false;
                const std::string column = QuoteName(Text(keys.get(), 1));
                columns += (columns.empty() ? "" : ", ") + column;
                order += (order.empty() ? "" : ", ") + column + " COLLATE " + Text(keys.get(), 3) +
                         (sqlite3_column_int(keys.get(), 2) ? " DESC" : "");
            }
            if (job.collations.empty()) return std::nullopt;
            // As the engine does: the last column of a key that is the table's own or unique and
            // never empty differs from row to row.
            job.tested = job.collations.size() - ((tableKey || (unique && allNotNull)) ? 1 : 0);
            std::string condition;
            if (partial) {
                condition = PartialCondition(Text(indexes.get(), 4));
                if (condition.empty()) return std::nullopt;
            }
            job.query = "SELECT " + columns + " FROM " + QuoteName(table) +
                        (tableKey ? std::string() : " INDEXED BY " + QuoteName(index)) +
                        (condition.empty() ? std::string() : " WHERE " + condition) + " ORDER BY " +
                        order;
            jobs.push_back(std::move(job));
        }
        if (countTable) {
            Job job;
            job.table = table;
            job.weight = weight / 4;
            jobs.push_back(std::move(job));
        }
    }
    return jobs;
}

// A value of the row before, kept to compare the next row's with.
struct Held {
    int type = SQLITE_NULL;
    std::int64_t i = 0;
    double d = 0;
    std::string bytes;

    void Take(sqlite3_value* v) {
        type = sqlite3_value_type(v);
        if (type == SQLITE_INTEGER) i = sqlite3_value_int64(v);
        if (type == SQLITE_FLOAT) d = sqlite3_value_double(v);
        if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                                : sqlite3_value_blob(v);
            bytes.assign(static_cast<const char*>(p),
                         static_cast<std::size_t>(sqlite3_value_bytes(v)));
        }
    }
};

bool SameNumber(std::int64_t i, double d) {
    return d >= -9.2233720368547758e18 && d < 9.2233720368547758e18 &&
           static_cast<std::int64_t>(d) == i &&
           static_cast<double>(static_cast<std::int64_t>(d)) == d;
}

std::string_view WithoutTrailingSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Whether two values are one key as the index's collation compares them (Nulls as one).
bool Same(const Held& a, sqlite3_value* v, Collation collation, const TurkishCollator& turkish) {
    const int type = sqlite3_value_type(v);
    if (a.type == SQLITE_NULL || type == SQLITE_NULL) return a.type == type;
    const bool aNumber = a.type == SQLITE_INTEGER || a.type == SQLITE_FLOAT;
    const bool bNumber = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    if (aNumber || bNumber) {
        if (!aNumber || !bNumber) return false;
        if (a.type == SQLITE_INTEGER && type == SQLITE_INTEGER)
            return a.i == sqlite3_value_int64(v);
        if (a.type == SQLITE_FLOAT && type == SQLITE_FLOAT) return a.d == sqlite3_value_double(v);
        return a.type == SQLITE_INTEGER ? SameNumber(a.i, sqlite3_value_double(v))
                                        : SameNumber(sqlite3_value_int64(v), a.d);
    }
    if (a.type != type) return false;
    const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v))
                                        : sqlite3_value_blob(v);
    const std::string_view b(static_cast<const char*>(p),
                             static_cast<std::size_t>(sqlite3_value_bytes(v)));
    if (type == SQLITE_BLOB) return a.bytes == b;
    switch (collation) {
        case Collation::Binary:
            return a.bytes == b;
        case Collation::NoCase:
            return a.bytes.size() == b.size() &&
                   sqlite3_strnicmp(a.bytes.data(), b.data(), static_cast<int>(b.size())) == 0;
        case Collation::RTrim:
            return WithoutTrailingSpaces(a.bytes) == WithoutTrailingSpaces(b);
        case Collation::Turkish:
            return turkish.Compare(a.bytes, b) == 0;
    }
    return false;
}

// The row of sqlite_stat1 from the entries of an index and the distinct keys of each length.
std::string StatText(std::uint64_t rows, const std::vector<std::uint64_t>& changes) {
    std::string stat = std::to_string(rows);
    for (const std::uint64_t changed : changes) {
        const std::uint64_t distinct = changed + 1;
        std::uint64_t each = (rows + distinct - 1) / distinct;
        if (each == 2 && rows * 10 <= distinct * 11) each = 1;
        stat += " " + std::to_string(each);
    }
    return stat;
}

// Counts a job on a connection of the worker, adding the rows read to `read`.
void Count(sqlite3* db, Job& job, const TurkishCollator& turkish, std::atomic<double>& read) {
    if (job.query.empty()) {
        Stmt count(db, "SELECT count(*) FROM " + QuoteName(job.table));
        const std::int64_t rows = count.Step() ? sqlite3_column_int64(count.get(), 0) : 0;
        if (rows > 0) job.stat = std::to_string(rows);
        read += job.weight;
        return;
    }
    Stmt st(db, job.query);
    const std::size_t keys = job.collations.size();
    std::vector<Held> before(keys);
    std::vector<std::uint64_t> changes(keys, 0);
    std::uint64_t rows = 0;
    constexpr std::uint64_t kTellEvery = 1 << 16;
    while (st.Step()) {
        std::size_t changed = 0;
        if (rows > 0) {
            while (changed < job.tested &&
                   Same(before[changed], sqlite3_column_value(st.get(), static_cast<int>(changed)),
                        job.collations[changed], turkish))
                ++changed;
            for (std::size_t k = changed; k < keys; ++k) ++changes[k];
        }
        for (std::size_t k = changed; k < job.tested; ++k)
            before[k].Take(sqlite3_column_value(st.get(), static_cast<int>(k)));
        if (++rows % kTellEvery == 0) read += kTellEvery;
    }
    if (rows > 0) job.stat = StatText(rows, changes);
    read += std::max(0.0, job.weight - static_cast<double>(rows - rows % kTellEvery));
}

// A read-only connection of a worker on the file, with the program's collation and functions.
// `path` may be a URI ("file:...").
struct Reader {
    sqlite3* db = nullptr;
    explicit Reader(const char* path) {
        // Its indexes read through memory mapped pages, as the steps read them.
        if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                            nullptr) != SQLITE_OK ||
            RegisterJetFunctions(db) != SQLITE_OK ||
            sqlite3_exec(db, "PRAGMA mmap_size=1099511627776", nullptr, nullptr, nullptr) !=
                SQLITE_OK) {
            const int code = db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
            sqlite3_close_v2(db);
            throw DbError(code, path);
        }
        sqlite3_busy_timeout(db, 5000);
    }
    ~Reader() { sqlite3_close_v2(db); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
};

// Counts every job, the longest first, on up to four workers; false when one failed.
bool CountAll(sqlite3* db, std::vector<Job>& jobs,
              const std::function<void(double share)>& progress) {
    std::sort(jobs.begin(), jobs.end(),
              [](const Job& a, const Job& b) { return a.weight > b.weight; });
    double total = 0;
    for (const Job& job : jobs) total += job.weight;
    const std::string path = sqlite3_db_filename(db, "main");
    std::atomic<std::size_t> next{0};
    std::atomic<double> read{0};
    std::atomic<int> running{0};
    std::atomic<bool> failed{false};
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1U, 4U);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < std::min<std::size_t>(workers, jobs.size()); ++w) {
        ++running;
        threads.emplace_back([&] {
            try {
                const Reader reader(path.c_str());
                const TurkishCollator turkish;
                for (std::size_t j = next++; j < jobs.size() && !failed; j = next++)
                    Count(reader.db, jobs[j], turkish, read);
            } catch (...) {
                failed = true;
            }
            --running;
        });
    }
    while (running > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (progress && total > 0) progress(std::min(1.0, read / total));
    }
    for (std::thread& t : threads) t.join();
    if (failed) return false;
    if (progress) progress(1.0);
    return true;
}

// Replaces every row of sqlite_stat1 by the counted ones and has the planner read them.
void WriteRows(sqlite3* db, const std::vector<Job>& jobs) {
    Exec(db, "BEGIN IMMEDIATE");
    try {
        // Makes the table when the file has none yet.
        Exec(db, "ANALYZE sqlite_schema");
        Exec(db, "DELETE FROM sqlite_stat1");
        Stmt insert(db, "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?1, ?2, ?3)");
        for (const Job& job : jobs) {
            if (job.stat.empty()) continue;
            sqlite3_bind_text(insert.get(), 1, job.table.c_str(), -1, SQLITE_STATIC);
            if (job.query.empty())
                sqlite3_bind_null(insert.get(), 2);
            else
                sqlite3_bind_text(insert.get(), 2, job.name.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert.get(), 3, job.stat.c_str(), -1, SQLITE_STATIC);
            insert.Step();
            sqlite3_reset(insert.get());
        }
        // Read again by the planner of this connection (the others read them when they open).
        Exec(db, "ANALYZE sqlite_schema");
        Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool Utf8(sqlite3* db) {
    Stmt st(db, "PRAGMA encoding");
    return st.Step() && Text(st.get(), 0) == "UTF-8";
}

// Whether this file counts the statistics itself (else ANALYZE runs).
std::optional<std::vector<Job>> OwnJobs(sqlite3* db) {
    if (sqlite3_compileoption_used("ENABLE_STAT4") || sqlite3_compileoption_used("ENABLE_STAT3") ||
        !Utf8(db))
        return std::nullopt;
    return Jobs(db);
}

// What makes two jobs count the same row from the same rows.
std::string Identity(const Job& job) {
    std::string id =
        job.table + '\n' + job.name + '\n' + job.query + '\n' + std::to_string(job.tested);
    for (const Collation c : job.collations) id += static_cast<char>('0' + static_cast<int>(c));
    return id;
}

std::int64_t DataVersion(sqlite3* db) {
    Stmt st(db, "PRAGMA data_version");
    return st.Step() ? sqlite3_column_int64(st.get(), 0) : -1;
}

}  // namespace

void RefreshStatistics(sqlite3* db, const std::function<void(double share)>& progress) {
    std::optional<std::vector<Job>> jobs = OwnJobs(db);
    if (jobs && CountAll(db, *jobs, progress)) {
        WriteRows(db, *jobs);
        return;
    }
    Exec(db, "ANALYZE");
}

// The URI that opens a file nobody changes any more read-only, without locks or a log.
std::string ImmutableUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[b >> 4];
            uri += kHex[b & 15];
        }
    }
    return uri + "?immutable=1";
}

struct StatisticsAhead::Impl {
    // A job counted from the copy.
    struct Entry {
        Job job;
        bool done = false;
        bool skip = false;  // no longer wanted
    };

    sqlite3* db;
    std::string copy;  // its URI
    bool trusted = true;
    std::int64_t dataVersion = -1;
    std::vector<std::string> written;  // the tables the steps wrote, in lower case

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Entry> entries;  // never moved: the readers count in place
    std::size_t next = 0;
    bool closing = false;
    std::atomic<bool> failed{false};
    std::vector<std::thread> readers;
    std::vector<sqlite3*> open;  // the readers' connections

    Impl(sqlite3* d, std::string uri) : db(d), copy(std::move(uri)) {}

    // Whether the table or the virtual table whose data it holds is among the names.
    static bool Among(const std::vector<std::string>& names, std::string_view table) {
        const std::string name = AsciiLower(table);
        return std::ranges::any_of(names, [&](const std::string& w) {
            return name == w ||
                   (name.size() > w.size() && name.starts_with(w) && name[w.size()] == '_');
        });
    }

    // A reader's connection, listed while it is open (to be interrupted).
    class Listed {
      public:
        Listed(Impl& impl, sqlite3* db) : impl_(impl), db_(db) {
            const std::lock_guard lock(impl_.mutex);
            impl_.open.push_back(db_);
        }
        ~Listed() {
            const std::lock_guard lock(impl_.mutex);
            std::erase(impl_.open, db_);
        }
        Listed(const Listed&) = delete;
        Listed& operator=(const Listed&) = delete;

      private:
        Impl& impl_;
        sqlite3* db_;
    };

    void Read() {
        try {
            const Reader reader(copy.c_str());
            const Listed listed(*this, reader.db);
            const TurkishCollator turkish;
            std::atomic<double> read{0};
            for (;;) {
                Entry* entry = nullptr;
                {
                    std::unique_lock lock(mutex);
                    wake.wait(lock, [&] { return next < entries.size() || closing; });
                    if (next == entries.size()) return;
                    entry = &entries[next++];
                    if (entry->skip) {
                        entry->done = true;
                        continue;
                    }
                }
                Count(reader.db, entry->job, turkish, read);
                const std::lock_guard lock(mutex);
                entry->done = true;
            }
        } catch (...) {
            failed = true;
            const std::lock_guard lock(mutex);
            next = entries.size();  // the others stop after their job
        }
    }

    // Waits for the readers to end their jobs, the ones not started too unless `skip`.
    void Close(bool skip) {
        {
            const std::lock_guard lock(mutex);
            closing = true;
            if (skip) next = entries.size();
        }
        wake.notify_all();
        for (std::thread& t : readers) t.join();
        readers.clear();
    }
};

StatisticsAhead::StatisticsAhead(sqlite3* db, const std::filesystem::path& before,
                                 const std::vector<std::string>& stepsWrite)
    : impl_(std::make_unique<Impl>(db, ImmutableUri(before))) {
    Impl& impl = *impl_;
    impl.dataVersion = DataVersion(db);
    std::optional<std::vector<Job>> jobs;
    try {
        if (OwnJobs(db)) {
            const Reader reader(impl.copy.c_str());
            jobs = OwnJobs(reader.db);
        }
    } catch (const DbError&) {
        jobs.reset();
    }
    if (!jobs) {
        impl.trusted = false;
        return;
    }
    std::erase_if(*jobs, [&](const Job& job) { return Impl::Among(stepsWrite, job.table); });
    std::sort(jobs->begin(), jobs->end(),
              [](const Job& a, const Job& b) { return a.weight > b.weight; });
    for (Job& job : *jobs) impl.entries.push_back({std::move(job)});
    const unsigned most = std::clamp(std::thread::hardware_concurrency(), 1U, 4U);
    for (unsigned w = 0; w < std::min<std::size_t>(most, impl.entries.size()); ++w)
        impl.readers.emplace_back([&impl] { impl.Read(); });
}

StatisticsAhead::~StatisticsAhead() {
    {
        // Not finished (a step failed): what the readers count is not wanted.
        const std::lock_guard lock(impl_->mutex);
        if (!impl_->closing)
            for (sqlite3* reader : impl_->open) sqlite3_interrupt(reader);
    }
    impl_->Close(true);
}

void StatisticsAhead::Wrote(std::string_view table) {
    std::string name = AsciiLower(table);
    if (std::ranges::find(impl_->written, name) == impl_->written.end())
        impl_->written.push_back(std::move(name));
}

void StatisticsAhead::Distrust() {
    impl_->trusted = false;
}

void StatisticsAhead::Finish(const std::function<void(double share)>& progress) {
    Impl& impl = *impl_;
    if (DataVersion(impl.db) != impl.dataVersion) impl.trusted = false;
    std::optional<std::vector<Job>> jobs;
    if (impl.trusted && !impl.failed) jobs = OwnJobs(impl.db);
    if (!jobs) {
        impl.Close(true);
        RefreshStatistics(impl.db, progress);
        return;
    }
    // A row from the copy where the steps left the table's rows as they were and the index is
    // the same; the rest counted from the file, while the copy's readers end their work.
    std::vector<const Impl::Entry*> from(jobs->size(), nullptr);
    std::vector<Job> rest;
    {
        const std::lock_guard lock(impl.mutex);
        std::map<std::string, const Impl::Entry*> counted;
        for (const Impl::Entry& e : impl.entries)
            if (!Impl::Among(impl.written, e.job.table)) counted[Identity(e.job)] = &e;
        for (std::size_t i = 0; i < jobs->size(); ++i) {
            const auto it = counted.find(Identity((*jobs)[i]));
            if (it != counted.end()) {
                from[i] = it->second;
            } else {
                rest.push_back(std::move((*jobs)[i]));
            }
        }
        for (std::size_t k = impl.next; k < impl.entries.size(); ++k)
            impl.entries[k].skip = std::ranges::find(from, &impl.entries[k]) == from.end();
        impl.closing = true;
    }
    impl.wake.notify_all();
    const bool counted = CountAll(impl.db, rest, progress);
    impl.Close(false);
    if (!counted || impl.failed) {
        RefreshStatistics(impl.db, progress);
        return;
    }
    for (std::size_t i = 0; i < jobs->size(); ++i)
        if (from[i]) rest.push_back(from[i]->job);
    WriteRows(impl.db, rest);
}

}  // namespace kavorin::db
