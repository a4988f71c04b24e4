#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/PgDialect.h"
#include "platform/db/SqlText.h"

namespace kavorin::db {
namespace {

TEST(JetTranslate, Constructs) {
    struct Case {
        const char* jet;
        const char* sqlite;
    };
    const Case cases[] = {
        {"SELECT * FROM Kayit Where Kayitno=1;", "SELECT * FROM Kayit Where Kayitno=1"},
        {"SELECT * FROM parcahar WHERE pharid = 0 ;", "SELECT * FROM parcahar WHERE pharid = 0"},
        {"SELECT * FROM Kasa WHERE kasatarih >=#3/1/2024# AND kasatarih<=#3/31/2024#",
         "SELECT * FROM Kasa WHERE kasatarih >='2024-03-01' AND kasatarih<='2024-03-31'"},
        {"SELECT * FROM K WHERE Geltar>=#1/5/2024 14:30#",
         "SELECT * FROM K WHERE Geltar>='2024-01-05 14:30:00'"},
        {"SELECT * FROM K WHERE Geltar=#1/2/3#", "SELECT * FROM K WHERE Geltar='2003-01-02'"},
        {"SELECT TOP 200 a,b FROM Parca WHERE paradet > 0 ORDER BY parcakodu;",
         "SELECT a,b FROM Parca WHERE paradet > 0 ORDER BY parcakodu LIMIT 200"},
        {"select top 5 * from Kayit", "select * from Kayit LIMIT 5"},
        {"SELECT * FROM Parca WHERE parminuyar = True AND x = false",
         "SELECT * FROM Parca WHERE parminuyar = 1 AND x = 0"},
        {"SELECT DISTINCT(Gelyer) FROM Kayit WHERE kalan > 0",
         "SELECT DISTINCT Gelyer FROM Kayit WHERE kalan > 0"},
        {"SELECT SUM(Onarbittar - Geltar) FROM Kayit",
         "SELECT SUM(JETMINUS(Onarbittar,Geltar)) FROM Kayit"},
        {"SELECT a,Onarbittar-Geltar,b FROM Kayit",
         "SELECT a,JETMINUS(Onarbittar,Geltar),b FROM Kayit"},
        {"SELECT a*b-c FROM T", "SELECT a*b-c FROM T"},
        {"SELECT a-b*c FROM T", "SELECT a-b*c FROM T"},
        {"SELECT * FROM T WHERE a = 'It''s #1/2/3# TOP 5 True;'",
         "SELECT * FROM T WHERE a = 'It''s #1/2/3# TOP 5 True;'"},
        {"SELECT * FROM T WHERE a = \"x'y\"", "SELECT * FROM T WHERE a = 'x''y'"},
        {"SELECT a & b FROM T", "SELECT a || b FROM T"},
    };
    for (const auto& c : cases) EXPECT_EQ(TranslateJet(c.jet).sql, c.sqlite) << c.jet;
}

TEST(JetTranslate, UpdatableShape) {
    struct Case {
        const char* jet;
        const char* table;
        bool plain;
    };
    const Case cases[] = {
        {"SELECT * FROM Kayit WHERE Kayitno = 5", "Kayit", true},
        {"SELECT genid,gentan FROM tblgeneltan ORDER BY gentan;", "tblgeneltan", true},
        {"SELECT TOP 10 * FROM Kayit", "Kayit", true},
        {"SELECT Count(Durumu) FROM Kayit WHERE Durumu='X'", "Kayit", false},
        {"SELECT DISTINCT(Gelyer) FROM Kayit", "Kayit", false},
        {"SELECT a FROM T GROUP BY a", "T", false},
        {"SELECT a FROM T, U", "T", false},
    };
    for (const auto& c : cases) {
        const auto t = TranslateJet(c.jet);
        EXPECT_EQ(t.table, c.table) << c.jet;
        EXPECT_EQ(t.selectListEnd != std::string::npos, c.plain) << c.jet;
        if (c.plain) {
            EXPECT_EQ(t.sql.substr(t.selectListEnd, 4), "FROM") << c.jet;
        }
    }
}

// A text that cannot be a whole statement is refused by both dialects' writers alike, with the
// layer's syntax error, before either writes a clause of it.
TEST(JetTranslate, MalformedTextsAreSyntaxErrorsOnBothWriters) {
    const auto noKey = [](std::string_view) { return std::string("\"kayitno\""); };
    const std::function<JetTranslation(std::string_view)> writers[] = {
        [](std::string_view jet) { return TranslateJet(jet); },
        [&](std::string_view jet) { return TranslateJetPg(jet, {}, noKey); },
    };
    for (const char* bad : {
             "SELECT * FROM T WHERE a='x",
             "SELECT * FROM T WHERE d=#1/2/2024",
             "SELECT * FROM T WHERE d=#13/45/2024#",
             "SELECT [a FROM T",
             "SELECT a FROM t GROUP BY",
             "SELECT a FROM t GROUP BY;",
             "SELECT (SELECT a FROM t GROUP BY) FROM u",
             "SELECT a FROM t ORDER BY",
             "SELECT a FROM t WHERE",
             "SELECT a FROM t WHERE a = 1 AND",
             "SELECT a FROM t WHERE a =",
             "SELECT Count(a, ) FROM t",
             "SELECT Count(* FROM t",
             "SELECT a) FROM t",
             "SELECT a FROM t WHERE b = \"x\"'y'",
             "SELECT a FROM t WHERE b = 'x' #1/2/2024#",
             "SELECT TOP 5 PERCENT a FROM t",
             "",
             " ; ",
         }) {
        for (const auto& write : writers) {
            try {
                write(bad);
                ADD_FAILURE() << bad;
            } catch (const DbError& e) {
                EXPECT_EQ(e.Number(), static_cast<int>(DbErrorCode::SyntaxError)) << bad;
                EXPECT_FALSE(e.Description().empty());
            }
        }
    }
}

// The server writer orders the groups by their columns whole: a comma in a quoted name ends no
// column, and the columns start right after GROUP BY, with a blank or without.
TEST(PgTranslate, GroupsAreOrderedByTheirWholeColumns) {
    const auto key = [](std::string_view) { return std::string("\"kayitno\""); };
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT Marka, Model FROM Model GROUP BY Marka, Model",
         " ORDER BY Marka NULLS FIRST, Model NULLS FIRST"},
        {"SELECT [a,b], Count(*) FROM t GROUP BY [a,b]", " ORDER BY \"a,b\" NULLS FIRST"},
        {"SELECT Marka, Count(*) FROM Model GROUP BY[Marka]", " ORDER BY \"marka\" NULLS FIRST"},
    };
    for (const auto& [jet, order] : cases) {
        const std::string sql = TranslateJetPg(jet, {}, key).sql;
        EXPECT_TRUE(sql.ends_with(order)) << sql;
    }
}

// A TOP beyond any count of rows, with a contains condition that an ordered index could serve,
// translates as the plain TOP does.
TEST(JetTranslate, AHugeTopIsReadAsWritten) {
    const ColumnLookup facts = [](std::string_view, std::string_view column) {
        ColumnFacts f;
        f.turkishText = f.indexed = true;
        f.collation = "TRNOCASE";
        if (column == "adsoy") f.containsIndex = "ara_Kayit_adsoy";
        if (column == "Kayitno") {
            f.turkishText = false;
            f.rowKey = true;
        }
        return f;
    };
    for (const char* top : {"100", "100000000000000000000"}) {
        // Ordered by another column, and by the row key (the newest first).
        for (const char* order : {"Evtel", "Kayitno DESC"}) {
            const std::string jet = std::string("SELECT TOP ") + top +
                                    " adsoy FROM Kayit WHERE adsoy LIKE '*AHMET*' ORDER BY " +
                                    order;
            const JetTranslation tr = TranslateJet(jet, facts);
            EXPECT_NE(tr.sql.find(std::string("LIMIT ") + top), std::string::npos) << tr.sql;
            if (std::string(top) != "100") EXPECT_FALSE(tr.ordered.has_value()) << jet;
        }
        const JetTranslation evtel =
            TranslateJet(std::string("SELECT TOP ") + top +
                             " adsoy FROM Kayit WHERE adsoy LIKE '*AHMET*' ORDER BY Evtel",
                         facts);
        EXPECT_EQ(evtel.ordered.has_value(), std::string(top) == "100");
    }
}

TEST(JetDates, LiteralsAndShortForm) {
    EXPECT_EQ(JetDateLiteralToIso("3/15/2024"), "2024-03-15");
    EXPECT_EQ(JetDateLiteralToIso("1/2/3"), "2003-01-02");
    EXPECT_EQ(JetDateLiteralToIso("12/31/99"), "1999-12-31");
    EXPECT_EQ(JetDateLiteralToIso("2/29/2024 9:05:07"), "2024-02-29 09:05:07");
    EXPECT_EQ(JetDateLiteralToIso("2/29/2023"), std::nullopt);
    // No part of a date or a time carries a sign.
    EXPECT_EQ(JetDateLiteralToIso("3/5/2024 -1:30"), std::nullopt);
    EXPECT_EQ(IsoToShortDate("2024-03-15"), "15.03.2024");
    EXPECT_EQ(IsoToShortDate("2024-03-15 14:30:05"), "15.03.2024 14:30:05");
    EXPECT_EQ(IsoToShortDate("2024-03-15 00:00:00"), "15.03.2024");
    EXPECT_EQ(IsoToShortDate("14:30"), std::nullopt);
}

// A text is shown as a date only in the stored forms: a date, with hours and minutes, or with
// seconds; any other text that starts like one is shown as it stands.
TEST(JetDates, ShortFormOnlyOfTheStoredShapes) {
    const std::pair<const char*, const char*> cases[] = {
        {"2024-03-15 14:30", "15.03.2024 14:30"},
        {"2024-03-15 00:00", "15.03.2024"},
        {"2024-03-15 00:00:01", "15.03.2024 00:00:01"},
        {"2024-03-15T14:30:05", nullptr},
        {"2024-03-15 14:30:05.5", nullptr},
        {"2024-03-15 14:3", nullptr},
        {"2024-03-15 14-30", nullptr},
        {"2024-3-15", nullptr},
        {"2024-03-1X", nullptr},
        {"2024-03-15 ", nullptr},
    };
    for (const auto& [iso, shown] : cases) {
        SCOPED_TRACE(iso);
        char room[kShortDateRoom];
        const std::size_t n = WriteShortDate(iso, room);
        EXPECT_EQ(n ? std::optional<std::string>(std::string(room, n)) : std::nullopt,
                  shown ? std::optional<std::string>(shown) : std::nullopt);
        EXPECT_EQ(IsoToShortDate(iso), shown ? std::optional<std::string>(shown) : std::nullopt);
    }
}

TEST(PlainNumber, RegionalText) {
    const std::pair<double, const char*> cases[] = {{106.2, "106,2"},
                                                    {0, "0"},
                                                    {-3.5, "-3,5"},
                                                    {1234567.25, "1234567,25"},
                                                    {0.1 + 0.2, "0,3"},
                                                    {100, "100"},
                                                    {123456789012345678.0, "1,23456789012346E+17"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(PlainNumberText(v), text) << v;
}

TEST(SqlTextQuoting, DoublesApostrophesAndDropsNul) {
    EXPECT_EQ(SqlText("ABC"), "ABC");
    EXPECT_EQ(SqlText(std::string("A\0'B\0", 5)), "A''B");
    EXPECT_EQ(SqlText("O'NEIL"), "O''NEIL");
    EXPECT_EQ(SqlText("''"), "''''");
    EXPECT_EQ(SqlText("ŞEKER \"X\""), "ŞEKER \"X\"");
}

}  // namespace
}  // namespace kavorin::db
