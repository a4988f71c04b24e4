// The name searches on a PostgreSQL server: the list of the customer names that its schema step
// makes and its triggers keep, and every way the translation reads a search gives the rows of the
// plain translation, for terms of any length, in every order the searches offer. Run in the
// PostgreSQL pass of the tests only.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NameSearchForms.h"
#include "platform/db/AsciiText.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/Engine.h"
#include "platform/db/Internal.h"
#include "platform/db/PgDialect.h"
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

// The searches of the device search (in each of its orders, with and without the completed
// records) and of the intake's customer finder.
class PgEveryForm : public PgNameSearch {
  protected:
    static void SetUpTestSuite() {
        if (!testing::OnPostgres()) return;
        folder_ = std::make_unique<testing::ProgramFolder>();
        // 3000 records: names with the letters of the terms below in many places, repeated,
        // in either case and Null; a few open records, most of them recent.
        folder_->Exec(
            "INSERT INTO kayit (adsoy, gelyer, adres, ceptel, geltar, serino, durumu) SELECT " +
            std::string(test::kFixtureNamePlaceAddress) +
            ", "
            "'05' || (i % 13), to_char(date '2000-01-01' + i, 'YYYY-MM-DD'), "
            "'S' || lpad((i * 7 % 3000)::text, 5, '0'), "
            "CASE WHEN i > 2900 OR i % 97 = 0 THEN 'TEKNİK SERVİSTE' ELSE 'TAMAMLANDI' END "
            "FROM generate_series(1, 3000) AS i;"
            // One name to the collation written two ways that fold apart (in groups of their
            // own: a group of both would show either), with a Null place and with a place.
            "INSERT INTO kayit (adsoy, gelyer, ceptel, geltar) SELECT CASE i % 2 WHEN 0 THEN "
            "'I\u0307NCE KAYA' ELSE 'İNCE KAYA' END, CASE WHEN i > 3 THEN 'BAYİ 1' END, "
            "'C' || (i % 2), '2009-01-0' || i FROM generate_series(1, 6) AS i");
    }
    static void TearDownTestSuite() { folder_.reset(); }
    static std::unique_ptr<testing::ProgramFolder> folder_;
};
std::unique_ptr<testing::ProgramFolder> PgEveryForm::folder_;

TEST_F(PgEveryForm, GivesTheRowsOfThePlainTranslation) {
    const Database& db = folder_->Main();
    const auto rowKey = [](std::string_view table) {
        return EqualsNoCase(table, "kayit") ? std::string("\"kayitno\"") : std::string();
    };
    // What the engine learns of the columns that the searches' forms depend on.
    const ColumnLookup lookup = [](std::string_view, std::string_view column) {
        ColumnFacts facts;
        if (EqualsNoCase(column, "adsoy")) facts.nameList = "adlar_kayit_adsoy";
        facts.rowKey = EqualsNoCase(column, "kayitno");
        facts.turkishText = !facts.rowKey && !EqualsNoCase(column, "geltar");
        return facts;
    };
    // The finder's groups as SQLite shows them: each in the spelling of its record with the
    // least key among those that match.
    const auto firstRecords = [&](const std::string& jet, const std::vector<std::string>& shown) {
        const std::string finder = "gelyer, adsoy, adres, ceptel, evtel, istel, email, mustcno";
        const std::size_t where = jet.find(" WHERE "), group = jet.find(" GROUP BY ");
        const std::string records =
            TranslateJetPg("SELECT " + finder + " FROM Kayit" + jet.substr(where, group - where) +
                               " ORDER BY Kayitno",
                           {}, rowKey)
                .sql;
        const std::vector<std::string> all = Rows(db, records, false);
        std::vector<std::string> spelled;
        for (const std::string& group : shown)
            for (const std::string& record : all)
                if (TurkishFold(record) == TurkishFold(group)) {
                    spelled.push_back(record);
                    break;
                }
        return spelled;
    };
    // One and two letters, Turkish letters in either case, common, rare, missing, late in the
    // alphabet, the empty term, one with a wildcard and one with LIKE's own wildcards.
    for (const char* typed : {"Y", "yı", "I", "İ", "ş", "X", "XQ", "ZE", "", "A?A", "YILMAZ",
                              "zeyn", "ÜNAL", "NCE", "N_E", "ŞEN 1"}) {
        const std::vector<std::string> texts = test::NameSearchForms(typed);
        for (const std::string& jet : texts) {
            SCOPED_TRACE(jet);
            const auto plain = Rows(db, TranslateJetPg(jet, {}, rowKey).sql);
            const JetTranslation tr = TranslateJetPg(jet, lookup, rowKey);
            if (tr.ordered) {
                EXPECT_EQ(Rows(db, tr.ordered->plainSql), plain) << tr.ordered->plainSql;
                EXPECT_EQ(Rows(db, tr.ordered->namesSql), plain) << tr.ordered->namesSql;
                if (jet.find(" GROUP BY ") != std::string::npos)
                    for (const std::string* form : {&tr.ordered->plainSql, &tr.ordered->namesSql}) {
                        const auto shown = Rows(db, *form, false);
                        EXPECT_EQ(shown, firstRecords(jet, shown)) << *form;
                    }
            } else {
                // In the order of the name: the names walked in that order.
                EXPECT_NE(tr.sql.find("kv_n.kv_ad"), std::string::npos) << tr.sql;
                EXPECT_EQ(Rows(db, tr.sql), plain) << tr.sql;
            }
            // The layer's choice, and a recordset of it, as the screens read them.
            EXPECT_EQ(Rows(db, Recordset(db, jet, Recordset::ReadOnly{}).TranslatedSql()), plain);
            EXPECT_EQ(Recordset(db, jet).RecordCount(), static_cast<long>(plain.size()));
        }
    }
}

}  // namespace
}  // namespace kavorin::db
