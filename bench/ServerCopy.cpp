/*
 * Fills a server schema with the rows of a SQLite file, once, and keeps it up to date with the
 * program's schema steps. When the schema is missing, a temporary `<schema>_yukleniyor` schema is
 * made with the program's script and steps. Its indexes that do not back a constraint are dropped,
 * and each table is loaded by COPY through CopyTable and AppendValue. The indexes are then made
 * again, the schema is vacuumed and analyzed, and finally it is renamed. Every call ends by
 * pointing the connection file at the schema, applying newer steps and, if any applied, analyzing
 * each table.
 */
#include "ServerCopy.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/db/LibPq.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"

namespace kavorin::bench {
namespace {

using Clock = std::chrono::steady_clock;
using db::Pq;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// A plain connection to the server for the copy, with the schema first on its path.
class Server {
  public:
    // A failed connection throws with the library's message; the empty notice processor keeps
    // notices such as those from DROP SCHEMA IF EXISTS off the output.
    explicit Server(const std::string& conninfo) : conn_(Pq().PQconnectdb(conninfo.c_str())) {
        if (Pq().PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error(std::string("server: ") + Pq().PQerrorMessage(conn_));
        Pq().PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }
    ~Server() { Pq().PQfinish(conn_); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // PGRES_COPY_IN is accepted because COPY ... FROM STDIN answers with it; the SQL in an error
    // is cut to 200 characters. For a string of several statements, the status checked is that of
    // the last one.
    Result Run(const std::string& sql) {
        Result r(Pq().PQexec(conn_, sql.c_str()), Pq().PQclear);
        const ExecStatusType st = Pq().PQresultStatus(r.get());
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_COPY_IN)
            throw std::runtime_error("server: " + sql.substr(0, 200) + ": " +
                                     Pq().PQerrorMessage(conn_));
        return r;
    }
    // Every value comes back as text; a NULL comes back as an empty string.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        const Result r = Run(sql);
        std::vector<std::vector<std::string>> rows(
            static_cast<std::size_t>(Pq().PQntuples(r.get())));
        for (int i = 0; i < Pq().PQntuples(r.get()); ++i)
            for (int c = 0; c < Pq().PQnfields(r.get()); ++c)
                rows[static_cast<std::size_t>(i)].emplace_back(Pq().PQgetvalue(r.get(), i, c));
        return rows;
    }
    void Put(const std::string& data) {
        if (Pq().PQputCopyData(conn_, data.data(), static_cast<int>(data.size())) != 1)
            throw std::runtime_error(std::string("server: ") + Pq().PQerrorMessage(conn_));
    }
    // After the end of the copy, its result must be COMMAND_OK; any results left over are drained
    // so the connection can take the next PQexec.
    void EndCopy() {
        if (Pq().PQputCopyEnd(conn_, nullptr) != 1)
            throw std::runtime_error(std::string("server: ") + Pq().PQerrorMessage(conn_));
        const Result r(Pq().PQgetResult(conn_), Pq().PQclear);
        if (Pq().PQresultStatus(r.get()) != PGRES_COMMAND_OK)
            throw std::runtime_error(std::string("server: copy: ") + Pq().PQerrorMessage(conn_));
        while (PGresult* rest = Pq().PQgetResult(conn_)) Pq().PQclear(rest);
    }

  private:
    PGconn* conn_;
};

// Single quotes are doubled: O'Neil becomes 'O''Neil'.
std::string Literal(const std::string& s) {
    std::string out = "'";
    for (const char c : s) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

// One value of the SQLite file in COPY's text form, for a server column of `type`.
void AppendValue(std::string& line, sqlite3_stmt* st, int col, const std::string& type) {
    // format_type writes these three integer types with exactly these names.
    const bool whole = type == "bigint" || type == "integer" || type == "smallint";
    switch (sqlite3_column_type(st, col)) {
        case SQLITE_NULL:
            line += "\\N";
            return;
        case SQLITE_INTEGER:
            line += std::to_string(sqlite3_column_int64(st, col));
            return;
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(st, col);
            char buf[40];
            // A real stored in an integer column is rounded half away from zero: 2.5 becomes 3 and
            // -2.5 becomes -3. Elsewhere %.17g keeps every digit of the double.
            if (whole)
                std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::llround(v)));
            else
                std::snprintf(buf, sizeof buf, "%.17g", v);
            line += buf;
            return;
        }
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            const std::string_view text(t, static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
            // An empty text in a numeric column is sent as NULL, as COPY would reject an empty
            // string for those types.
            if ((whole || type == "double precision") && text.empty()) {
                line += "\\N";
                return;
            }
            // Backslash, newline, carriage return and tab are COPY's escape, row and column
            // separators, so each is escaped; other bytes pass through unchanged.
            for (const char c : text) switch (c) {
                    case '\\':
                        line += "\\\\";
                        break;
                    case '\n':
                        line += "\\n";
                        break;
                    case '\r':
                        line += "\\r";
                        break;
                    case '\t':
                        line += "\\t";
                        break;
                    default:
                        line += c;
                }
        }
    }
}

// The rows of one table of the file into the same table of the schema on the search path.
long CopyTable(sqlite3* file, Server& server, const std::string& table) {
    // Names are lower-cased to match attname, since unquoted names on the server are folded to
    // lower case. A table the file lacks gives an empty set and is skipped.
    std::set<std::string> fileColumns;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(file, ("PRAGMA table_info(\"" + table + "\")").c_str(), -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            fileColumns.insert(name);
        }
        sqlite3_finalize(st);
    }
    // A table of the server alone, or a list of names its triggers fill from the records.
    if (fileColumns.empty() || table.rfind("adlar_", 0) == 0) return -1;
    std::vector<std::pair<std::string, std::string>> columns;  // name, type
    // to_regclass resolves the name through the search path, which puts the new schema first. Only
    // columns both sides have are copied, in the server's column order, so the SELECT and the COPY
    // list line up position by position.
    for (auto& row : server.Rows(
             "SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid ="
             " to_regclass(" +
             Literal(table) + ") AND attnum > 0 AND NOT attisdropped ORDER BY attnum"))
        if (fileColumns.count(row[0])) columns.emplace_back(row[0], row[1]);
    std::string select = "SELECT ", list;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        select += (i ? ",\"" : "\"") + columns[i].first + "\"";
        list += (i ? ",\"" : "\"") + columns[i].first + "\"";
    }
    select += " FROM \"" + table + "\"";

    // Emptied first, so the table ends with exactly the file's rows.
    server.Run("TRUNCATE \"" + table + "\"");
    server.Run("COPY \"" + table + "\" (" + list + ") FROM STDIN");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(file, select.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("file: ") + sqlite3_errmsg(file));
    std::string chunk;
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c) chunk += '\t';
            AppendValue(chunk, st, static_cast<int>(c), columns[c].second);
        }
        chunk += '\n';
        ++rows;
        // The buffer is sent whenever it passes 1 MiB (1,048,576 bytes), so memory stays bounded
        // whatever the table's size.
        if (chunk.size() > (1 << 20)) {
            server.Put(chunk);
            chunk.clear();
        }
    }
    sqlite3_finalize(st);
    if (!chunk.empty()) server.Put(chunk);
    // The copy is ended only after the last part is sent; a table with no rows still runs an empty
    // COPY.
    server.EndCopy();
    // The key sequences past the highest key.
    for (auto& row : server.Rows("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(" +
                                 Literal(table) + ") AND attidentity <> ''"))
        server.Run("SELECT setval(pg_get_serial_sequence(" + Literal(table) + ", " +
                   Literal(row[0]) + "), coalesce(max(\"" + row[0] + "\"), 0) + 1, false) FROM \"" +
                   table + "\"");
    return rows;
}

}  // namespace

void CopyToServer(const std::filesystem::path& file, const std::string& conninfo,
                  const std::string& schema, const std::filesystem::path& connectionFile) {
    Server server(conninfo);
    if (server.Rows("SELECT 1 FROM pg_namespace WHERE nspname = " + Literal(schema)).empty()) {
        const auto start = Clock::now();
        // The copy is built under a temporary name and renamed only at the end, so a copy that
        // fails never bears the final name; the next attempt drops the leftover first.
        const std::string making = schema + "_yukleniyor";
        std::printf("Copying %s into the schema %s of the server...\n", file.string().c_str(),
                    schema.c_str());
        std::fflush(stdout);
        server.Run("DROP SCHEMA IF EXISTS " + making + " CASCADE; CREATE SCHEMA " + making);
        // Pointed at the temporary schema so the program's own script and steps create the tables
        // there; it is rewritten to the final name at the end.
        db::WritePgConnectionFile(connectionFile, {conninfo, making});
        {
            // Scoped so this connection is closed before the copy starts.
            const db::Database made(connectionFile);
            made.RunServerScript(SchemaSql("pg/prodata.sql"));
            db::ApplySchemaSteps(made, db::MainFileSteps());
        }
        // Puts the new schema first on the path, so the unqualified names and to_regclass in
        // CopyTable find its tables; the larger maintenance memory is for rebuilding the indexes.
        server.Run("SET search_path = " + making + ", public; SET maintenance_work_mem = '512MB'");

        sqlite3* sqlite = nullptr;
        // Read as it stands, without a lock or a log of its own: the file is shared and only read.
        if (sqlite3_open_v2(
                ("file:" + std::filesystem::absolute(file).string() + "?immutable=1").c_str(),
                &sqlite, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string());
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closing(sqlite, &sqlite3_close);

        // The indexes are made again after the rows (other than those of the keys), with the
        // statistics their columns were given, as the program's move makes them.
        const auto indexes = server.Rows(
            "SELECT i.indexrelid::regclass::text, pg_get_indexdef(i.indexrelid) ||"
            " coalesce((SELECT string_agg(format(';ALTER INDEX %s ALTER COLUMN %s SET STATISTICS"
            " %s', i.indexrelid::regclass, a.attnum, a.attstattarget), '' ORDER BY a.attnum)"
            " FROM pg_attribute a WHERE a.attrelid = i.indexrelid AND a.attstattarget >= 0), '')"
            " FROM pg_index i"
            " JOIN pg_class t ON t.oid = i.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace"
            " WHERE n.nspname = " +
            Literal(making) +
            " AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = i.indexrelid)");
        // Indexes backing a constraint (keys, unique) are kept, as DROP INDEX cannot remove them.
        // The others are built once after the rows instead of being updated row by row.
        for (const auto& index : indexes) server.Run("DROP INDEX " + index[0]);
        for (const auto& table : server.Rows("SELECT tablename FROM pg_tables WHERE schemaname = " +
                                             Literal(making) + " ORDER BY tablename")) {
            const auto began = Clock::now();
            const long rows = CopyTable(sqlite, server, table[0]);
            // CopyTable returns -1 for a skipped table, and such a table gets no line.
            if (rows >= 0)
                std::printf("  %-14s %9ld rows, %.1f s\n", table[0].c_str(), rows,
                            std::chrono::duration<double>(Clock::now() - began).count());
            std::fflush(stdout);
        }
        const auto indexing = Clock::now();
        // Each entry is a CREATE INDEX followed by its ALTER INDEX ... SET STATISTICS statements
        // joined by ';', and runs as a single string.
        for (const auto& index : indexes) server.Run(index[1]);
        std::printf("  %zu indexes made again, %.1f s\n", indexes.size(),
                    std::chrono::duration<double>(Clock::now() - indexing).count());
        // Statistics, and the pages marked all-visible as the program's move leaves them.
        server.Run("VACUUM (ANALYZE)");
        // Renamed only after every table, index and the vacuum have succeeded.
        server.Run("ALTER SCHEMA " + making + " RENAME TO " + schema);
        std::printf("Copied in %.0f s.\n",
                    std::chrono::duration<double>(Clock::now() - start).count());
    }
    // Runs on every call, whether or not a copy was just made.
    db::WritePgConnectionFile(connectionFile, {conninfo, schema});
    // A schema an earlier program made gets the steps added since, as the program's data does,
    // and the statistics made anew after them.
    const db::Database made(connectionFile);
    const int version = db::SchemaVersion(made);
    db::ApplySchemaSteps(made, db::MainFileSteps());
    // If no step applied, the statistics still hold and there is nothing more to do.
    if (db::SchemaVersion(made) == version) return;
    for (const auto& table :
         server.Rows("SELECT tablename FROM pg_tables WHERE schemaname = " + Literal(schema)))
        server.Run("ANALYZE \"" + schema + "\".\"" + table[0] + "\"");
}

}  // namespace kavorin::bench
