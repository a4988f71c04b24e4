#pragma once

// The PostgreSQL engine: a database server that the workstations of a workshop share. Part of
// the database layer.
//
// A data file of the program folder names a server instead of holding the data when it is a
// connection file: a text whose first line is kPgConnectionMark and whose other lines are
// "key=value" settings of the connection (host, port, dbname, user, ...) and "schema=NAME", the
// schema on the server that stands for the file (prodata, smsdata).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Engine.h"

namespace kavorin::db {

inline constexpr std::string_view kPgConnectionMark = "KAVORIN-POSTGRESQL";

// How long a connection waits for the server, in seconds, when its settings give no
// connect_timeout of their own.
inline constexpr int kDefaultConnectTimeout = 10;

struct PgConnectionFile {
    std::string conninfo;  // libpq's "key=value ..." text
    std::string schema;
};

// Adds "key='value'" to a libpq connection text, the value quoted as libpq reads it (a quote and a
// backslash escaped), so that no value can add a setting of its own.
void AppendConnSetting(std::string& conninfo, std::string_view key, std::string_view value);

// The settings of a connection file; nothing when the file is none (an SQLite file, say).
std::optional<PgConnectionFile> ReadPgConnectionFile(const std::filesystem::path& path);
void WritePgConnectionFile(const std::filesystem::path& path, const PgConnectionFile& file);

// Where a connection text goes, in words (PgConnect.h, PlaceText): the server, its port, the
// database and the user it names.
std::string ServerPlace(const std::string& conninfo);

// The arguments of pg_dump (after its name) that copy the schema of a connection file into
// `target`, and the password of the connection, which stays off them (pg_dump is given it in its
// environment): a command line is visible to every user of the computer.
struct PgDumpCall {
    std::vector<std::string> args;
    std::optional<std::string> password;
};
PgDumpCall PgDumpArguments(const PgConnectionFile& file, const std::filesystem::path& target);

// Connects to the server and schema a connection file names. Throws DbError when the server
// cannot be reached or the schema is missing.
std::unique_ptr<Engine> OpenPostgres(const PgConnectionFile& file);

}  // namespace kavorin::db
