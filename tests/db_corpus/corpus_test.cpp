// Runs every SELECT text the screens build (tests/db_corpus/selects.txt, made by
// collect_selects.py) against the program's schema on a small fixture.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "db_corpus/CorpusFixture.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/TurkishText.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

using corpus::Fixture;
using corpus::Folded;
using corpus::Groups;
using corpus::HasTable;
using corpus::SourceDir;

std::vector<std::string> LoadCorpus() {
    std::vector<std::string> lines;
    std::ifstream in(SourceDir() / "tests/db_corpus/selects.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

Fixture& SharedFixture() {
    static Fixture f;
    return f;
}

class Corpus : public ::testing::TestWithParam<std::string> {};

TEST_P(Corpus, TranslatesAndRuns) {
    const std::string& sql = GetParam();
    JetTranslation t;
    ASSERT_NO_THROW(t = TranslateJet(sql)) << sql;
    ASSERT_FALSE(t.table.empty()) << sql;
    const Database& db = SharedFixture().For(t.table);
    if (!HasTable(db, t.table)) GTEST_SKIP() << "table " << t.table << " is not in the schema yet";
    try {
        auto rs = db.OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext())
            for (int c = 0; c < rs.FieldCount(); ++c) rs.Value(c).Text();
    } catch (const DbError& e) {
        FAIL() << sql << "\n -> " << t.sql << "\n" << e.Number() << " " << e.Description();
    }
}

// Every row's texts, in the order the engine gives them.
std::vector<std::string> Rows(const Database& db, const std::string& sql) {
    std::vector<std::string> rows;
    for (auto rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) {
        std::string row;
        for (int c = 0; c < rs.FieldCount(); ++c) row += rs.Text(c) + "|";
        rows.push_back(row);
    }
    return rows;
}

Fixture& ServerFixture() {
    static Fixture f(true);
    return f;
}

// Whether a statement groups its rows (GROUP BY, DISTINCT): a group shows any of its spellings
// unless the statement says which (DistinctNamesQuery), so its rows are compared folded.
// The same rows in the same order on the server as in the files: every list has a total order.
TEST_P(Corpus, GivesTheSameRowsOnBothEngines) {
    if (!testing::OnPostgres()) GTEST_SKIP() << "the PostgreSQL pass compares the engines";
    const std::string& sql = GetParam();
    const JetTranslation t = TranslateJet(sql);
    const Database& lite = SharedFixture().For(t.table);
    if (!HasTable(lite, t.table)) GTEST_SKIP() << "table " << t.table << " is not in the schema";
    std::vector<std::string> expected, got;
    ASSERT_NO_THROW(expected = Rows(lite, sql)) << sql;
    try {
        got = Rows(ServerFixture().For(t.table), sql);
    } catch (const DbError& e) {
        FAIL() << sql << "\n -> " << e.Number() << " " << e.Description();
    }
    if (Groups(sql))
        EXPECT_EQ(Folded(got), Folded(expected)) << sql;
    else
        EXPECT_EQ(got, expected) << sql;
}

INSTANTIATE_TEST_SUITE_P(Selects, Corpus, ::testing::ValuesIn(LoadCorpus()));

// The lists of names the screens fill their boxes from show each name in the spelling of its
// first row, in the order of the names.
TEST(CorpusNameLists, GivesTheSameRowsOnBothEngines) {
    if (!testing::OnPostgres()) GTEST_SKIP() << "the PostgreSQL pass compares the engines";
    for (const std::string& sql :
         {DistinctNamesQuery("Kayit", "Gelyer", "Kayitno", "kalan > 0"),
          DistinctNamesQuery("carihesap", "chgelyer", "chkn"),
          DistinctNamesQuery("tblfirmacari", "fcfirma", "fcid"),
          DistinctNamesQuery("ASFATURA", "asfatfirma", "asfatid",
                             "asfattip = 'A' AND asfatfirma Is Not Null")}) {
        const JetTranslation t = TranslateJet(sql);
        const std::vector<std::string> rows = Rows(SharedFixture().For(t.table), sql);
        EXPECT_EQ(Rows(ServerFixture().For(t.table), sql), rows) << sql;
        EXPECT_EQ(rows.size(), t.table == "Kayit" ? 1u : 2u) << sql;
    }
}

TEST(CorpusFile, IsThere) {
    EXPECT_GT(LoadCorpus().size(), 100u);
}

TEST(CorpusRows, AsJetReturnsThem) {
    auto& f = SharedFixture();
    if (!HasTable(f.main, "Kayit")) GTEST_SKIP() << "Kayit is not in the schema yet";
    struct Case {
        const char* sql;
        std::vector<std::string> firstColumn;
    };
    const Case cases[] = {
        {"SELECT Count(Durumu) FROM Kayit WHERE Durumu = 'TEKNİK SERVİSTE';", {"2"}},
        {"SELECT Count(Durumu) FROM Kayit WHERE Durumu <> 'TAMAMLANDI';", {"3"}},
        {"SELECT Count(Durumu) FROM Kayit WHERE Geltar <=#1/1/2024#", {"1"}},
        {"SELECT Count(Kayitno) FROM Kayit WHERE MONTH(Geltar) = 1", {"2"}},
        {"SELECT SUM(Onarbittar - Geltar) FROM Kayit WHERE YEAR(Onarbittar)=2024", {"15"}},
        {"SELECT SUM(kalan) FROM Kayit WHERE Gelyer='X'", {""}},
        {"SELECT MAX(Kayitno) FROM Kayit", {"4"}},
        // The spelling of the row with the least amount owed, whose index SQLite reads.
        {"SELECT DISTINCT(Gelyer) FROM Kayit WHERE kalan > 0", {"demir ticaret"}},
        {"SELECT * FROM Kayit WHERE 1=1 ORDER BY adsoy",
         {"1", "2", "4", "3"}},  // ALİ, ayşe, İBRAHİM, MEHMET
        {"SELECT TOP 200 Gelyer,adsoy,Adres,Ceptel,Evtel,istel,email,mustcno FROM Kayit WHERE "
         "adsoy LIKE '*ALİ*'",
         {"MÜŞTERİ", "demir ticaret"}},
        {"SELECT * FROM Kayit WHERE 1=1 AND toplam IS NULL", {"4"}},
        {"SELECT * FROM Kayit WHERE 1=1 AND Durumu <> 'TESLİM EDİLECEK' AND Durumu <> "
         "'TAMAMLANDI';",
         {"1", "4"}},
    };
    const auto corpus = LoadCorpus();
    for (const auto& c : cases) {
        EXPECT_NE(std::find(corpus.begin(), corpus.end(), c.sql), corpus.end()) << c.sql;
        std::vector<std::string> got;
        for (auto rs = f.main.OpenRecordset(c.sql); !rs.Eof(); rs.MoveNext())
            got.push_back(rs.Text(0));
        // Without ORDER BY the rows come in the order of the index the engine reads: the same
        // rows, in any order.
        std::vector<std::string> expected = c.firstColumn;
        if (std::string_view(c.sql).find("ORDER BY") == std::string_view::npos) {
            std::sort(got.begin(), got.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(got, expected) << c.sql;
    }
}

}  // namespace
}  // namespace kavorin::db
