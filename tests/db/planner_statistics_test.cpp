// The planner's statistics counted on connections of their own: the rows ANALYZE writes, for
// every kind of index a file holds.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "platform/db/PlannerStatistics.h"

namespace kavorin::db {
namespace {

using test::StatRows;

std::string Plan(sqlite3* db, const std::string& sql) {
    std::string plan;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        plan += reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
    sqlite3_finalize(st);
    return plan;
}

using PlannerStatistics = test::TempDb;

// Runs of equal keys under each collation (Turkish case, ASCII case, trailing spaces), numbers
// of both kinds, Nulls, descending and partial and unique indexes, a table without rowid, one
// without indexes, an empty one and a full-text index's own tables.
constexpr const char* kFixture = R"(
CREATE TABLE k (no INTEGER PRIMARY KEY, ad TEXT COLLATE TRNOCASE, durum TEXT COLLATE NOCASE,
  kod TEXT COLLATE RTRIM, tutar, tarih TEXT NOT NULL, seri TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO k (ad, durum, kod, tutar, tarih, seri) SELECT
  CASE i % 7 WHEN 0 THEN 'IŞIK' WHEN 1 THEN 'ışık' WHEN 2 THEN 'Işık' WHEN 3 THEN NULL
    WHEN 4 THEN 'ÖZ ' || (i % 40) WHEN 5 THEN 'öz ' || (i % 40) ELSE 'İNCE' END,
  CASE WHEN i % 11 = 0 THEN 'Açık' WHEN i % 13 = 0 THEN 'AÇIK' ELSE 'TAMAM' END,
  'K' || (i % 9) || substr('   ', 1, i % 3),
  CASE i % 5 WHEN 0 THEN i % 17 WHEN 1 THEN (i % 17) * 1.0 WHEN 2 THEN (i % 17) + 0.5
    WHEN 3 THEN NULL ELSE 'x' END,
  date('2024-01-01', '+' || (i % 200) || ' days'), 'S' || i FROM n;
CREATE INDEX k_ad ON k (ad);
CREATE INDEX k_durum_tarih ON k (durum, tarih DESC);
CREATE INDEX k_kod_tutar ON k (kod, tutar);
CREATE INDEX k_acik ON k (tarih, ad) WHERE durum <> 'TAMAM';
CREATE UNIQUE INDEX k_seri ON k (seri);
CREATE UNIQUE INDEX k_tarih_no ON k (tarih, no);
CREATE TABLE w (a TEXT COLLATE TRNOCASE, b INTEGER, c TEXT, PRIMARY KEY (a, b)) WITHOUT ROWID;
INSERT OR IGNORE INTO w SELECT ad, no % 5, kod FROM k WHERE ad IS NOT NULL;
CREATE INDEX w_c ON w (c);
CREATE TABLE bos (x TEXT);
CREATE INDEX bos_x ON bos (x);
CREATE TABLE yalin (x TEXT);
INSERT INTO yalin VALUES ('a'), ('b');
CREATE TABLE kismi (x TEXT);
INSERT INTO kismi VALUES ('a'), ('b'), ('b');
CREATE INDEX kismi_b ON kismi (x) WHERE x = 'b';
CREATE VIRTUAL TABLE ara USING fts5(metin, tokenize='trigram');
INSERT INTO ara SELECT ad FROM k WHERE ad IS NOT NULL;
)";

TEST_F(PlannerStatistics, AreTheRowsAnalyzeWrites) {
    sqlite3* h = db.Handle();
    ASSERT_EQ(sqlite3_exec(h, kFixture, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    // Rows of an index gone and of a table gone are left behind by neither.
    ASSERT_EQ(sqlite3_exec(h,
                           "ANALYZE; INSERT INTO sqlite_stat1 VALUES ('eski', 'eski_x', '9 9');"
                           "DELETE FROM sqlite_stat1 WHERE idx = 'k_ad';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::vector<double> told;
    RefreshStatistics(h, [&](double share) { told.push_back(share); });
    const std::vector<std::string> counted = StatRows(h);
    ASSERT_EQ(sqlite3_exec(h, "ANALYZE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(counted, StatRows(h));
    EXPECT_GE(counted.size(), 12u);
    // Counted apart (the engine's own ANALYZE tells nothing), told as it went.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), 1.0);
    for (std::size_t i = 1; i < told.size(); ++i) EXPECT_GE(told[i], told[i - 1]);
}

// An index on an expression is left to ANALYZE itself, with the same rows.
TEST_F(PlannerStatistics, AnIndexOnAnExpressionIsCountedByTheEngine) {
    sqlite3* h = db.Handle();
    ASSERT_EQ(sqlite3_exec(h,
                           "CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('a'), ('A'), ('b');"
                           "CREATE INDEX t_lower ON t (lower(a)); CREATE INDEX t_a ON t (a);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    bool told = false;
    RefreshStatistics(h, [&](double) { told = true; });
    const std::vector<std::string> counted = StatRows(h);
    ASSERT_EQ(sqlite3_exec(h, "ANALYZE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(counted, StatRows(h));
    EXPECT_EQ(counted.size(), 2u);
    EXPECT_FALSE(told);
}

// The connection plans by the new rows at once: an index whose key is the same in every row is
// passed over for one whose key picks a row.
TEST_F(PlannerStatistics, TheConnectionPlansByThemAtOnce) {
    sqlite3* h = db.Handle();
    ASSERT_EQ(sqlite3_exec(h,
                           "CREATE TABLE t (a, b); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n WHERE i < 500) INSERT INTO t SELECT 1, i FROM n;"
                           "CREATE INDEX t_b ON t (b); CREATE INDEX t_a ON t (a);"
                           "ANALYZE; UPDATE sqlite_stat1 SET stat = '500 500' WHERE idx = 't_b';"
                           "UPDATE sqlite_stat1 SET stat = '500 1' WHERE idx = 't_a';"
                           "ANALYZE sqlite_schema;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string query = "SELECT * FROM t WHERE a = 1 AND b = 7";
    ASSERT_NE(Plan(h, query).find("t_a"), std::string::npos);
    RefreshStatistics(h, {});
    EXPECT_NE(Plan(h, query).find("t_b"), std::string::npos) << Plan(h, query);
}

}  // namespace
}  // namespace kavorin::db
