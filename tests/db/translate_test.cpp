/*
 * Tests the Jet-to-SQL translation layer. TranslateJet writes SQLite text and TranslateJetPg
 * writes the server dialect; both rewrite Jet constructs and append an ordering so that every
 * result list comes in a total order. TranslateJetPg also takes column facts and a per-table key
 * lookup, which decide the NULLS placement and the key that ends an order. The rest checks Jet
 * date literals against ISO text and the day.month.year short form, PlainNumberText against a
 * comma-decimal %.15g reference over many random amounts, and SqlText quoting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/PgDialect.h"
#include "platform/db/SqlText.h"

namespace kavorin::db {
namespace {

// Each case pairs Jet text with SQLite text. The trailing semicolon is dropped and, with no order
// given, ORDER BY rowid is appended. Dates inside # are month first, so #1/2/3# is 2003-01-02 and
// a time without seconds gets :00. TOP n becomes LIMIT n after the order. True and False become 1
// and 0, & becomes ||, and only a bare name minus a bare name becomes JETMINUS. Quoted text is
// left alone, and a double-quoted string is single-quoted with its apostrophe doubled.
TEST(JetTranslate, Constructs) {
    struct Case {
        const char* jet;
        const char* sqlite;
    };
    const Case cases[] = {
        {"SELECT * FROM Kayit Where Kayitno=1;",
         "SELECT * FROM Kayit Where Kayitno=1 ORDER BY rowid"},
        {"SELECT * FROM parcahar WHERE pharid = 0 ;",
         "SELECT * FROM parcahar WHERE pharid = 0 ORDER BY rowid"},
        {"SELECT * FROM Kasa WHERE kasatarih >=#3/1/2024# AND kasatarih<=#3/31/2024#",
         "SELECT * FROM Kasa WHERE kasatarih >='2024-03-01' AND kasatarih<='2024-03-31' "
         "ORDER BY rowid"},
        {"SELECT * FROM K WHERE Geltar>=#1/5/2024 14:30#",
         "SELECT * FROM K WHERE Geltar>='2024-01-05 14:30:00' ORDER BY rowid"},
        {"SELECT * FROM K WHERE Geltar=#1/2/3#",
         "SELECT * FROM K WHERE Geltar='2003-01-02' ORDER BY rowid"},
        {"SELECT TOP 200 a,b FROM Parca WHERE paradet > 0 ORDER BY parcakodu;",
         "SELECT a,b FROM Parca WHERE paradet > 0 ORDER BY parcakodu, rowid LIMIT 200"},
        {"select top 5 * from Kayit", "select * from Kayit ORDER BY rowid LIMIT 5"},
        {"SELECT * FROM Parca WHERE parminuyar = True AND x = false",
         "SELECT * FROM Parca WHERE parminuyar = 1 AND x = 0 ORDER BY rowid"},
        {"SELECT DISTINCT(Gelyer) FROM Kayit WHERE kalan > 0",
         "SELECT DISTINCT Gelyer FROM Kayit WHERE kalan > 0 ORDER BY Gelyer"},
        {"SELECT SUM(Onarbittar - Geltar) FROM Kayit",
         "SELECT SUM(JETMINUS(Onarbittar,Geltar)) FROM Kayit"},
        {"SELECT a,Onarbittar-Geltar,b FROM Kayit",
         "SELECT a,JETMINUS(Onarbittar,Geltar),b FROM Kayit ORDER BY rowid"},
        {"SELECT a*b-c FROM T", "SELECT a*b-c FROM T ORDER BY rowid"},
        {"SELECT a-b*c FROM T", "SELECT a-b*c FROM T ORDER BY rowid"},
        {"SELECT * FROM T WHERE a = 'It''s #1/2/3# TOP 5 True;'",
         "SELECT * FROM T WHERE a = 'It''s #1/2/3# TOP 5 True;' ORDER BY rowid"},
        {"SELECT * FROM T WHERE a = \"x'y\"", "SELECT * FROM T WHERE a = 'x''y' ORDER BY rowid"},
        {"SELECT a & b FROM T", "SELECT a || b FROM T ORDER BY rowid"},
    };
    for (const auto& c : cases) EXPECT_EQ(TranslateJet(c.jet).sql, c.sqlite) << c.jet;
}

// The table is the one named after FROM. selectListEnd marks where FROM starts in the translated
// text only for a plain single-table select; aggregates, DISTINCT, GROUP BY or several tables give
// npos, while TOP still counts as plain.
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
            // The offset is checked against the translated text, not the Jet text, so a removed
            // TOP 10 must already be allowed for.
            EXPECT_EQ(t.sql.substr(t.selectListEnd, 4), "FROM") << c.jet;
        }
    }
}

// A text that cannot be a whole statement is refused by both dialects' writers alike, with the
// layer's syntax error, before either writes a clause of it.
TEST(JetTranslate, MalformedTextsAreSyntaxErrorsOnBothWriters) {
    // The lookup returns the same quoted key for every table, so the server writer never lacks a
    // key for its order.
    const auto noKey = [](std::string_view) { return std::string("\"kayitno\""); };
    // Both writers sit in one array, so each bad text goes through each of them the same way.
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
             "SELECT (SELECT TOP 5 PERCENT a FROM t) FROM u",
             "",
             " ; ",
         }) {
        for (const auto& write : writers) {
            try {
                // Reaching ADD_FAILURE means the text was accepted; any exception other than
                // DbError escapes and fails the test.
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
    // A bracketed name stays one column even with a comma inside, becoming "a,b", and GROUP
    // BY[Marka], with no blank before the bracket, gives the lowercased "marka".
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT Marka, Model FROM Model GROUP BY Marka, Model",
         " ORDER BY Marka NULLS FIRST, Model NULLS FIRST"},
        {"SELECT [a,b], Count(*) FROM t GROUP BY [a,b]", " ORDER BY \"a,b\" NULLS FIRST"},
        {"SELECT Marka, Count(*) FROM Model GROUP BY[Marka]", " ORDER BY \"marka\" NULLS FIRST"},
    };
    for (const auto& [jet, order] : cases) {
        const std::string sql = TranslateJetPg(jet, {}, key).sql;
        // Only the tail is compared, because the server writer may also change the select list,
        // for example by adding aliases.
        EXPECT_TRUE(sql.ends_with(order)) << sql;
    }
}

// Every list comes in a total order, the same in both writers: the key ends an order that can
// tie (in the direction of its last item) and orders a list that names none; a grouped or
// DISTINCT list is ordered by its columns; a list of one row, a union and several tables stay as
// written.
TEST(JetTranslate, EveryListHasATotalOrder) {
    // Only Kayitno is the row key, Kayitno and Degsay are the only columns that cannot be Null,
    // and every column is given TRNOCASE.
    const ColumnLookup facts = [](std::string_view, std::string_view column) {
        ColumnFacts f;
        f.rowKey = column == "Kayitno";
        f.notNull = f.rowKey || column == "Degsay";
        f.collation = "TRNOCASE";
        return f;
    };
    // Only Kayit has a key; any other table gets the empty text.
    const auto key = [](std::string_view table) {
        return table == "Kayit" ? std::string("\"kayitno\"") : std::string();
    };
    struct Case {
        const char* jet;
        const char* sqlite;
        const char* server;
    };
    // On the server, an ascending nullable item gets NULLS FIRST and a descending one NULLS LAST,
    // while a column that cannot be Null gets neither. The key is appended unless the order
    // already ends with it, as with Kayitno DESC. Bracketed names become lowercased quoted names,
    // and an aggregate or the first item of a union gets an AS alias.
    const Case cases[] = {
        {"SELECT a FROM Kayit", "SELECT a FROM Kayit ORDER BY rowid",
         "SELECT a FROM Kayit ORDER BY \"kayitno\""},
        {"SELECT TOP 9 a FROM Kayit WHERE b = 1 ORDER BY Geltar DESC",
         "SELECT a FROM Kayit WHERE b = 1 ORDER BY Geltar DESC, rowid LIMIT 9",
         "SELECT a FROM Kayit WHERE b = 1 ORDER BY Geltar DESC NULLS LAST, \"kayitno\" LIMIT 9"},
        {"SELECT a FROM Kayit ORDER BY b DESC, c", "SELECT a FROM Kayit ORDER BY b DESC, c, rowid",
         "SELECT a FROM Kayit ORDER BY b DESC NULLS LAST, c NULLS FIRST, \"kayitno\""},
        {"SELECT a FROM Kayit ORDER BY b, Kayitno DESC",
         "SELECT a FROM Kayit ORDER BY b, Kayitno DESC",
         "SELECT a FROM Kayit ORDER BY b NULLS FIRST, Kayitno DESC"},
        // The key is never Null: ordered as its index orders it.
        {"SELECT TOP 5 a FROM Kayit ORDER BY Kayit.Kayitno",
         "SELECT a FROM Kayit ORDER BY Kayit.Kayitno LIMIT 5",
         "SELECT a FROM Kayit ORDER BY Kayit.Kayitno LIMIT 5"},
        // A NOT NULL column too, so that its index gives the order read backwards.
        {"SELECT a FROM Kayit ORDER BY Degsay DESC",
         "SELECT a FROM Kayit ORDER BY Degsay DESC, rowid",
         "SELECT a FROM Kayit ORDER BY Degsay DESC, \"kayitno\""},
        {"SELECT DISTINCT [Degsay], a FROM Kayit",
         "SELECT DISTINCT [Degsay], a FROM Kayit ORDER BY [Degsay], a",
         "SELECT DISTINCT \"degsay\", a FROM Kayit ORDER BY \"degsay\", a NULLS FIRST"},
        {"SELECT a FROM Kayit WHERE b IN (SELECT c FROM T) ORDER BY d",
         "SELECT a FROM Kayit WHERE b IN (SELECT c FROM T) ORDER BY d, rowid",
         "SELECT a FROM Kayit WHERE b IN (SELECT c FROM T) ORDER BY d NULLS FIRST, \"kayitno\""},
        {"SELECT DISTINCT(a) FROM Kayit", "SELECT DISTINCT a FROM Kayit ORDER BY a",
         "SELECT DISTINCT a FROM Kayit ORDER BY a NULLS FIRST"},
        {"SELECT DISTINCT a, [b c] FROM Kayit ORDER BY a DESC",
         "SELECT DISTINCT a, [b c] FROM Kayit ORDER BY a DESC, [b c]",
         "SELECT DISTINCT a, \"b c\" FROM Kayit ORDER BY a DESC NULLS LAST, \"b c\" NULLS FIRST"},
        {"SELECT a, Count(*) FROM Kayit GROUP BY a, b HAVING Count(*) > 1",
         "SELECT a, Count(*) FROM Kayit GROUP BY a, b HAVING Count(*) > 1 ORDER BY a, b",
         "SELECT a, Count(*) AS \"Count(*)\" FROM Kayit GROUP BY a, b HAVING Count(*) > 1 "
         "ORDER BY a NULLS FIRST, b NULLS FIRST"},
        {"SELECT Count(*) FROM Kayit WHERE a = 1", "SELECT Count(*) FROM Kayit WHERE a = 1",
         "SELECT Count(*) AS \"Count(*)\" FROM Kayit WHERE a = 1"},
        {"SELECT a FROM Kayit UNION SELECT a FROM T", "SELECT a FROM Kayit UNION SELECT a FROM T",
         "SELECT a AS \"a\" FROM Kayit UNION SELECT a FROM T"},
        {"SELECT a FROM Kayit, T", "SELECT a FROM Kayit, T", "SELECT a FROM Kayit, T"},
        // A subquery's TOP n is its LIMIT n, written where it closes.
        {"SELECT a, (SELECT TOP 1 b FROM T WHERE T.c = Kayit.c ORDER BY T.Kayitno ) AS d FROM "
         "Kayit",
         "SELECT a, (SELECT b FROM T WHERE T.c = Kayit.c ORDER BY T.Kayitno LIMIT 1) AS d FROM "
         "Kayit ORDER BY rowid",
         "SELECT a, (SELECT b FROM T WHERE T.c = Kayit.c ORDER BY T.Kayitno LIMIT 1) AS d FROM "
         "Kayit ORDER BY \"kayitno\""},
        {"SELECT TOP 3 a FROM Kayit WHERE b IN (SELECT DISTINCT TOP 2 c FROM T ORDER BY d) "
         "ORDER BY a",
         "SELECT a FROM Kayit WHERE b IN (SELECT DISTINCT c FROM T ORDER BY d LIMIT 2) ORDER BY "
         "a, rowid LIMIT 3",
         "SELECT a FROM Kayit WHERE b IN (SELECT DISTINCT c FROM T ORDER BY d NULLS FIRST LIMIT "
         "2) ORDER BY a NULLS FIRST, \"kayitno\" LIMIT 3"},
    };
    for (const auto& c : cases) {
        // Both writers get the same facts, so any difference between the two outputs comes from
        // the dialect alone.
        EXPECT_EQ(TranslateJet(c.jet, facts).sql, c.sqlite) << c.jet;
        EXPECT_EQ(TranslateJetPg(c.jet, facts, key).sql, c.server) << c.jet;
    }
}

// A TOP beyond any count of rows is read as written.
TEST(JetTranslate, AHugeTopIsReadAsWritten) {
    // The count 10^20 is beyond the range of a 64-bit integer; the LIMIT keeps the same digits,
    // with no clamp.
    const JetTranslation tr =
        TranslateJet("SELECT TOP 100000000000000000000 adsoy FROM Kayit ORDER BY Evtel");
    EXPECT_EQ(tr.sql, "SELECT adsoy FROM Kayit ORDER BY Evtel, rowid LIMIT 100000000000000000000");
}

// A two-digit year 99 gives 1999 and a one-digit 3 gives 2003; the hour 9 is padded to 09;
// 2/29/2023 is refused because 2023 is not a leap year. The short form drops a midnight time and
// refuses text that holds only a time.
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
    // A time of 00:00 is dropped but 00:00:01 is kept. A T separator, fractional seconds, a
    // one-digit minute, an unpadded month, a letter in the day and a trailing blank are all
    // refused.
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
        // WriteShortDate returns the count of characters it wrote, 0 when it refuses the text; its
        // result must match IsoToShortDate in every case.
        char room[kShortDateRoom];
        const std::size_t n = WriteShortDate(iso, room);
        EXPECT_EQ(n ? std::optional<std::string>(std::string(room, n)) : std::nullopt,
                  shown ? std::optional<std::string>(shown) : std::nullopt);
        EXPECT_EQ(IsoToShortDate(iso), shown ? std::optional<std::string>(shown) : std::nullopt);
    }
}

TEST(PlainNumber, RegionalText) {
    // The decimal separator is a comma. 0.1 + 0.2 shows 0,3 because 15 significant digits round
    // away the binary error, and -0.0 shows 0. Fifteen nines stay plain, but 1e15 switches to E
    // notation and the 18-digit value is rounded to 15 digits.
    const std::pair<double, const char*> cases[] = {{106.2, "106,2"},
                                                    {0, "0"},
                                                    {-3.5, "-3,5"},
                                                    {1234567.25, "1234567,25"},
                                                    {0.1 + 0.2, "0,3"},
                                                    {100, "100"},
                                                    {-42, "-42"},
                                                    {999999999999999.0, "999999999999999"},
                                                    {-999999999999999.0, "-999999999999999"},
                                                    {1e15, "1E+15"},
                                                    {-0.0, "0"},
                                                    {123456789012345678.0, "1,23456789012346E+17"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(PlainNumberText(v), text) << v;

    // Amounts with kuruş are written apart from the general form: both give the same text, near
    // the edges of that way too.
    const auto general = [](double v) {
        char c[64];
        std::string t(c, static_cast<std::size_t>(std::snprintf(c, sizeof c, "%.15g", v)));
        for (char& ch : t) ch = ch == '.' ? ',' : ch == 'e' ? 'E' : ch;
        return t;
    };
    // A fixed seed makes the same values on every run.
    std::mt19937_64 random(48);
    // Hand-picked edges: single cents, half cents, values on both sides of 1e13, tiny values, and
    // decimals such as 2.675 that binary cannot hold exactly.
    std::vector<double> values = {0.01,        -0.01,      0.05,  0.1,     0.105, 9999999999999.99,
                                  1e13 - 0.01, 1e13 + 0.5, 0.004, 1.0 / 3, 2.675, 1e-5};
    for (int i = 0; i < 200000; ++i) {
        // The cents fall in [-1e15, 1e15); dividing by 100 gives amounts below 1e13 with two
        // decimals, and every third value is divided by 1000 for three. The second value is a
        // random 53-bit integer, exact in a double, scaled by a power of two from 2^0 down to
        // 2^-59.
        const auto cents =
            static_cast<std::int64_t>(random() % 2000000000000000ULL) - 1000000000000000;
        values.push_back(static_cast<double>(cents) / (i % 3 == 0 ? 1000 : 100));
        values.push_back(
            std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 60)));
    }
    // ASSERT stops at the first mismatch instead of reporting up to 400000 failures.
    for (const double v : values) ASSERT_EQ(PlainNumberText(v), general(v)) << v;
}

// Apostrophes are doubled, NUL bytes are removed, double quotes and multi-byte letters pass
// unchanged, and no enclosing quotes are added.
TEST(SqlTextQuoting, DoublesApostrophesAndDropsNul) {
    EXPECT_EQ(SqlText("ABC"), "ABC");
    // The length 5 keeps both embedded NUL bytes, which a plain C string would cut off.
    EXPECT_EQ(SqlText(std::string("A\0'B\0", 5)), "A''B");
    EXPECT_EQ(SqlText("O'NEIL"), "O''NEIL");
    EXPECT_EQ(SqlText("''"), "''''");
    EXPECT_EQ(SqlText("ŞEKER \"X\""), "ŞEKER \"X\"");
}

}  // namespace
}  // namespace kavorin::db
