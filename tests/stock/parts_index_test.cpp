// The parts list's views read the parts in code order from one index, without a sort and
// without a look-up of each part's row.
#include <sqlite3.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/db/Recordset.h"
#include "platform/db/SqliteEngine.h"
#include "stock/PartQueries.h"
#include "support/ProgramFolder.h"

namespace kavorin::stock {
namespace {

// The engine's plan of a translated query, one detail line per step.
std::string Plan(const db::Database& db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(db),
                                 ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &stmt, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(kavorin::db::SqliteHandleOf(db));
    std::string plan;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        plan += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)) + std::string("\n");
    sqlite3_finalize(stmt);
    return plan;
}

TEST(PartsListIndex, EveryViewReadsOneIndexInCodeOrder) {
    kavorin::testing::ProgramFolder folder;
    if (folder.Main().OnServer()) GTEST_SKIP() << "the plans of the SQLite file's indexes";
    for (const char* view : {kAllParts, kPartsInStock, kPartsAtMinimum}) {
        const std::string plan =
            Plan(folder.Main(), folder.Main().OpenRecordset(view).TranslatedSql());
        EXPECT_NE(plan.find("USING COVERING INDEX"), std::string::npos) << view << "\n" << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << view << "\n" << plan;
    }
}

}  // namespace
}  // namespace kavorin::stock
