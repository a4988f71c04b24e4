#pragma once

// The SQLite engine: a data file of one computer. Part of the database layer.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/db/Engine.h"

struct sqlite3;

namespace kavorin::db {

class Database;

// Opens a data file (creates it when `create` is set), with the Turkish text rules of the
// program registered. Throws DbError when it is missing or cannot be opened.
std::unique_ptr<Engine> OpenSqlite(const std::filesystem::path& path, bool create);

// The connection of an SQLite engine (nullptr for another engine): for what reads a data file as
// SQLite itself (moving a file onto a server) and for the tests and the benchmark that compare
// the layer with plain SQLite. Nothing else of the program goes past the engine's interface.
sqlite3* SqliteHandleOf(Engine& engine);
// The same of an open data file (nullptr when it is not open or lies on a server); a list still
// being read on it is read to its end first.
sqlite3* SqliteHandleOf(const Database& db);

// What the schema of a file says of one column, for the translator.
ColumnFacts LookUpColumn(sqlite3* db, std::string_view table, std::string_view column);

}  // namespace kavorin::db
