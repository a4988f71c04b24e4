/*
 * Opens database handles and sends scripts to the engine that can run them. A path is first read
 * as a server's connection file and otherwise opened as an SQLite file. Each open makes one shared
 * Connection that all copies of the handle use. A NotOpened handle carries its failure, which
 * RequireOpen throws again. Before a script runs, or before the connection is handed out, any list
 * query still being read on it is read to its end.
 */
#include "platform/db/Database.h"

#include <string>
#include <system_error>

#include "platform/db/Internal.h"
#include "platform/db/PgEngine.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteEngine.h"

namespace kavorin::db {
namespace {

// A connection file names a server; any other file is an SQLite file.
std::shared_ptr<Connection> OpenConnection(const std::filesystem::path& path, bool create) {
    auto conn = std::make_shared<Connection>();
    conn->path = path;
    // Whether the file parses as a server's connection file decides the engine; `create` reaches
    // only OpenSqlite.
    if (auto server = ReadPgConnectionFile(path))
        conn->engine = OpenPostgres(*server);
    else
        conn->engine = OpenSqlite(path, create);
    return conn;
}

}  // namespace

Database::Database(const std::filesystem::path& path) : conn_(OpenConnection(path, false)) {}

// Path() here holds the schema's name, not a file.
Database::Database(const PgConnectionFile& server) : conn_(std::make_shared<Connection>()) {
    conn_->path = server.schema;
    conn_->engine = OpenPostgres(server);
}

Database Database::Create(const std::filesystem::path& path) {
    Database db;
    db.conn_ = OpenConnection(path, true);
    return db;
}

Database Database::NotOpened(DbError failure) {
    Database db;
    db.openFailure_ = std::make_shared<const DbError>(std::move(failure));
    return db;
}

void Database::RequireOpen() const {
    if (conn_) return;
    // The stored failure is thrown by copy, so every use of a NotOpened handle reports the same
    // cause.
    if (openFailure_) throw *openFailure_;
    throw DbError(DbErrorCode::NotOpen, "Veri tabanı açık değil");
}

const std::filesystem::path& Database::Path() const {
    // A static empty path lets an unopened handle still return a reference.
    static const std::filesystem::path kNone;
    return conn_ ? conn_->path : kNone;
}

const std::shared_ptr<Connection>& Database::connection() const {
    if (conn_) conn_->FinishStreams();
    return conn_;
}

Recordset Database::OpenRecordset(std::string_view jetSelect) const {
    return Recordset(*this, jetSelect);
}

void Database::RunScript(const EngineScript& script) const {
    RequireOpen();
    conn_->FinishStreams();
    conn_->engine->RunScript(script);
}

void Database::RunSqliteScript(std::string_view sqliteSql) const {
    RunScript(SqliteScript(sqliteSql));
}

void Database::RunServerScript(std::string_view serverSql) const {
    RunScript(ServerScript(serverSql));
}

bool Database::NamesServer(const std::filesystem::path& path) {
    return ReadPgConnectionFile(path).has_value();
}

bool Database::OnServer() const {
    return conn_ && conn_->engine->Kind() == Dialect::Postgres;
}

sqlite3* SqliteHandleOf(const Database& db) {
    return db.IsOpen() ? SqliteHandleOf(*db.connection()->engine) : nullptr;
}

// A script runs only on the engine of its own dialect; the message says which way the mismatch
// went.
void Engine::RequireOwn(const EngineScript& script) const {
    if (script.dialect == Kind()) return;
    throw DbError(DbErrorCode::SyntaxError,
                  script.dialect == Dialect::Sqlite
                      ? "SQLite komutları bir sunucuda çalıştırılamaz"
                      : "Sunucunun komutları bir SQLite dosyasında çalıştırılamaz");
}

}  // namespace kavorin::db
