#pragma once

// Runs statements that a test wrote for the engine its data lies on: SQL both engines read alike,
// or the run's own (PortableSql, a text chosen by OnServer): as the server's SQL on a server,
// SQLite's on a file. A test about one engine alone calls RunSqliteScript or RunServerScript.

#include <string_view>

#include "platform/db/Database.h"

namespace kavorin::testing {

inline void RunEngineSql(const db::Database& db, std::string_view sql) {
    db.RunScript({db.OnServer() ? db::Dialect::Postgres : db::Dialect::Sqlite, sql});
}

}  // namespace kavorin::testing
