// YEAR and MONTH conditions on an indexed date column: the range the translator adds must never
// change a result, and lets the index find the rows.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteEngine.h"
#include "support/RunEngineSql.h"

namespace kavorin::db {
namespace {

class DateRanges : public test::TempDb {
  protected:
    void SetUp() override {
        TempDb::SetUp();
        kavorin::testing::RunEngineSql(db, R"(
            CREATE TABLE D (id INTEGER PRIMARY KEY AUTOINCREMENT, tarih TEXT, bitis TEXT,
                ad TEXT COLLATE TRNOCASE);
            CREATE INDEX D_tarih ON D (tarih);
            CREATE INDEX D_ad ON D (ad);
            INSERT INTO D (tarih, bitis, ad) VALUES
                ('2024-03-05', '2024-03-05', 'A'), ('2024-03-31 23:59:00', '2024-04-02', 'B'),
                ('2024-03-01', NULL, 'A'), ('2024-12-31', '2025-01-03', 'C'),
                ('2024-01-01', '2024-01-01', 'A'), ('2023-03-15', '2023-03-20', 'A'),
                ('2025-03-01', '2025-03-01', 'B'), ('2024-3-5', NULL, 'A'), ('abc', NULL, 'A'),
                (NULL, NULL, 'A'), (2024, NULL, 'A'), ('20240305', NULL, 'A'),
                ('2024-03', NULL, 'A'), ('0999-03-01', NULL, 'A'), ('2024-11-09', NULL, 'A');
        )");
    }
    std::string Plain(const std::string& jet) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = TranslateJet(jet).sql;
        EXPECT_EQ(
            sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(db), sql.c_str(), -1, &st, nullptr),
            SQLITE_OK);
        std::string out;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(st, 0);
            out += t ? reinterpret_cast<const char*>(t) : "<null>";
            out += ';';
        }
        sqlite3_finalize(st);
        return out;
    }
    std::string Layer(Recordset& rs) {
        std::string out;
        for (; !rs.Eof(); rs.MoveNext())
            out += (rs.IsNull(0) ? "<null>" : rs.Value(0).StoredText()) + ";";
        return out;
    }
};

TEST_F(DateRanges, SameRowsAsThePlainTranslation) {
    struct Case {
        const char* jet;
        bool rewritten;
    };
    const Case cases[] = {
        {"SELECT Count(id) FROM D WHERE MONTH(tarih) = 3 AND YEAR(tarih)=2024;", true},
        {"SELECT Count(id) FROM D WHERE MONTH(tarih) = 3 AND YEAR(tarih)=2024 AND ad = 'a';", true},
        {"SELECT Count(id) FROM D WHERE YEAR(tarih)=2024;", true},
        {"SELECT Count(id) FROM D WHERE YEAR(tarih)=999;", true},
        {"SELECT Count(id) FROM D WHERE MONTH(tarih) = 12 AND YEAR(tarih)=2024;", true},
        {"SELECT Count(id) FROM D WHERE MONTH(tarih) = 13 AND YEAR(tarih)=2024;", true},
        {"SELECT SUM(bitis - tarih) FROM D WHERE YEAR(tarih)=2024 AND ad = 'A';", true},
        {"SELECT id FROM D WHERE YEAR(tarih)=2024 ORDER BY id;", true},
        {"SELECT Count(id) FROM D WHERE ad = 'A' AND YEAR(tarih)=2024;", true},
        {"SELECT Count(id) FROM D WHERE YEAR(tarih)=2024 OR ad = 'B';", false},
        {"SELECT Count(id) FROM D WHERE NOT YEAR(tarih)=2024;", false},
        {"SELECT Count(id) FROM D WHERE MONTH(tarih) = 3 AND YEAR(bitis)=2024;", false},
        {"SELECT Count(id) FROM D WHERE YEAR(bitis)=2024;", false},  // no index
        {"SELECT Count(id) FROM D WHERE YEAR(tarih)=2024 + 1;", false},
        {"SELECT Count(id) FROM D WHERE MONTH(tarih) = 3;", false},
    };
    for (const auto& c : cases) {
        auto rs = db.OpenRecordset(c.jet);
        EXPECT_EQ(Layer(rs), Plain(c.jet)) << c.jet;
        EXPECT_EQ(rs.TranslatedSql() != TranslateJet(c.jet).sql, c.rewritten)
            << c.jet << " -> " << rs.TranslatedSql();
    }
    auto month =
        db.OpenRecordset("SELECT Count(id) FROM D WHERE MONTH(tarih) = 3 AND YEAR(tarih)=2024;");
    EXPECT_EQ(month.Value(0).Integer(), 3);
}

TEST_F(DateRanges, MonthOfAYearSearchesTheIndex) {
    auto rs =
        db.OpenRecordset("SELECT Count(id) FROM D WHERE MONTH(tarih) = 3 AND YEAR(tarih)=2024;");
    const std::string plan = "EXPLAIN QUERY PLAN " + rs.TranslatedSql();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(db), plan.c_str(), -1, &st, nullptr),
              SQLITE_OK);
    std::string detail;
    while (sqlite3_step(st) == SQLITE_ROW)
        detail += reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
    sqlite3_finalize(st);
    EXPECT_NE(detail.find("D_tarih (tarih>? AND tarih<?)"), std::string::npos) << detail;
}

}  // namespace
}  // namespace kavorin::db
