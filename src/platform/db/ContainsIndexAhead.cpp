#include "platform/db/ContainsIndexAhead.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/AsciiCase.h"
#include "platform/db/Internal.h"
#include "platform/db/JetFunctions.h"

namespace kavorin::db {
namespace {

// The name of the built file on the program's connection while the step copies from it.
constexpr char kBuilt[] = "kv_ara_yapim";

// The tables in which FTS5 keeps an index (those the table has).
constexpr std::string_view kShadowTables[] = {"_data", "_idx", "_content", "_docsize", "_config"};

// One index the step fills, and how its 'rebuild' reads the rows.
struct Index {
    std::string name;    // the FTS5 table
    std::string create;  // the step's statement that makes it
    std::string view;    // the step's statement that makes the view it reads
    std::string viewName;
    std::string rowid;  // the view's column of the row keys
    std::vector<std::string> columns;
    std::string source;  // the table the view reads, in lower case
};

// The text between `key` and the next quote, empty when there is none.
std::string Quoted(std::string_view sql, std::string_view key) {
    const auto at = sql.find(key);
    if (at == std::string_view::npos) return {};
    const auto from = at + key.size();
    const auto to = sql.find('\'', from);
    return to == std::string_view::npos ? std::string() : std::string(sql.substr(from, to - from));
}

// The indexed columns of an fts5(...) table: its arguments that set no option.
std::vector<std::string> Columns(std::string_view sql) {
    std::vector<std::string> out;
    const auto open = sql.find("fts5(");
    const auto close = sql.find(')', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return out;
    std::string_view args = sql.substr(open + 5, close - open - 5);
    for (;;) {
        const auto comma = args.find(',');
        std::string_view arg = args.substr(0, comma);
        const auto first = arg.find_first_not_of(' ');
        arg = first == std::string_view::npos
                  ? std::string_view()
                  : arg.substr(first, arg.find_last_not_of(' ') + 1 - first);
        if (!arg.empty() && arg.find('=') == std::string_view::npos) out.emplace_back(arg);
        if (comma == std::string_view::npos) return out;
        args.remove_prefix(comma + 1);
    }
}

bool Fills(std::string_view sql) {
    return StatementStartsWith(sql, "INSERT INTO ") &&
           sql.find("('rebuild')") != std::string_view::npos;
}

// The step's statement that starts with `words` and then names `name`, empty when none does.
std::string Making(const std::vector<std::string>& statements, std::string_view words,
                   std::string_view name) {
    for (const std::string& sql : statements)
        if (StatementStartsWith(sql, words) && NameAfter(sql, words) == name) return sql;
    return {};
}

// The names in a text, in lower case.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            word += c;
        } else if (!word.empty()) {
            out.push_back(AsciiLower(word));
            word.clear();
        }
    }
    if (!word.empty()) out.push_back(AsciiLower(word));
    return out;
}

// Whether one of `statements` makes an index of `table` with a column of `columns` besides
// `rowid`: the engine could then read the view's rows in that index's order in the file, not
// in the order it reads them in the copy.
bool IndexedAnew(const std::vector<std::string>& statements, std::string_view table,
                 const std::vector<std::string>& columns, std::string_view rowid) {
    for (const std::string& sql : statements) {
        if (!StatementStartsWith(sql, "CREATE INDEX") &&
            !StatementStartsWith(sql, "CREATE UNIQUE INDEX"))
            continue;
        if (AsciiLower(NameAfter(sql, " ON ")) != table) continue;
        for (const std::string& w : Words(sql.substr(std::min(sql.find('('), sql.size()))))
            if (w != rowid && std::ranges::find(columns, w) != columns.end()) return true;
    }
    return false;
}

// The indexes the step fills from a view of one table whose rows the steps before leave as
// they are and read in the same order.
std::vector<Index> IndexesOf(const std::vector<std::string>& statements,
                             const std::vector<std::string>& statementsBefore,
                             const std::vector<std::string>& writtenBefore) {
    std::vector<Index> out;
    for (const std::string& sql : statements) {
        if (!Fills(sql)) continue;
        Index ix;
        ix.name = NameAfter(sql, "INSERT INTO ");
        ix.create = Making(statements, "CREATE VIRTUAL TABLE ", ix.name);
        ix.viewName = Quoted(ix.create, "content='");
        ix.rowid = Quoted(ix.create, "content_rowid='");
        ix.columns = Columns(ix.create);
        if (!ix.viewName.empty()) ix.view = Making(statements, "CREATE VIEW ", ix.viewName);
        ix.source = AsciiLower(NameAfter(ix.view, " FROM "));
        if (ix.create.empty() || ix.rowid.empty() || ix.columns.empty() || ix.source.empty() ||
            std::ranges::find(writtenBefore, ix.source) != writtenBefore.end() ||
            IndexedAnew(statementsBefore, ix.source,
                        Words(ix.view.substr(0, ix.view.rfind(" FROM "))), AsciiLower(ix.rowid)))
            continue;
        out.push_back(std::move(ix));
    }
    return out;
}

// What 'rebuild' runs for the index: the rows of the view, in the order the engine reads them
// (FTS5 asks for no order), each added to the index. The view is one of the connection's own
// over the copy's table, which the engine reads by the same plan as the file's table.
std::string Filling(const Index& ix) {
    std::string into = "INSERT INTO main." + QuoteName(ix.name) + " (rowid";
    std::string select = "SELECT T." + QuoteName(ix.rowid);
    for (const std::string& c : ix.columns) {
        into += ", " + QuoteName(c);
        select += ", T." + QuoteName(c);
    }
    return into + ") " + select + " FROM temp." + QuoteName(ix.viewName) + " AS T";
}

void RemoveFile(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* s : {"", "-journal"}) std::filesystem::remove(file.string() + s, ec);
}

}  // namespace

struct ContainsIndexAhead::Impl {
    std::vector<Index> indexes;
    std::filesystem::path before;
    std::filesystem::path work;

    std::mutex mutex;
    std::condition_variable finished;
    sqlite3* building = nullptr;  // interrupted when the build is no longer wanted
    bool stop = false;
    bool done = false;
    bool built = false;
    std::thread builder;
    sqlite3* attachedTo = nullptr;

    // Builds every index into the work file, in one transaction.
    void Build() {
        sqlite3* db = nullptr;
        bool ok = false;
        if (sqlite3_open_v2(work.c_str(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                            nullptr) == SQLITE_OK &&
            RegisterJetFunctions(db) == SQLITE_OK) {
            {
                const std::lock_guard lock(mutex);
                if (!stop) building = db;
            }
            try {
                if (!building) throw DbError(SQLITE_INTERRUPT, "");
                // A file of this build alone: no journal, never synced; its index is built in
                // the cache the program's connection builds one in.
                Exec(db,
                     "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-16384;"
                     " PRAGMA mmap_size=1099511627776");
                {
                    Stmt attach(db, "ATTACH ? AS kv_kopya");
                    const std::string uri = ImmutableUri(before);
                    sqlite3_bind_text(attach.get(), 1, uri.c_str(), -1, SQLITE_TRANSIENT);
                    attach.Step();
                }
                Exec(db, "BEGIN");
                for (const Index& ix : indexes) {
                    const auto at = ix.view.find("CREATE VIEW ");
                    std::string view = ix.view;
                    view.replace(at, 12, "CREATE TEMP VIEW ");
                    Exec(db, view.c_str());
                    Exec(db, ix.create.c_str());
                    Exec(db, Filling(ix).c_str());
                }
                Exec(db, "COMMIT");
                ok = true;
            } catch (...) {
                ok = false;
            }
        }
        {
            const std::lock_guard lock(mutex);
            building = nullptr;
        }
        sqlite3_close_v2(db);
        const std::lock_guard lock(mutex);
        built = ok;
        done = true;
        finished.notify_all();
    }

    void Stop() {
        {
            const std::lock_guard lock(mutex);
            stop = true;
            if (building) sqlite3_interrupt(building);
        }
        if (builder.joinable()) builder.join();
    }
};

ContainsIndexAhead::ContainsIndexAhead(const std::vector<std::string>& statements,
                                       const std::vector<std::string>& statementsBefore,
                                       const std::vector<std::string>& writtenBefore,
                                       const std::filesystem::path& before,
                                       std::filesystem::path work)
    : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    impl.indexes = IndexesOf(statements, statementsBefore, writtenBefore);
    impl.before = before;
    impl.work = std::move(work);
    if (impl.indexes.empty()) {
        impl.done = true;
        return;
    }
    impl.builder = std::thread([&impl] { impl.Build(); });
}

ContainsIndexAhead::~ContainsIndexAhead() {
    impl_->Stop();
    if (impl_->attachedTo) Detach(impl_->attachedTo);
    RemoveFile(impl_->work);
}

void ContainsIndexAhead::Attach(sqlite3* db, const std::function<void()>& waiting) {
    Impl& impl = *impl_;
    for (;;) {
        {
            std::unique_lock lock(impl.mutex);
            if (impl.finished.wait_for(lock, std::chrono::milliseconds(100),
                                       [&] { return impl.done; }))
                break;
        }
        if (waiting) waiting();
    }
    if (impl.builder.joinable()) impl.builder.join();
    if (!impl.built) return;
    try {
        Stmt attach(db, std::string("ATTACH ? AS ") + kBuilt);
        if (sqlite3_bind_text(attach.get(), 1, impl.work.c_str(), -1, SQLITE_TRANSIENT) !=
            SQLITE_OK)
            return;
        attach.Step();
        impl.attachedTo = db;
    } catch (const DbError&) {
        // Not attached: the step fills the indexes itself.
    }
}

bool ContainsIndexAhead::Run(sqlite3* db, std::string_view sql, bool unchanged) {
    Impl& impl = *impl_;
    if (impl.attachedTo != db || !unchanged || !Fills(sql)) return false;
    const std::string name = NameAfter(sql, "INSERT INTO ");
    const auto ix = std::ranges::find(impl.indexes, name, &Index::name);
    if (ix == impl.indexes.end()) return false;
    // The tables that hold it, as the step made them a moment ago, with the rows built.
    for (const std::string_view shadow : kShadowTables) {
        const std::string table = ix->name + std::string(shadow);
        Stmt made(db, "SELECT 1 FROM " + std::string(kBuilt) +
                          ".sqlite_schema WHERE type = 'table' AND name = ?");
        sqlite3_bind_text(made.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (!made.Step()) continue;
        Exec(db, ("DELETE FROM main." + QuoteName(table) + "; INSERT INTO main." +
                  QuoteName(table) + " SELECT * FROM " + kBuilt + "." + QuoteName(table))
                     .c_str());
    }
    return true;
}

void ContainsIndexAhead::Detach(sqlite3* db) {
    Impl& impl = *impl_;
    if (impl.attachedTo == db) {
        sqlite3_exec(db, (std::string("DETACH ") + kBuilt).c_str(), nullptr, nullptr, nullptr);
        impl.attachedTo = nullptr;
    }
    RemoveFile(impl.work);
}

}  // namespace kavorin::db
