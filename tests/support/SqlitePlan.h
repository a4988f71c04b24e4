#pragma once
// SQLite's plan of a translated query, for the tests of which index a list or report reads.

#include <sqlite3.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/SqliteEngine.h"

namespace kavorin::testing {

// The engine's plan of a translated query, one detail line per step.
inline std::string SqlitePlan(const db::Database& db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db::SqliteHandleOf(db), ("EXPLAIN QUERY PLAN " + sql).c_str(), -1,
                                 &stmt, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db::SqliteHandleOf(db));
    std::string plan;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        plan += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)) + std::string("\n");
    sqlite3_finalize(stmt);
    return plan;
}

}  // namespace kavorin::testing
