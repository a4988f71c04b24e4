// Contains-search through the trigram index: the same rows as comparing every row.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "DbTestSupport.h"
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
        {"*IŞI*", "ışı"},
        {"*ışı*", "ışı"},
        {"*STAN*", "stan"},
        {"*AL[İ]*", "ali"},
        {"*[*]AB*", "*ab"},
        {"*O'N*", "o'n"},
        {"*ab*", nullptr},
        {"*a?c*", nullptr},
        {"*a#c*", nullptr},
        {"*a*c*", nullptr},
        {"*a[!b]c*", nullptr},
        {"*a[bc]d*", nullptr},
        {"abc*", nullptr},
        {"*abc", nullptr},
        {"**", nullptr},
        {"*ÇĞÜ*", "çğü"},
        {"*a[]bc*", nullptr},
        {"*", nullptr},
        // Malformed UTF-8 is a character of its own to LIKE, which the index does not hold.
        {"*[*\xB0\x87]*", nullptr},
        {"*ab\xFF"
         "c*",
         nullptr},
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

// A TOP n ordered by the record number reads the keys first (from the contains index, in key
// order, when the WHERE is a chain of AND holding the contains condition); the rows and their
// order are those of the plain translation, whatever the form.
TEST_F(ContainsSearch, TopByRecordNumberGivesTheSameRows) {
    const char* names[] = {"ALİ KAYA", "AYŞE",    "KALİ",  "ali can", "VELİ", "ALİ CAN",
                           "IŞIK",     "ALİOĞLU", nullptr, "CANALİ",  "ALİ",  "KAYA ALİ"};
    for (int round = 0; round < 3; ++round)
        for (const char* name : names) Add(name);
    folder.Exec(
        "UPDATE Kayit SET Durumu = CASE Kayitno % 3 WHEN 0 THEN 'TAMAMLANDI' ELSE "
        "'TEKNİK SERVİSTE' END, Geltar = '2024-03-' || printf('%02d', 1 + Kayitno % 20);");
    enum Form { Plain, Keys, Driven, Indexed };
    const struct {
        const char* where;  // after "SELECT TOP n Kayitno, adsoy FROM Kayit WHERE "
        Form form;
    } cases[] = {
        {"adsoy LIKE '*ali*' ORDER BY Kayitno DESC", Driven},
        {"adsoy LIKE '*ali*' ORDER BY Kayitno", Driven},
        // The open records' index holds every candidate.
        {"adsoy LIKE '*ALİ*' AND Durumu <> 'TAMAMLANDI' ORDER BY Kayitno DESC", Indexed},
        {"Durumu <> 'TAMAMLANDI' AND adsoy LIKE '*ali*' ORDER BY Kayitno ASC", Indexed},
        {"adsoy LIKE '*ali*' AND adsoy LIKE '*can*' ORDER BY Kayitno DESC", Driven},
        {"Kayitno > 10 AND (Durumu = 'TAMAMLANDI' OR Kayitno < 20) AND adsoy LIKE '*ali*' "
         "ORDER BY Kayitno DESC",
         Driven},
        {"adsoy LIKE '*ali*' OR adsoy LIKE '*kaya*' ORDER BY Kayitno DESC", Keys},
        {"NOT adsoy LIKE '*ali*' ORDER BY Kayitno DESC", Keys},
        {"(adsoy LIKE '*ali*') ORDER BY Kayitno DESC", Keys},
        {"Kayitno BETWEEN 5 AND 30 AND adsoy LIKE '*ali*' ORDER BY Kayitno DESC", Keys},
        {"adsoy LIKE 'ALİ*' ORDER BY Kayitno DESC", Keys},
        {"Geltar >= #3/5/2024# AND adsoy LIKE '*ka*' ORDER BY Kayitno DESC", Keys},
        {"adsoy LIKE '*ali*' ORDER BY adsoy DESC, Kayitno", Plain},
        {"NOT (Kayitno < 5 AND adsoy LIKE '*ali*') ORDER BY adsoy, Kayitno", Plain},
        {"adsoy LIKE '*ali*' ORDER BY Kayitno DESC, adsoy", Plain},
        {"adsoy LIKE '*zzz*' ORDER BY Kayitno DESC", Driven},
    };
    for (const auto& c : cases) {
        for (const char* top : {"1", "4", "100"}) {
            const std::string jet =
                std::string("SELECT TOP ") + top + " Kayitno, adsoy FROM Kayit WHERE " + c.where;
            const std::string sql = db.OpenRecordset(jet).TranslatedSql();
            EXPECT_EQ(Found(jet), Scanned(jet)) << jet << "\n" << sql;
            const Form form =
                sql.find("INDEXED BY") != std::string::npos                              ? Indexed
                : sql.find("EXISTS") != std::string::npos                                ? Driven
                : sql.find("rowid IN (SELECT rowid FROM \"Kayit\"") != std::string::npos ? Keys
                                                                                         : Plain;
            EXPECT_EQ(form, c.form) << jet << "\n" << sql;
        }
    }
    // A row of the keyed form is written back like any other.
    auto rs = db.OpenRecordset(
        "SELECT TOP 2 Kayitno, adsoy FROM Kayit WHERE adsoy LIKE '*kaya*' ORDER BY Kayitno DESC");
    ASSERT_EQ(rs.RecordCount(), 2);
    rs.Edit();
    rs.Set("adsoy", "KAYA DEMİR");
    rs.Update();
    EXPECT_EQ(Found("SELECT Kayitno FROM Kayit WHERE adsoy = 'KAYA DEMİR'"),
              std::vector<std::string>{rs.Text("Kayitno")});
}

// A TOP n in the order of another index (ORDER BY a column, or the customer finder's GROUP BY
// dealer and name) walks that index when the term is common and reads the contains index when it
// is rare; either way the rows are those of the plain translation. Texts are compared folded, as
// rows that differ only in letter case are one group (or tie in the order) and either may show.
TEST_F(ContainsSearch, TopInTheOrderOfAnotherIndexGivesTheSameRows) {
    folder.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 7200) "
        "INSERT INTO Kayit (adsoy, Gelyer, Adres, Ceptel, Geltar, SeriNo) SELECT "
        "CASE i % 8 WHEN 0 THEN 'ALİ YILMAZ' WHEN 1 THEN 'ali yılmaz' WHEN 2 THEN 'AYŞE YILMAZ' "
        "WHEN 3 THEN 'ZEYNEP YILMAZ' WHEN 4 THEN 'yılmaz ışık' WHEN 5 THEN 'IŞIK KAYA' "
        "WHEN 6 THEN NULL ELSE 'MEHMET' END, "
        "CASE i % 5 WHEN 0 THEN 'MÜŞTERİ' WHEN 1 THEN 'müşteri' WHEN 2 THEN 'BAYİ 1' "
        "WHEN 3 THEN NULL ELSE 'BAYİ 2' END, "
        "CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN 'ANKARA' ELSE 'ankara' END, "
        "'05' || (i % 13), date('2000-01-01', '+' || i || ' days'), "
        "'S' || printf('%05d', i * 7 % 7200) FROM n;");
    const auto rows = [&](const std::string& sql) { return test::FoldedRows(db, sql); };
    const std::string finder = "Gelyer,adsoy,Adres,Ceptel,Evtel,istel,email,mustcno";
    const struct {
        const char* term;
        bool common;
    } terms[] = {
        {"YILMAZ", true}, {"yılmaz", true}, {"ışık", false}, {"KAYA", false}, {"zzz", false}};
    for (const auto& term : terms) {
        const std::string like = ContainsCondition("adsoy", term.term);
        for (const char* top : {"1", "200", "1000"}) {
            const std::string head = std::string("SELECT TOP ") + top + " ";
            for (const std::string& jet :
                 {head + finder + " FROM Kayit WHERE " + like + " GROUP BY " + finder,
                  head + "Geltar, adsoy FROM Kayit WHERE " + like + " ORDER BY Geltar",
                  head + "SeriNo, adsoy FROM Kayit WHERE " + like + " ORDER BY SeriNo DESC",
                  head + "adsoy FROM Kayit WHERE " + like + " ORDER BY adsoy"}) {
                const std::string sql = db.OpenRecordset(jet).TranslatedSql();
                EXPECT_EQ(rows(sql), rows(TranslateJet(jet).sql)) << jet << "\n" << sql;
                EXPECT_EQ(sql.find("MATCH") == std::string::npos, term.common) << jet << "\n"
                                                                               << sql;
            }
        }
    }
    // Other shapes keep the contains index, common term or not.
    const std::string like = ContainsCondition("adsoy", "YILMAZ");
    for (const std::string& jet :
         {"SELECT TOP 9 adsoy, Gelyer FROM Kayit WHERE " + like + " GROUP BY Gelyer, adsoy",
          "SELECT TOP 9 Gelyer, adsoy, Count(*) FROM Kayit WHERE " + like +
              " GROUP BY Gelyer, adsoy",
          "SELECT TOP 9 Gelyer, Adres FROM Kayit WHERE " + like + " GROUP BY Gelyer, Adres",
          "SELECT TOP 9 Geltar FROM Kayit WHERE " + like + " ORDER BY Geltar, adsoy",
          "SELECT TOP 9 Geltar FROM Kayit WHERE " + like + " OR Geltar IS NULL ORDER BY Geltar",
          "SELECT Geltar FROM Kayit WHERE " + like + " ORDER BY Geltar"}) {
        const std::string sql = db.OpenRecordset(jet).TranslatedSql();
        EXPECT_NE(sql.find("MATCH"), std::string::npos) << jet << "\n" << sql;
        EXPECT_EQ(rows(sql), rows(TranslateJet(jet).sql)) << jet;
    }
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
