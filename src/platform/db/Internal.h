#pragma once

// Pieces shared by the sources of the database layer; not for use outside it.

#include <sqlite3.h>
#include <unicode/umachine.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/Engine.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/JetSql.h"
#include "platform/db/NameSearch.h"
#include "platform/db/RowBlocks.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db {

class RowStream;

struct Connection {
    std::unique_ptr<Engine> engine;
    std::filesystem::path path;
    BlockPool blocks;  // reused by the recordsets on this connection
    int transactionDepth = 0;
    // Queries of lists still being read (RowStream); each holds the file's read open.
    std::vector<std::weak_ptr<RowStream>> streams;
    // Reads every such query to its end, so that what runs next sees the file as it stands
    // (and never writes under an open read of the same connection).
    void FinishStreams();
    // What the translator learned of columns ("table.column" in lower case), kept while the
    // schema of the file stays at the version it was read at.
    std::int64_t factsSchemaVersion = -1;
    std::map<std::string, ColumnFacts, std::less<>> facts;

    // A row that a guarded write (Recordset::UpdateWhile) wrote: its table, its key and what the
    // column of the write's condition (a change counter) holds after it.
    struct GuardedWrite {
        std::string table;
        std::int64_t key = 0;
        Value after;
    };
    // The guarded writes of the transaction now open (Transaction keeps them to its save points).
    std::vector<GuardedWrite> guardedWrites;
    // Those of the last few transactions whose COMMIT went unanswered, with the engine's mark of
    // each, newest last.
    struct UnansweredCommit {
        std::string mark;
        std::vector<GuardedWrite> writes;
    };
    std::vector<UnansweredCommit> unanswered;
    // Whether the row `key` of `table`, whose condition column holds `now`, stands as a guarded
    // write of a transaction whose COMMIT went unanswered left it, and the engine says that
    // transaction was stored: the write was this connection's own, and nothing changed the row
    // since.
    bool WrittenUnanswered(std::string_view table, std::int64_t key, const Value& now);

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

// The name of the connection's main file ("" for none).
inline std::string MainFileName(sqlite3* db) {
    const char* path = db ? sqlite3_db_filename(db, "main") : nullptr;
    return path && *path ? std::filesystem::path(path).filename().string() : std::string();
}

// An engine failure as the program reports it (EngineFailure).
[[noreturn]] inline void ThrowEngineError(sqlite3* db, int code, std::string_view engineText) {
    throw EngineFailure(code, engineText, MainFileName(db));
}

[[noreturn]] inline void ThrowSqlite(sqlite3* db, int rc) {
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    ThrowEngineError(db, code, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// A prepared statement, finalized when it goes out of scope.
class Stmt {
  public:
    Stmt(sqlite3* db, std::string_view sql) : db_(db) {
        const int rc =
            sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
        if (rc != SQLITE_OK) ThrowSqlite(db, rc);
    }
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    // Steps once: true for a row, false when done; throws on an error.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        ThrowSqlite(db_, rc);
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

inline void Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        ThrowEngineError(db, sqlite3_extended_errcode(db), msg);
    }
}

// Translates a Jet SELECT text with what the connection's schema says of its columns, as every
// recordset on the connection does; a search is written by the engine's own search.
inline JetTranslation TranslateOn(Connection& conn, std::string_view jet) {
    return conn.engine->Translate(conn, jet);
}
inline JetTranslation TranslateOn(Connection& conn, const ListQuery& query) {
    if (const NameSearch* search = query.Search()) return conn.engine->Search(conn, *search);
    return conn.engine->Translate(conn, query.Jet());
}

// Binds values to a prepared query's parameters ?1, ?2, ...; BindParams those of a statement
// (JetTranslation::params).
inline void BindValues(EngineQuery& query, const std::vector<Value>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) query.Bind(static_cast<int>(i + 1), values[i]);
}
inline void BindParams(EngineQuery& query, const JetTranslation& tr) {
    BindValues(query, tr.params);
}

// Quotes an SQL name ("name" with inner quotes doubled).
inline std::string QuoteName(std::string_view name) {
    std::string out = "\"";
    for (const char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
    return out;
}

}  // namespace kavorin::db
