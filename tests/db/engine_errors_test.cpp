// The engine's failures a user can meet, as the program tells them: short Turkish words that say
// what to do and name the file, the engine's code kept as the failure's number.
#include <sqlite3.h>

#include <functional>

#include "DbTestSupport.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteEngine.h"
#include "support/DamagedFile.h"
#include "support/RunEngineSql.h"

namespace kavorin::db::test {
namespace {

class EngineErrors : public TempDb {
  protected:
    void SetUp() override {
        TempDb::SetUp();
        kavorin::testing::RunEngineSql(
            db,
            "CREATE TABLE t (id INTEGER PRIMARY KEY, ad TEXT UNIQUE);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
            "INSERT INTO t (ad) SELECT printf('AD %04d %s', i, zeroblob(200)) FROM n;");
    }
    // The failure of an action, or nothing.
    static std::optional<DbError> FailureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const DbError& e) {
            return e;
        }
        return std::nullopt;
    }
    static void ReadAll(const Database& on) {
        for (Recordset rs = on.OpenRecordset("SELECT * FROM t;"); !rs.Eof(); rs.MoveNext())
            (void)rs.Text("ad");
    }
};

TEST_F(EngineErrors, BusyFullDamagedAndOthers) {
    struct Case {
        const char* name;
        std::function<void()> action;
        int code;  // primary code
        std::string text;
    };
    const std::string damaged =
        "test.db dosyası hasarlı. Programı kapatın; Yedekler klasöründeki son yedeği Data "
        "klasörüne kopyalayın ya da destek isteyin.";
    Database other(dir_ / "test.db");
    const Case cases[] = {
        {"locked by another connection",
         [&] {
             kavorin::testing::RunEngineSql(other, "BEGIN IMMEDIATE;");
             sqlite3_busy_timeout(kavorin::db::SqliteHandleOf(db), 20);
             const auto undo = [&] { kavorin::testing::RunEngineSql(other, "ROLLBACK;"); };
             try {
                 kavorin::testing::RunEngineSql(db, "BEGIN IMMEDIATE;");
             } catch (...) {
                 undo();
                 throw;
             }
             undo();
         },
         SQLITE_BUSY,
         "Veri tabanı şu anda başka bir işlem tarafından kullanılıyor. Birkaç saniye bekleyip "
         "işlemi yeniden deneyin."},
        {"full",
         [&] {
             kavorin::testing::RunEngineSql(db, "PRAGMA max_page_count = 1;");
             kavorin::testing::RunEngineSql(db, "INSERT INTO t (ad) VALUES (zeroblob(100000));");
         },
         SQLITE_FULL,
         "Diskte yer kalmadı; kayıt yapılamadı. Diskte yer açıp işlemi yeniden deneyin."},
        {"a refused value",
         [&] {
             kavorin::testing::RunEngineSql(
                 db, "INSERT INTO t (ad) VALUES ((SELECT ad FROM t LIMIT 1));");
         },
         SQLITE_CONSTRAINT,
         "Veri tabanı değişikliği kabul etmedi: kayıt tablonun bir kuralına uymuyor (aynı anahtar "
         "ikinci kez, boş bırakılamayan bir alan ya da olmayan bir kayda bağlantı); değişiklik "
         "yazılmadı."},
        {"damaged page met by a query",
         [&] {
             other.Close();
             db.Close();
             kavorin::testing::DamageTable(dir_ / "test.db", "t");
             db = Database(dir_ / "test.db");
             ReadAll(db);
         },
         SQLITE_CORRUPT, damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = FailureOf(c.action);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Number() & 0xFF, c.code);
        EXPECT_EQ(failure->Description(), c.text);
        EXPECT_EQ(IsDamage(failure->Number()), c.code == SQLITE_CORRUPT);
    }
}

}  // namespace
}  // namespace kavorin::db::test
