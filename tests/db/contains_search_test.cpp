// Contains-search through the trigram index: the same rows as comparing every row.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/db/ContainsSearch.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "support/ProgramFolder.h"

namespace kavorin::db {
namespace {

TEST(ContainsTerm, WhatTheIndexCanLookFor) {
    const struct {
        const char* pattern;
        const char* term;  // nullptr: every row is compared
    } cases[] = {
        {"*IŞI*", "ışı"},     {"*ışı*", "ışı"},   {"*STAN*", "stan"},    {"*AL[İ]*", "ali"},
        {"*[*]AB*", "*ab"},   {"*O'N*", "o'n"},   {"*ab*", nullptr},     {"*a?c*", nullptr},
        {"*a#c*", nullptr},   {"*a*c*", nullptr}, {"*a[!b]c*", nullptr}, {"*a[bc]d*", nullptr},
        {"abc*", nullptr},    {"*abc", nullptr},  {"**", nullptr},       {"*ÇĞÜ*", "çğü"},
        {"*a[]bc*", nullptr}, {"*", nullptr},
    };
    for (const auto& c : cases) {
        const auto term = ContainsTerm(c.pattern);
        if (!c.term)
            EXPECT_FALSE(term) << c.pattern << " -> " << *term;
        else
            EXPECT_EQ(term.value_or("(none)"), c.term) << c.pattern;
    }
    EXPECT_EQ(ContainsCondition("adsoy", "O'NEIL"), "adsoy LIKE '*O''NEIL*'");
}

class ContainsSearch : public ::testing::Test {
  protected:
    testing::ProgramFolder folder;
    const Database& db = folder.Main();

    void Add(const char* name) {
        auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
        rs.AddNew();
        if (name) rs.Set("adsoy", name);
        rs.Update();
    }
    std::vector<std::string> Found(const std::string& jet) const {
        std::vector<std::string> out;
        for (auto rs = db.OpenRecordset(jet); !rs.Eof(); rs.MoveNext())
            out.push_back(rs.Text("Kayitno"));
        return out;
    }
    // The rows of the plain translation, which compares every row.
    std::vector<std::string> Scanned(const std::string& jet) const {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        const std::string sql = TranslateJet(jet).sql;
        EXPECT_EQ(sqlite3_prepare_v2(db.Handle(), sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }
    static std::string Search(const std::string& typed) {
        return "SELECT Kayitno FROM Kayit WHERE " + ContainsCondition("adsoy", typed) +
               " ORDER BY Kayitno";
    }
};

TEST_F(ContainsSearch, FindsWhatTheLikeFindsWithTurkishCase) {
    const char* names[] = {"IŞIK ELEKTRİK", "İSTANBUL BEYAZ EŞYA",
                           "ışıl",          "Işıklar",
                           "KALİ",          "ALİ",
                           "I\u0307NCE",    "ali can",
                           "O'NEIL",        "ISIK",
                           nullptr,         ""};
    for (const char* name : names) Add(name);
    const struct {
        const char* typed;
        std::vector<std::string> rows;
    } cases[] = {
        {"ışı", {"1", "3", "4"}},  // IŞIK, ışıl, Işıklar; not ISIK
        {"stan", {"2"}},
        {"STAN", {"2"}},
        {"ALİ", {"5", "6", "8"}},
        {"ali", {"5", "6", "8"}},
        {"o'ne", {"9"}},
        {"ıs", {"10"}},  // short: compared row by row
        {"zzz", {}},
        {"elektrik", {"1"}},
    };
    for (const auto& c : cases) {
        const std::string jet = Search(c.typed);
        EXPECT_EQ(Found(jet), c.rows) << c.typed;
        EXPECT_EQ(Found(jet), Scanned(jet)) << c.typed;
        auto rs = db.OpenRecordset(jet);
        const bool indexed = rs.TranslatedSql().find("MATCH") != std::string::npos;
        EXPECT_EQ(indexed, ContainsTerm(std::string("*") + c.typed + "*").has_value()) << c.typed;
    }
}

TEST_F(ContainsSearch, TheIndexFollowsEveryWrite) {
    Add("MEHMET YILMAZ");
    Add("AYŞE KAYA");
    EXPECT_EQ(Found(Search("yılm")), std::vector<std::string>{"1"});

    auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 1");
    rs.Edit();
    rs.Set("adsoy", "MEHMET DEMİR");
    rs.Update();
    EXPECT_TRUE(Found(Search("yılm")).empty());
    EXPECT_EQ(Found(Search("demi")), std::vector<std::string>{"1"});

    auto del = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 2");
    del.Delete();
    EXPECT_TRUE(Found(Search("kaya")).empty());
    // The index and its table agree.
    db.ExecuteScript(
        "INSERT INTO ara_Kayit_adsoy (ara_Kayit_adsoy, rank) VALUES ('integrity-check', 1);");
}

TEST_F(ContainsSearch, PartAndDealerNamesHaveTheirIndexToo) {
    folder.Exec(
        "INSERT INTO Parca (parcaadi) VALUES ('MOTOR KÖMÜRÜ'), ('KAPAK');"
        "INSERT INTO musteri (mstrkod, mstrunvan) VALUES ('S', 'ÇİFTÇİ TİCARET');");
    auto part = db.OpenRecordset("SELECT parcaid FROM Parca WHERE parcaadi LIKE '*kömü*'");
    EXPECT_NE(part.TranslatedSql().find("ara_Parca_parcaadi MATCH"), std::string::npos);
    ASSERT_EQ(part.RecordCount(), 1);
    auto dealer = db.OpenRecordset(
        "SELECT mstrno FROM musteri WHERE mstrkod='S' AND mstrunvan LIKE '*çiftç*'");
    EXPECT_NE(dealer.TranslatedSql().find("ara_musteri_mstrunvan MATCH"), std::string::npos);
    EXPECT_EQ(dealer.RecordCount(), 1);
}

}  // namespace
}  // namespace kavorin::db
