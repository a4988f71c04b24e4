#pragma once

// A text of statements in one engine's own SQL, marked with whose SQL it is: SQLite's runs only
// on a data file, the server's only on a server. A script meeting the other engine is refused
// before anything of it is sent (DbError), never run for what it is not.

#include <string_view>

namespace kavorin::db {

enum class Dialect { Sqlite, Postgres };

struct EngineScript {
    Dialect dialect;
    std::string_view sql;
};

inline EngineScript SqliteScript(std::string_view sql) {
    return {Dialect::Sqlite, sql};
}
inline EngineScript ServerScript(std::string_view sql) {
    return {Dialect::Postgres, sql};
}

}  // namespace kavorin::db
