#pragma once
// The engine a test run uses for its data: SQLite files (the default), or schemas of the
// throw-away PostgreSQL cluster of the run when KAVORIN_TEST_ENGINE=postgres (CTest sets it, with
// KAVORIN_TEST_PG, the connection to that cluster; see scripts/pg-test-cluster.sh). Each test
// binary works in a database of its own, made from the cluster's template; each data "file" a test
// makes is a schema of its own there, named by a connection file at the file's path.

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Internal.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SqliteEngine.h"
#include "support/RunEngineSql.h"
#include "support/StatementFaults.h"

namespace kavorin::testing {

inline bool OnPostgres() {
    const char* engine = std::getenv("KAVORIN_TEST_ENGINE");
    return engine && std::string(engine) == "postgres";
}

inline std::filesystem::path SourceRoot() {
    const char* src = std::getenv("KAVORIN_SOURCE_DIR");
    return src ? src : KAVORIN_SOURCE_DIR_FALLBACK;
}

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    if (!in) throw std::runtime_error("not found: " + p.string());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace detail {

// The cluster's connection (without a database name).
inline std::string ClusterConnection() {
    const char* pg = std::getenv("KAVORIN_TEST_PG");
    if (!pg) throw std::runtime_error("KAVORIN_TEST_PG is not set");
    return pg;
}

// The database of this test binary, made from the template on first use.
inline const std::string& BinaryDatabase() {
    static const std::string name = [] {
        const std::string db = "kv_t" + std::to_string(::getpid());
        const std::filesystem::path tmp =
            std::filesystem::temp_directory_path() / ("kv_pgadmin_" + std::to_string(::getpid()));
        db::WritePgConnectionFile(tmp, {ClusterConnection() + " dbname=postgres", "public"});
        {
            const db::Database admin(tmp);
            kavorin::testing::RunEngineSql(admin,
                                           "CREATE DATABASE " + db + " TEMPLATE kavorin_sablon");
        }
        std::filesystem::remove(tmp);
        return db;
    }();
    return name;
}

}  // namespace detail

// Makes a new, empty data "file" at `path` on the run's engine and opens it: an SQLite file, or
// a new schema of this binary's database with a connection file at `path`.
inline db::Database CreateTestData(const std::filesystem::path& path) {
    if (!OnPostgres()) return db::Database::Create(path);
    static int made = 0;
    const std::string schema = "d" + std::to_string(++made);
    const std::string conn = detail::ClusterConnection() + " dbname=" + detail::BinaryDatabase();
    db::WritePgConnectionFile(path, {conn, "public"});
    {
        const db::Database admin(path);
        kavorin::testing::RunEngineSql(
            admin, "DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
    }
    db::WritePgConnectionFile(path, {conn, schema});
    return db::Database(path);
}

// Shortens how long a connection waits for another writer (the busy time-out) to `ms`.
inline void SetBusyWait(const db::Database& db, int ms) {
    if (db.OnServer())
        kavorin::testing::RunEngineSql(db, "SET lock_timeout = '" + std::to_string(ms) + "ms'");
    else
        sqlite3_busy_timeout(kavorin::db::SqliteHandleOf(db), ms);
}

// Stores `version` as the schema version of an open data file, as an older or a newer program
// would have left it.
inline void SetSchemaVersion(const db::Database& db, int version) {
    kavorin::testing::RunEngineSql(
        db, db.OnServer() ? "UPDATE kv_surum SET surum = " + std::to_string(version)
                          : "PRAGMA user_version = " + std::to_string(version));
}

// The set-up SQL of a data file (data/schema/NAME.sql) for the run's engine.
inline std::string SchemaScript(const std::string& name) {
    return ReadText(SourceRoot() / "data" / "schema" /
                    (OnPostgres() ? "pg/" + name + ".sql" : name + ".sql"));
}

namespace detail {

// The schema behind a connection file.
inline std::string SchemaOf(const std::filesystem::path& path) {
    const auto file = db::ReadPgConnectionFile(path);
    return file ? file->schema : std::string();
}

// The rows of a server statement, each row's columns joined by '|'.
inline std::vector<std::string> ServerRows(const db::Database& db, const std::string& sql) {
    std::vector<std::string> rows;
    const auto q = db.connection()->engine->Prepare(sql);
    db::BlockPool pool;
    db::RowStore store(pool);
    while (q->Next()) {
        std::string row;
        for (int c = 0; c < q->ColumnCount(); ++c) {
            db::Cell cell;
            q->StoreColumn(c, cell, store);
            if (c) row += '|';
            if (cell.kind == db::Value::Kind::Text) row += store.TextOf(cell);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

inline std::string Qualified(const std::string& schema, const std::string& name) {
    return "\"" + schema + "\".\"" + name + "\"";
}

// The shape of a schema: its tables' columns and its triggers, in one text.
inline std::string ShapeOf(const db::Database& db, const std::string& schema) {
    const auto rows = ServerRows(
        db,
        "SELECT string_agg(x, ',' ORDER BY x) FROM (SELECT c.relname || '.' || a.attname AS x"
        " FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid WHERE c.relnamespace = '" +
            schema +
            "'::regnamespace AND a.attnum > 0 AND NOT a.attisdropped UNION ALL SELECT t.tgname"
            " FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relnamespace = '" +
            schema + "'::regnamespace) s");
    return rows.empty() ? std::string() : rows.front();
}

// What a pristine schema of a kind holds: its tables, the key sequence of each (or ""), those
// with rows, and its shape.
struct Pristine {
    std::string schema;
    std::vector<std::pair<std::string, std::string>> tables;  // table, sequence
    std::vector<std::string> seeded;
    std::string shape;
};

// The tables of `schema` that hold rows.
inline std::vector<std::string> FilledTables(const db::Database& db, const std::string& schema,
                                             const Pristine& kind) {
    std::string sql;
    for (const auto& [table, seq] : kind.tables)
        sql += (sql.empty() ? "" : " UNION ALL ") +
               ("SELECT '" + table + "' WHERE EXISTS (SELECT 1 FROM " + Qualified(schema, table) +
                ")");
    return ServerRows(db, sql);
}

// A schema a later folder may use again, with the fixture's own session on it when that was kept.
struct UnusedData {
    std::string schema;
    db::Database session;  // not open when it was not kept
};

// The data files of the program folders of this binary: the first of a kind is set up by its
// SQL and schema steps and kept as the pristine copy; a folder's schema that its test left with
// that shape is used again by a later folder: the tables that hold rows are emptied, those of the
// pristine copy filled from it and every key sequence set back (a few statements where the
// set-up runs hundreds). A folder may also leave its own session on the schema (never the
// program's: the program opens its own connections, as it does on a workstation), so that the
// next one does not connect again.
struct ProgramDataPool {
    std::map<std::string, Pristine> pristine;               // kind ->
    std::map<std::string, std::vector<UnusedData>> unused;  // kind -> schemas to use again
    std::map<std::string, std::string> kindOf;              // schema -> kind
    std::map<std::string, std::string> sessionState;        // schema -> its session as opened
};

// What a session holds beyond its connection: the settings it changed, temporary tables,
// advisory locks and channels listened to.
inline std::string SessionState(const db::Database& db) {
    const auto rows = ServerRows(
        db,
        "SELECT coalesce(string_agg(name || '=' || setting, ',' ORDER BY name), '') || '|' ||"
        " pg_my_temp_schema()::int || '|' || (SELECT count(*) FROM pg_locks WHERE pid ="
        " pg_backend_pid() AND locktype = 'advisory') || '|' || (SELECT count(*) FROM"
        " pg_listening_channels()) FROM pg_settings WHERE source = 'session'");
    return rows.empty() ? std::string() : rows.front();
}
inline ProgramDataPool& Pool() {
    static ProgramDataPool pool;
    return pool;
}

inline db::Database FreshProgramData(const std::filesystem::path& path, const std::string& kind,
                                     std::span<const db::SchemaStep> steps) {
    db::Database db = CreateTestData(path);
    kavorin::testing::RunEngineSql(db, SchemaScript(kind));
    db::ApplySchemaSteps(db, steps);
    return db;
}

inline Pristine LearnPristine(const db::Database& db, const std::string& schema) {
    Pristine p;
    p.schema = schema;
    for (const std::string& row : ServerRows(
             db,
             "SELECT c.relname, coalesce((SELECT split_part(pg_get_serial_sequence("
             "quote_ident(c.relnamespace::regnamespace::text) || '.' || quote_ident(c.relname),"
             " a.attname), '.', 2) FROM pg_attribute a WHERE a.attrelid = c.oid AND"
             " a.attidentity <> '' LIMIT 1), '') FROM pg_class c WHERE c.relnamespace = '" +
                 schema + "'::regnamespace AND c.relkind = 'r' ORDER BY 1")) {
        const auto bar = row.find('|');
        p.tables.emplace_back(row.substr(0, bar), row.substr(bar + 1));
    }
    p.seeded = FilledTables(db, schema, p);
    p.shape = ShapeOf(db, schema);
    return p;
}

// Empties `schema` and fills it as the pristine copy is.
inline void ResetToPristine(const db::Database& db, const std::string& schema, const Pristine& p) {
    std::vector<std::string> clear = FilledTables(db, schema, p);
    for (const std::string& t : p.seeded)
        if (std::find(clear.begin(), clear.end(), t) == clear.end()) clear.push_back(t);
    std::string sql;
    for (const std::string& t : clear) sql += "DELETE FROM " + Qualified(schema, t) + ";";
    for (const std::string& t : p.seeded)
        sql += "INSERT INTO " + Qualified(schema, t) + " OVERRIDING SYSTEM VALUE SELECT * FROM " +
               Qualified(p.schema, t) + ";";
    std::string restart;
    for (const auto& [table, seq] : p.tables) {
        if (seq.empty()) continue;
        if (std::find(p.seeded.begin(), p.seeded.end(), table) != p.seeded.end())
            sql += "SELECT setval('" + Qualified(schema, seq) + "', last_value, is_called) FROM " +
                   Qualified(p.schema, seq) + ";";
        else
            restart += (restart.empty() ? "SELECT " : ", ") +
                       ("setval('" + Qualified(schema, seq) + "', 1, false)");
    }
    kavorin::testing::RunEngineSql(db, sql + restart + ";");
}

// The SQLite data files as the set-up and the schema steps make them, each made once in this
// binary (every step a transaction written to the disk) and copied for every program folder.
class PristineFiles {
  public:
    PristineFiles() = default;
    PristineFiles(const PristineFiles&) = delete;
    PristineFiles& operator=(const PristineFiles&) = delete;
    ~PristineFiles() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    const std::filesystem::path& Of(const std::string& kind,
                                    std::span<const db::SchemaStep> steps) {
        const auto made = files_.find(kind);
        if (made != files_.end()) return made->second;
        if (dir_.empty()) {
            // A folder of this name is left by an earlier process of the same number that did
            // not end cleanly: none of its files is ours.
            dir_ = std::filesystem::temp_directory_path() /
                   ("kv_pristine_" + std::to_string(::getpid()));
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
        }
        const std::filesystem::path path = dir_ / kind;
        {
            const db::Database db = db::Database::Create(path);
            kavorin::testing::RunEngineSql(db, SchemaScript(kind));
            db::ApplySchemaSteps(db, steps);
            // The file alone holds it all: nothing is left in the write-ahead log.
            kavorin::testing::RunEngineSql(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        }
        return files_.emplace(kind, path).first->second;
    }

  private:
    std::filesystem::path dir_;
    std::map<std::string, std::filesystem::path> files_;
};

inline PristineFiles& Pristine() {
    static PristineFiles files;
    return files;
}

}  // namespace detail

// The data file `kind` ("prodata", "smsdata") of a program folder at `path`, set up and at the
// last schema step, on the run's engine.
inline db::Database CreateProgramData(const std::filesystem::path& path, const std::string& kind,
                                      std::span<const db::SchemaStep> steps) {
    if (!OnPostgres()) {
        std::filesystem::copy_file(detail::Pristine().Of(kind, steps), path,
                                   std::filesystem::copy_options::overwrite_existing);
        return db::Database(path);
    }
    auto& pool = detail::Pool();
    if (!pool.pristine.count(kind)) {
        const std::filesystem::path tmp = path.string() + ".pristine";
        const db::Database db = detail::FreshProgramData(tmp, kind, steps);
        pool.pristine[kind] = detail::LearnPristine(db, detail::SchemaOf(tmp));
        std::filesystem::remove(tmp);
    }
    auto& unused = pool.unused[kind];
    if (unused.empty()) {
        db::Database db = detail::FreshProgramData(path, kind, steps);
        const std::string schema = detail::SchemaOf(path);
        pool.kindOf[schema] = kind;
        pool.sessionState[schema] = detail::SessionState(db);
        return db;
    }
    detail::UnusedData data = std::move(unused.back());
    unused.pop_back();
    db::WritePgConnectionFile(
        path, {detail::ClusterConnection() + " dbname=" + detail::BinaryDatabase(), data.schema});
    const bool kept = data.session.IsOpen();
    db::Database db = kept ? std::move(data.session) : db::Database(path);
    detail::ResetToPristine(db, data.schema, pool.pristine[kind]);
    if (!kept) pool.sessionState[data.schema] = detail::SessionState(db);
    return db;
}

// Lets a later folder use the data file at `path` (that `db` has open) again, unless its test
// changed the shape of its tables (a table or trigger of its own, say). With `keepSession`, the
// later folder takes `db`'s session too, if it stands as it was opened: outside a transaction,
// with no setting, temporary table, lock or channel of its own.
inline void ReleaseProgramData(const db::Database& db, const std::filesystem::path& path,
                               bool keepSession = false) {
    if (!OnPostgres() || !db.IsOpen()) return;
    auto& pool = detail::Pool();
    const std::string schema = detail::SchemaOf(path);
    const auto kind = pool.kindOf.find(schema);
    if (kind == pool.kindOf.end()) return;
    try {
        if (detail::ShapeOf(db, schema) != pool.pristine[kind->second].shape) return;
        const bool keep = keepSession && !InsideTransaction(db) &&
                          detail::SessionState(db) == pool.sessionState[schema];
        pool.unused[kind->second].push_back({schema, keep ? db : db::Database()});
    } catch (const db::DbError&) {
    }
}

// A table written for SQLite in a test, as the run's engine takes it: on PostgreSQL, the counter
// key becomes an identity, texts with TRNOCASE the collation trnocase, other texts compare byte
// for byte, whole numbers are bigint and REAL double precision; the names of the tables made are
// kept as written (kv_adlar), as the schema's own are.
inline std::string PortableSql(std::string sql) {
    if (!OnPostgres()) return sql;
    std::string names;
    const std::regex table(R"(CREATE\s+TABLE\s+(\w+)\s*\(([^;]*)\))", std::regex::icase);
    for (std::sregex_iterator m(sql.begin(), sql.end(), table), end; m != end; ++m) {
        names += (names.empty() ? "" : ",") + ("('" + (*m)[1].str() + "')");
        const std::string columns = (*m)[2].str();
        const std::regex column(R"((?:^|,)\s*(\w+))");
        for (std::sregex_iterator c(columns.begin(), columns.end(), column); c != end; ++c)
            names += ",('" + (*c)[1].str() + "')";
    }
    const std::pair<const char*, const char*> rules[] = {
        {R"(\bINTEGER\s+PRIMARY\s+KEY(\s+AUTOINCREMENT)?)",
         "bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"},
        {R"(\bTEXT\s+COLLATE\s+(TRNOCASE|NOCASE)\b)", "text COLLATE trnocase"},
        {R"(\bTEXT\b(?!\s+COLLATE))", "text COLLATE \"C\""},
        {R"(\bINTEGER\b)", "bigint"},
        {R"(\bREAL\b)", "double precision"},
    };
    for (const auto& [from, to] : rules)
        sql = std::regex_replace(sql, std::regex(from, std::regex::icase), to);
    if (!names.empty())
        sql +=
            ";CREATE TABLE IF NOT EXISTS kv_adlar (ad text NOT NULL);"
            "INSERT INTO kv_adlar (ad) VALUES " +
            names + ";";
    return sql;
}

}  // namespace kavorin::testing
