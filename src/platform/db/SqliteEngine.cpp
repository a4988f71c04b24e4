#include "platform/db/SqliteEngine.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/db/AsciiText.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/InTransaction.h"
#include "platform/db/Internal.h"
#include "platform/db/JetLog.h"
#include "platform/db/NameSearch.h"
#include "platform/db/SqliteSearch.h"
#include "platform/files/SafeCopy.h"

namespace kavorin::db {
namespace {

// Copies the bytes of `from` into the existing file `to` and syncs it; false when a file could
// not be read or written (errno tells why).
bool CopyBytes(const std::filesystem::path& from, const std::filesystem::path& to) {
    struct Fd {
        int fd;
        ~Fd() {
            if (fd >= 0) ::close(fd);
        }
    };
    const Fd in{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
    const Fd out{::open(to.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC)};
    if (in.fd < 0 || out.fd < 0) return false;
    bool kernelCopy = true;  // within the kernel where the file systems allow it
    std::vector<char> buffer;
    for (;;) {
        ssize_t n = -1;
        if (kernelCopy) {
            n = ::copy_file_range(in.fd, nullptr, out.fd, nullptr, std::size_t{1} << 30, 0);
            if (n < 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                kernelCopy = false;
                buffer.resize(std::size_t{1} << 20);
                continue;
            }
        } else {
            n = ::read(in.fd, buffer.data(), buffer.size());
            for (ssize_t done = 0; n > 0 && done < n;) {
                const ssize_t w =
                    ::write(out.fd, buffer.data() + done, static_cast<std::size_t>(n - done));
                if (w < 0 && errno != EINTR) return false;
                if (w > 0) done += w;
            }
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
    }
    return ::fsync(out.fd) == 0;
}

constexpr int kBusyTimeoutMs = 5000;
// The table of a data file that records the version of the Turkish rules its indexes were built
// with (made by a schema step, SchemaSteps.cpp).
constexpr const char* kCollationTable = "kv_siralama";
// The page cache of a connection, in KiB (it grows only as pages are read): enough to keep the
// indexes of a large Kayit in memory between the main screen's counts; the default 2 MiB has
// every count read its index from the file again.
constexpr int kCacheKiB = 65536;
// The helper threads the engine's sorter may use for a sort larger than the page cache (an index
// built over every record by a schema step, the rebuild of the Turkish indexes): it sorts the
// parts it spills on them at once. Sorts that fit in the cache are not touched. One less than the
// machine's cores, at most four.
unsigned SortThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}
// The lists a program has open at once (a screen with two grids, a dialog over a list): more
// readers than these are not opened.
constexpr std::size_t kMaxReaders = 3;
// The page cache of a reader, in KiB (it too grows only as pages are read): a long list reads its
// rows all over the table, and the open devices of a file of three million records stand on
// about 40,000 pages; a cache that holds fewer reads most of them from the file again on every
// refresh (twice the time).
constexpr int kReaderCacheKiB = 262144;

// A second connection to the same file, on which a long list is read (RowStream): the list's open
// read of the file never holds up what runs next on the program's connection, and the rest of
// the list is read while the program waits for input. One list at a time reads on it.
struct Reader {
    sqlite3* db = nullptr;
    bool busy = false;  // a list is being read on it

    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() {
        if (db) sqlite3_close_v2(db);
    }
};

bool WriteAheadLog(sqlite3* db) {
    Stmt mode(db, "PRAGMA journal_mode");
    const auto* text = mode.Step() ? sqlite3_column_text(mode.get(), 0) : nullptr;
    return text && std::string_view(reinterpret_cast<const char*>(text)) == "wal";
}

bool ContainsNoCase(std::string_view hay, std::string_view needle) {
    for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i)
        if (EqualsNoCase(hay.substr(i, needle.size()), needle)) return true;
    return false;
}

bool HasTextAffinity(std::string_view type) {
    return !ContainsNoCase(type, "INT") &&
           (ContainsNoCase(type, "TEXT") || ContainsNoCase(type, "CHAR") ||
            ContainsNoCase(type, "CLOB"));
}

}  // namespace

ColumnFacts LookUpColumn(sqlite3* db, std::string_view table, std::string_view column) {
    ColumnFacts facts;
    const std::string t(table), c(column);
    const char* type = nullptr;
    const char* collation = nullptr;
    int notNull = 0;
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(db, nullptr, t.c_str(), c.c_str(), &type, &collation,
                                      &notNull, &primaryKey, nullptr) != SQLITE_OK)
        return facts;
    facts.turkishText =
        collation && EqualsNoCase(collation, "TRNOCASE") && HasTextAffinity(type ? type : "");
    facts.collation = collation ? collation : "BINARY";
    // (The texts the engine handed over last only until the next call to it.)
    const bool integerKey = primaryKey && type && EqualsNoCase(type, "INTEGER");
    Stmt st(db,
            "SELECT 1 FROM pragma_index_list(?1) AS l, pragma_index_info(l.name) AS i "
            "WHERE l.partial = 0 AND i.seqno = 0 AND i.name = ?2 COLLATE NOCASE");
    sqlite3_bind_text(st.get(), 1, t.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st.get(), 2, c.c_str(), -1, SQLITE_STATIC);
    facts.indexed = st.Step();
    // The row key: the one primary key column, declared INTEGER, of a table with rowids.
    if (integerKey) {
        Stmt keys(db, "SELECT COUNT(*) FROM pragma_table_info(?1) WHERE pk > 0");
        sqlite3_bind_text(keys.get(), 1, t.c_str(), -1, SQLITE_STATIC);
        const bool oneKey = keys.Step() && sqlite3_column_int(keys.get(), 0) == 1;
        sqlite3_stmt* rowid = nullptr;
        const std::string probe = "SELECT rowid FROM " + QuoteName(t);
        facts.rowKey =
            oneKey && sqlite3_prepare_v2(db, probe.c_str(), -1, &rowid, nullptr) == SQLITE_OK;
        sqlite3_finalize(rowid);
    }
    facts.notNull = notNull != 0 || facts.rowKey;
    // The schema's name of a table or an index of the file's search structures; "": none.
    const auto named = [db](const char* type, const std::string& name) -> std::string {
        Stmt st(db, "SELECT name FROM sqlite_schema WHERE type = ?1 AND name = ?2 COLLATE NOCASE");
        sqlite3_bind_text(st.get(), 1, type, -1, SQLITE_STATIC);
        sqlite3_bind_text(st.get(), 2, name.c_str(), -1, SQLITE_STATIC);
        return st.Step() ? reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)) : "";
    };
    facts.containsIndex = named("table", ContainsIndexName(t, c));
    facts.nameList = named("table", NameListName(t, c));
    facts.foldedIndex = named("index", FoldedIndexName(t, c));
    return facts;
}

namespace {

// Tells a test's watch of a statement about to go on the query's connection, and makes happen
// what it gives (StatementWatch.h).
using Telling = std::function<void(std::string_view sql)>;

// A prepared statement and its rows.
class SqliteQuery final : public EngineQuery {
  public:
    SqliteQuery(sqlite3* db, std::string_view sql, Telling telling)
        : db_(db), st_(db, sql), telling_(std::move(telling)) {
        columns_ = sqlite3_column_count(st_.get());
    }
    // A list's query on a reader, which it keeps busy while it lives.
    SqliteQuery(Reader& reader, std::string_view sql, Telling telling)
        : SqliteQuery(reader.db, sql, std::move(telling)) {
        reader_ = &reader;
        reader.busy = true;
    }
    ~SqliteQuery() override {
        if (reader_) reader_->busy = false;
    }
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    int ColumnCount() const override { return columns_; }
    std::string ColumnName(int col) const override { return sqlite3_column_name(st_.get(), col); }
    std::string ColumnOrigin(int col, std::string_view table) const override {
        const char* t = sqlite3_column_table_name(st_.get(), col);
        const char* origin = sqlite3_column_origin_name(st_.get(), col);
        return t && origin && EqualsNoCase(t, table) ? origin : "";
    }
    void Bind(int index, const Value& v) override {
        sqlite3_stmt* st = st_.get();
        int rc = SQLITE_OK;
        switch (v.kind()) {
            case Value::Kind::Null:
                rc = sqlite3_bind_null(st, index);
                break;
            case Value::Kind::Integer:
                rc = sqlite3_bind_int64(st, index, v.Integer());
                break;
            case Value::Kind::Real:
                rc = sqlite3_bind_double(st, index, v.Number());
                break;
            case Value::Kind::Text: {
                const std::string s = v.StoredText();
                rc = sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
        }
        if (rc != SQLITE_OK) ThrowSqlite(db_, rc);
    }
    bool Next() override { return st_.Step(); }
    void StoreRow(RowStore& rows) override {
        for (int c = 0; c < columns_; ++c) StoreColumn(c, rows.NextCell(), rows);
    }
    // The column is asked for once and read through its value, which costs less than a call
    // per part of it.
    void StoreColumn(int col, Cell& c, RowStore& rows) override {
        sqlite3_value* v = sqlite3_column_value(st_.get(), col);
        switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                c.kind = Value::Kind::Integer;
                c.i = sqlite3_value_int64(v);
                break;
            case SQLITE_FLOAT:
                c.kind = Value::Kind::Real;
                c.d = sqlite3_value_double(v);
                break;
            case SQLITE_NULL:
                c.kind = Value::Kind::Null;
                break;
            default:
                rows.PutText(c, static_cast<const char*>(sqlite3_value_blob(v)),
                             static_cast<std::size_t>(sqlite3_value_bytes(v)));
        }
    }
    std::int64_t Integer(int col) const override { return sqlite3_column_int64(st_.get(), col); }
    std::int64_t Changes() const override { return sqlite3_changes64(db_); }
    // A statement beside the list's (its count, its rest) goes on the same connection: the
    // watch hears of it as of any other.
    std::unique_ptr<EngineQuery> Beside(std::string_view sql) override {
        telling_(sql);
        return std::make_unique<SqliteQuery>(db_, sql, telling_);
    }

  private:
    sqlite3* db_;
    Stmt st_;
    Telling telling_;
    int columns_ = 0;
    Reader* reader_ = nullptr;
};

int ReadVersion(sqlite3* db) {
    Stmt st(db, "PRAGMA user_version");
    return st.Step() ? sqlite3_column_int(st.get(), 0) : 0;
}

class SqliteEngine final : public Engine {
  public:
    explicit SqliteEngine(sqlite3* db) : db_(db) {}
    ~SqliteEngine() override {
        if (!db_) return;
        // Lets the engine refresh the statistics its planner needs, as it advises at close; the
        // limit keeps that to a sample of each index on a large file. A failure changes nothing.
        sqlite3_exec(db_, "PRAGMA analysis_limit=400; PRAGMA optimize;", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    Dialect Kind() const override { return Dialect::Sqlite; }
    std::unique_ptr<EngineQuery> Prepare(std::string_view sql) override {
        Meet(Sending(sql));
        return std::make_unique<SqliteQuery>(db_, sql, TellingOn(this));
    }
    std::unique_ptr<EngineQuery> PrepareListApart(std::string_view sql, bool) override {
        if (!sqlite3_get_autocommit(db_)) return nullptr;
        Reader* reader = FreeReader();
        if (!reader) return nullptr;
        Meet(Sending(reader, sql, nullptr));
        return std::make_unique<SqliteQuery>(*reader, sql, TellingOn(reader));
    }
    void Execute(std::string_view script) override {
        Meet(Sending(script));
        Exec(db_, std::string(script).c_str());
    }
    std::string RowKey(std::string_view) override { return "rowid"; }
    std::string Name(std::string_view name) const override { return QuoteName(name); }

    JetTranslation Translate(Connection& conn, std::string_view jet) override {
        LogJet(jet);
        return TranslateJet(jet, Facts(conn));
    }
    JetTranslation Search(Connection& conn, const NameSearch& search) override {
        const ColumnLookup facts = Facts(conn);
        return SearchOnFile(db_, search,
                            [&](std::string_view column) { return facts(search.table, column); });
    }
    std::vector<std::pair<std::string, std::string>> TableColumns(std::string_view table) override {
        std::vector<std::pair<std::string, std::string>> columns;
        Stmt st(db_, "SELECT name, type FROM pragma_table_info(?1)");
        const std::string t(table);
        sqlite3_bind_text(st.get(), 1, t.c_str(), -1, SQLITE_TRANSIENT);
        while (st.Step())
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)),
                                 reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
        return columns;
    }
    bool NumericType(std::string_view type) const override {
        return ContainsNoCase(type, "INT") || ContainsNoCase(type, "REAL") ||
               ContainsNoCase(type, "NUM") || ContainsNoCase(type, "DOUB") ||
               ContainsNoCase(type, "FLOA") || ContainsNoCase(type, "DEC") ||
               ContainsNoCase(type, "MONEY") || ContainsNoCase(type, "CURR");
    }

    void Begin() override {
        Meet(Sending("BEGIN IMMEDIATE"));
        Exec(db_, "BEGIN IMMEDIATE");
    }
    bool InsideTransaction() const override { return !sqlite3_get_autocommit(db_); }
    // A COMMIT that fails writes nothing: a transaction it left open is rolled back, so that
    // the connection never stays inside it holding the write lock.
    void Commit() override {
        try {
            Execute("COMMIT");
        } catch (const DbError&) {
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    int SchemaVersion() override { return ReadVersion(db_); }
    void RunOwnSchemaStep(std::string_view step, int version,
                          const std::function<void()>& working) override {
        InTransaction(*this, [&] {
            if (ReadVersion(db_) >= version) return;
            WhileWorking(working, [&] { Exec(db_, std::string(step).c_str()); });
            Exec(db_, ("PRAGMA user_version = " + std::to_string(version)).c_str());
        });
    }
    // ANALYZE of every table and index as the rows stand; then the log the steps grew is copied
    // into the file and emptied.
    void RefreshStatistics(const std::function<void()>& working) override {
        WhileWorking(working, [&] { Exec(db_, "ANALYZE"); });
        Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
    }
    bool CollationCurrent() override {
        const std::optional<std::string> recorded = RecordedCollation();
        return !recorded || *recorded == RunningCollation();
    }
    bool RebuildCollation(const std::function<void()>& working) override {
        bool rebuilt = false;
        InTransaction(*this, [&] {
            if (CollationCurrent()) return;
            WhileWorking(working, [&] { Exec(db_, "REINDEX TRNOCASE"); });
            Stmt record(db_, std::string("INSERT OR REPLACE INTO ") + kCollationTable +
                                 " (harmanlama, surum) VALUES ('TRNOCASE', TRNOCASE_VERSION())");
            record.Step();
            rebuilt = true;
        });
        return rebuilt;
    }
    // The file copied as it lies on the disk when the write-ahead log holds nothing (copied into
    // the file first) and no one can write meanwhile, this connection holding the write lock;
    // else (the log could not be emptied) a copy of the pages through the engine. A step runs
    // under the write lock too, so the version read under it stays while the file is copied.
    bool Backup(const std::filesystem::path& target, int version,
                const std::function<void(double share)>& progress) override {
        const std::filesystem::path file = sqlite3_db_filename(db_, "main");
        sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        Exec(db_, "BEGIN IMMEDIATE");
        if (ReadVersion(db_) != version) {
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            return false;
        }
        std::error_code ec;
        const auto log = std::filesystem::file_size(file.string() + "-wal", ec);
        bool copied = false;
        int error = 0;
        if (ec || log == 0) {
            copied = CopyBytes(file, target);
            error = copied ? 0 : errno;
        }
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (copied) {
            if (progress) progress(1.0);
            return true;
        }
        if (error != 0) {
            std::filesystem::remove(target, ec);
            throw EngineFailure(SQLITE_IOERR, std::system_category().message(error),
                                target.filename().string());
        }
        CopyPages(target, progress);
        return true;
    }

    sqlite3* Handle() const { return db_; }

  private:
    // The telling of the statements that go on `connection` (the file's own, or a reader).
    Telling TellingOn(const void* connection) {
        return
            [this, connection](std::string_view sql) { Meet(Sending(connection, sql, nullptr)); };
    }

    // A statement whose connection a test's watch lost (StatementWatch.h): the file can no
    // longer be read or written. SQLite ends the transaction itself on such an I/O error, and
    // the statement fails with it.
    void Meet(StatementFate fate) {
        if (fate == StatementFate::Sent) return;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        ThrowEngineError(db_, SQLITE_IOERR, sqlite3_errstr(SQLITE_IOERR));
    }

    // What the schema says of the columns, as the connection keeps it while the schema of the
    // file stays at the version it was read at (any change of the schema, from any connection,
    // moves the version).
    ColumnLookup Facts(Connection& conn) {
        Stmt version(db_, "PRAGMA schema_version");
        const std::int64_t schema = version.Step() ? sqlite3_column_int64(version.get(), 0) : -1;
        if (schema != conn.factsSchemaVersion) {
            conn.facts.clear();
            conn.factsSchemaVersion = schema;
        }
        return [this, &conn](std::string_view table, std::string_view column) {
            std::string key = AsciiLower(table) + "." + AsciiLower(column);
            auto known = conn.facts.find(key);
            if (known == conn.facts.end())
                known = conn.facts.emplace(std::move(key), LookUpColumn(db_, table, column)).first;
            return known->second;
        };
    }

    // Runs `work` with `working` (when given) called every few thousand steps of the engine. A
    // failure of `working` interrupts the engine and is thrown on in place of the interruption.
    void WhileWorking(const std::function<void()>& working, const std::function<void()>& work) {
        if (!working) return work();
        struct Watch {
            const std::function<void()>& working;
            std::exception_ptr failure;
            static int Step(void* self) {
                auto& w = *static_cast<Watch*>(self);
                try {
                    w.working();
                    return 0;
                } catch (...) {
                    w.failure = std::current_exception();
                    return 1;
                }
            }
        } watch{working, nullptr};
        constexpr int kStepsBetween = 20000;
        sqlite3_progress_handler(db_, kStepsBetween, &Watch::Step, &watch);
        try {
            work();
        } catch (...) {
            sqlite3_progress_handler(db_, 0, nullptr, nullptr);
            if (watch.failure) std::rethrow_exception(watch.failure);
            throw;
        }
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    }

    // The version of the Turkish rules the file's indexes were built with (kCollationTable);
    // nothing when the file has no such table yet, "" when the table holds no version.
    std::optional<std::string> RecordedCollation() {
        Stmt table(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1");
        sqlite3_bind_text(table.get(), 1, kCollationTable, -1, SQLITE_STATIC);
        if (!table.Step()) return std::nullopt;
        Stmt st(db_, std::string("SELECT surum FROM ") + kCollationTable +
                         " WHERE harmanlama = 'TRNOCASE'");
        const auto* text = st.Step() ? sqlite3_column_text(st.get(), 0) : nullptr;
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }
    // The version of the rules the connection's TRNOCASE orders by.
    std::string RunningCollation() {
        Stmt st(db_, "SELECT TRNOCASE_VERSION()");
        st.Step();
        return reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    }

    // A consistent copy of the whole file, page by page (with what its write-ahead log holds).
    void CopyPages(const std::filesystem::path& target,
                   const std::function<void(double share)>& progress) {
        sqlite3* copy = nullptr;
        int rc = sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        const auto fail = [&](int code) {
            const std::string message = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(code);
            sqlite3_close_v2(copy);
            std::error_code ec;
            std::filesystem::remove(target, ec);
            throw EngineFailure(code, message, target.filename().string());
        };
        if (rc != SQLITE_OK) fail(rc);
        // A new file that is complete only when the copy is: no journal, synced once at the end.
        sqlite3_exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL;", nullptr, nullptr,
                     nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
        if (!backup) fail(sqlite3_errcode(copy));
        constexpr int kPagesPerStep = 4096;
        do {
            rc = sqlite3_backup_step(backup, kPagesPerStep);
            const int pages = sqlite3_backup_pagecount(backup);
            if (pages > 0 && progress)
                progress(1.0 - static_cast<double>(sqlite3_backup_remaining(backup)) / pages);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) fail(rc);
        if (sqlite3_close(copy) != SQLITE_OK) fail(SQLITE_IOERR);
    }

    // A reader on which no list is being read, opened when none is free; nullptr when as many
    // are open as a program needs and all are busy, or when none can be opened.
    Reader* FreeReader() {
        // Without the write-ahead log (a file that cannot have one), a reader's open read would
        // hold off every write of the program's connection.
        if (!WriteAheadLog(db_)) return nullptr;
        for (const auto& r : readers_)
            if (!r->busy) return r.get();
        if (readers_.size() >= kMaxReaders) return nullptr;
        auto reader = std::make_unique<Reader>();
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(sqlite3_db_filename(db_, "main"), &reader->db, flags, nullptr) !=
                SQLITE_OK ||
            RegisterJetFunctions(reader->db) != SQLITE_OK)
            return nullptr;
        sqlite3_extended_result_codes(reader->db, 1);
        sqlite3_busy_timeout(reader->db, kBusyTimeoutMs);
        // It only ever reads.
        if (sqlite3_exec(
                reader->db,
                ("PRAGMA query_only=1; PRAGMA cache_size=-" + std::to_string(kReaderCacheKiB))
                    .c_str(),
                nullptr, nullptr, nullptr) != SQLITE_OK)
            return nullptr;
        readers_.push_back(std::move(reader));
        return readers_.back().get();
    }

    sqlite3* db_;
    std::vector<std::unique_ptr<Reader>> readers_;  // the readers of long lists (Reader)
};

}  // namespace

sqlite3* SqliteHandleOf(Engine& engine) {
    auto* sqlite = dynamic_cast<SqliteEngine*>(&engine);
    return sqlite ? sqlite->Handle() : nullptr;
}

std::unique_ptr<Engine> OpenSqlite(const std::filesystem::path& path, bool create) {
    std::error_code ec;
    if (!create && !std::filesystem::is_regular_file(path, ec))
        throw DbError(DbErrorCode::NotOpen, "Veri tabanı dosyası bulunamadı: " + path.string());
    // A new file is readable by its owner and group only; the engine gives its logs the file's
    // mode.
    if (create && !std::filesystem::exists(path, ec)) {
        try {
            files::CreateGroupFile(path);
        } catch (const files::FileError& e) {
            throw DbError(e.Number(), e.Description());
        }
    }
    // One thread uses a connection: no engine mutex on every call.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    auto engine = std::make_unique<SqliteEngine>(db);
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        throw EngineFailure(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc),
                            path.filename().string());
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (const int r = RegisterJetFunctions(db); r != SQLITE_OK) ThrowSqlite(db, r);
    Exec(db, ("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-" +
              std::to_string(kCacheKiB) + "; PRAGMA threads=" + std::to_string(SortThreads()) + ";")
                 .c_str());
    return engine;
}

}  // namespace kavorin::db
