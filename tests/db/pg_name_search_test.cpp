// The list of the customer names on a PostgreSQL server that its schema step makes and its
// triggers keep. Run in the PostgreSQL pass of the tests only (the searches that read it:
// name_search_test).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Engine.h"
#include "platform/db/Internal.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowBlocks.h"
#include "platform/db/SqlText.h"
#include "platform/db/TurkishText.h"
#include "support/ProgramFolder.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

// The rows of a server statement, each column folded ("a|b|") unless `folded` is false: rows that
// differ only in letter case are one group, or tie in the order, and either may show.
std::vector<std::string> Rows(const Database& db, const std::string& sql, bool folded = true) {
    std::vector<std::string> out;
    const auto q = db.connection()->engine->Prepare(sql);
    BlockPool pool;
    RowStore store(pool);
    while (q->Next()) {
        std::string row;
        for (int c = 0; c < q->ColumnCount(); ++c) {
            Cell cell;
            q->StoreColumn(c, cell, store);
            switch (cell.kind) {
                case Value::Kind::Null:
                    row += "(null)";
                    break;
                case Value::Kind::Integer:
                    row += std::to_string(cell.i);
                    break;
                case Value::Kind::Real:
                    row += std::to_string(cell.d);
                    break;
                case Value::Kind::Text:
                    row +=
                        folded ? TurkishFold(store.TextOf(cell)) : std::string(store.TextOf(cell));
            }
            row += '|';
        }
        out.push_back(std::move(row));
    }
    return out;
}

class PgNameSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::OnPostgres()) GTEST_SKIP() << "the SQLite files' list: name_search_test";
    }
};

TEST_F(PgNameSearch, TheListHoldsEachNameOnceWithItsSpellingsAndCountWhateverIsWritten) {
    testing::ProgramFolder folder;
    const Database& db = folder.Main();
    const auto list = [&](const std::string& names) {
        return Rows(db, "SELECT sayi, replace(katla, E'\\x01', '/') FROM adlar_kayit_adsoy WHERE " +
                            names + " ORDER BY ad");
    };
    // One name a statement, several in one (each statement's new records are counted at once),
    // a name that folds apart from its equal (I with a combining dot above is İ to the collation
    // but folds to ı and the dot), Nulls.
    for (const char* name : {"ALİ YILMAZ", "ali yılmaz", "İNCE", "O'NEIL", "AB"})
        folder.Exec("INSERT INTO kayit (adsoy) VALUES ('" + SqlText(name) + "')");
    folder.Exec(
        "INSERT INTO kayit (adsoy) VALUES ('I\u0307NCE'), ('AYŞE KAYA'), ('ayşe kaya'), (NULL),"
        " ('Ali Yılmaz')");
    EXPECT_EQ(
        list("ad IN ('ALİ YILMAZ', 'İNCE', 'AYŞE KAYA')"),
        (std::vector<std::string>{"3|/ali yılmaz/|", "2|/ayşe kaya/|", "2|/ince/ı\u0307nce/|"}));

    // Renamed, deleted, set to Null, and written in another case: the counts follow.
    folder.Exec(
        "UPDATE kayit SET adsoy = 'AYŞE DEMİR' WHERE adsoy = 'AYŞE KAYA' COLLATE \"C\";"
        "DELETE FROM kayit WHERE adsoy = 'O''NEIL';"
        "UPDATE kayit SET adsoy = NULL WHERE adsoy = 'AB';"
        "UPDATE kayit SET adsoy = 'Ali Yilmaz' WHERE adsoy = 'ali yılmaz' COLLATE \"C\";"
        "UPDATE kayit SET adsoy = adsoy;");
    EXPECT_EQ(list("sayi > 0 AND ad IN ('O''NEIL', 'AB')"), std::vector<std::string>{});
    EXPECT_EQ(list("ad IN ('ALİ YILMAZ', 'ALİ YİLMAZ', 'AYŞE KAYA', 'AYŞE DEMİR')"),
              (std::vector<std::string>{"2|/ali yılmaz/|", "1|/ali yilmaz/|", "1|/ayşe demir/|",
                                        "1|/ayşe kaya/|"}));
}

}  // namespace
}  // namespace kavorin::db
