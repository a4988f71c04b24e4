#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/db/DbError.h"
#include "platform/db/EngineScript.h"

namespace kavorin::db {

class Recordset;
struct Connection;
struct PgConnectionFile;

// An open database file (or the schema of a server that a connection file names, see
// PgEngine.h). A cheap, copyable handle: copies share one connection, which closes
// when the last copy (or the last recordset opened on it) goes away. Several files can be open at
// once, each with its own Database.
//
// Each connection runs in WAL mode with synchronous=FULL, a busy time-out of 5 seconds and a
// page cache of up to 64 MiB, and has the Turkish text rules of the program registered: the
// collation TRNOCASE (text columns are declared with it), Jet LIKE patterns, YEAR/MONTH/DAY and
// date differences.
class Database {
  public:
    Database() = default;  // not open
    // Opens an existing database file (throws DbError when it is missing or cannot be opened).
    explicit Database(const std::filesystem::path& path);
    // Opens the schema of a server that these settings name (see PgEngine.h); Path() is then
    // the schema's name (throws DbError when the server cannot be reached or has no such schema).
    explicit Database(const PgConnectionFile& server);
    // Opens or creates the file: for set-up and tests only; the program never creates a file.
    static Database Create(const std::filesystem::path& path);

    // A handle that could not be opened: not open, and every use of it throws the failure it
    // could not be opened with, so that what a screen tells at its first read is why (a file
    // another program holds, a damaged file, a server out of reach), not that it is not open.
    static Database NotOpened(DbError failure);

    bool IsOpen() const { return conn_ != nullptr; }
    // Throws, when the handle is not open, why: the failure it could not be opened with, or
    // that it is not open.
    void RequireOpen() const;
    const std::filesystem::path& Path() const;
    void Close() { conn_.reset(); }

    // Runs one Jet SELECT text and returns its rows (see Recordset).
    Recordset OpenRecordset(std::string_view jetSelect) const;

    // Runs statements of SQLite's own SQL as they stand (no Jet translation) on a data file;
    // refused (DbError) on a server. For set-up, the benchmark and tests, which create tables;
    // program code reads and writes through recordsets only.
    void RunSqliteScript(std::string_view sqliteSql) const;
    // Runs statements of the server's own SQL as they stand on a server; refused on a data file.
    void RunServerScript(std::string_view serverSql) const;
    // Runs a script on the engine whose SQL it is; refused on the other (EngineScript.h).
    void RunScript(const EngineScript& script) const;

    // Whether the data lies on a PostgreSQL server (for set-up and tests; screens never ask).
    bool OnServer() const;
    // Whether a data file is a connection file that names a server instead of holding the data.
    static bool NamesServer(const std::filesystem::path& path);

    // The connection, for the layer's recordsets and transactions. A list query still being
    // read on it is read to its end first, so that whatever runs next sees the file as it stands.
    const std::shared_ptr<Connection>& connection() const;

  private:
    std::shared_ptr<Connection> conn_;
    std::shared_ptr<const DbError> openFailure_;  // why it could not be opened (NotOpened)
};

}  // namespace kavorin::db
