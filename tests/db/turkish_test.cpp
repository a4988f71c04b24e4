/*
 * Tests the Turkish case-blind text order and the Jet-style LIKE matcher, first by calling
 * TurkishCollator::Compare and JetLike on tables of cases, then through SQL on a TRNOCASE column.
 * The TurkishSql fixture fills table K with eighteen names, and each SQL test reads back its first
 * column. CaseBlindCases is run both in the default locale and under tr_TR.UTF-8, so the results
 * must not depend on the C library's case mapping.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/TurkishText.h"
#include "support/RunEngineSql.h"

namespace kavorin::db {
namespace {

// Reduces a comparison result to -1, 0 or 1, since only the sign of Compare is checked; for
// example Sign(-7) gives -1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(TurkishCollation, EqualityWithoutCase) {
    const TurkishCollator coll;
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"istanbul", "İSTANBUL", 0},
        {"ırmak", "IRMAK", 0},
        {"ILIK", "ılık", 0},
        {"şeker", "ŞEKER", 0},
        {"çağrı", "ÇAĞRI", 0},
        {"ödeme", "ÖDEME", 0},
        {"iri", "IRI", 1},
        {"IRI", "İRİ", -1},
        {"abc", "ABD", -1},
        {"", "", 0},
        {"A", "", 1},
        {"ab", "abc", -1},
        {"I\u0307", "i", 0},  // I + combining dot above is İ
        {"C\u0327A", "CB", 1},
    };
    // Each case is checked both ways, so the order must be antisymmetric: {"iri", "IRI", 1} also
    // requires Compare("IRI", "iri") to be negative, because dotless ı sorts before dotted i.
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(coll.Compare(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Sign(coll.Compare(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(TurkishCollation, AsciiFastPathAgreesWithCollator) {
    // Texts that differ only after an ASCII prefix go through the collator; the fast path must
    // order pure-ASCII texts the same way, or an index on a TRNOCASE column would break.
    const TurkishCollator coll;
    // A fixed seed makes the 5000 pairs the same on every run, so a failure repeats.
    std::mt19937 rng(42);
    const std::string alphabet = " -.,0129AaBbCcHhIiJjOoSsUuZz_/:'";
    const auto randomText = [&] {
        std::string s;
        const int n = static_cast<int>(rng() % 6);
        for (int i = 0; i < n; ++i) s += alphabet[rng() % alphabet.size()];
        return s;
    };
    // A non-ASCII ignorable-free suffix forces the collator path; "ğ" sorts the same after
    // equal prefixes, so Compare(a+"ğ", b+"ğ") must agree with Compare(a, b) when neither is
    // a prefix of the other.
    for (int i = 0; i < 5000; ++i) {
        // The alphabet has no x or y, so a holds a single x at its end and b a single y at its
        // end; neither can then be a prefix of the other, which the comparison with the added "ğ"
        // relies on.
        const std::string a = randomText() + "x", b = randomText() + "y";
        const int fast = Sign(coll.Compare(a, b));
        const int slow = Sign(coll.Compare(a + "ğ", b + "ğ"));
        ASSERT_EQ(fast, slow) << "'" << a << "' vs '" << b << "'";
    }
}

TEST(JetLikeMatch, Patterns) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"ALİ VELİ", "*ALİ*", true},
        {"ali veli", "*ALİ*", true},
        {"ALI VELI", "*ALİ*", false},
        {"KALIP", "*ALI*", true},
        {"kalıp", "*ALI*", true},
        {"AB123", "AB*", true},
        {"ab123", "AB*", true},
        {"XAB", "AB*", false},
        {"A1C", "A?C", true},
        {"AC", "A?C", false},
        {"A1C", "A#C", true},
        {"AXC", "A#C", false},
        {"B", "[ABC]", true},
        {"D", "[A-C]", false},
        {"D", "[!A-C]", true},
        {"b", "[A-C]", true},
        {"*", "[*]", true},
        {"a*b", "a[*]b", true},
        {"ŞEKER", "ş*", true},
        {"", "*", true},
        {"", "", true},
        {"X", "", false},
        {"abc", "a*c*", true},
        {"abc", "[abc", false},
        {"5321234567", "5*", true},
        {"05321234567", "5*", false},
        {"ÇAĞ", "çağ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JetLike(c.text, c.pattern), c.match) << c.text << " LIKE " << c.pattern;
}

// Builds a temporary database with table K, whose ad column uses TRNOCASE, and fills it with names
// in dotted and dotless pairs (İpek and ipek, Irmak and ılgın) plus an apostrophe (O'NEIL).
class TurkishSql : public test::TempDb {
  protected:
    void SetUp() override {
        TempDb::SetUp();
        kavorin::testing::RunEngineSql(
            db, "CREATE TABLE K (id INTEGER PRIMARY KEY AUTOINCREMENT, ad TEXT COLLATE TRNOCASE);");
        for (const char* name :
             {"ÇINAR", "can", "Dilek", "ğ", "GÜL", "Hasan", "ılgın", "İpek", "Irmak", "ömer", "Oya",
              "şule", "Selin", "Ümit", "Uğur", "zeki", "ipek", "O'NEIL"}) {
            // No row has id 0, because AUTOINCREMENT numbers from 1, so this opens an empty
            // recordset used only to add one row.
            auto rs = db.OpenRecordset("SELECT * FROM K WHERE id = 0");
            rs.AddNew();
            rs.Set("ad", name);
            rs.Update();
        }
    }
    // Collects the text of the first column of every row, in the order the engine returns them.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> out;
        for (auto rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) out.push_back(rs.Text(0));
        return out;
    }
};

TEST_F(TurkishSql, OrderByIsTurkishAlphabetical) {
    const std::vector<std::string> expected = {"can",   "ÇINAR", "Dilek", "GÜL",  "ğ",      "Hasan",
                                               "ılgın", "Irmak", "İpek",  "ipek", "O'NEIL", "Oya",
                                               "ömer",  "Selin", "şule",  "Uğur", "Ümit",   "zeki"};
    // The collation counts İpek and ipek as equal, so id breaks the tie and the insertion order
    // puts İpek first.
    auto got = Column("SELECT ad FROM K ORDER BY ad, id");
    EXPECT_EQ(got, expected);
}

struct SqlCase {
    std::string sql;
    std::vector<std::string> rows;
};

// Each case pairs a query with its expected rows: 'İPEK' matches both İpek and ipek, while 'irmak'
// matches nothing because Irmak begins with a dotless I.
std::vector<SqlCase> CaseBlindCases() {
    return {
        {"SELECT ad FROM K WHERE ad = 'İPEK' ORDER BY id", {"İpek", "ipek"}},
        {"SELECT ad FROM K WHERE ad='IRMAK'", {"Irmak"}},
        {"SELECT ad FROM K WHERE ad = 'irmak'", {}},
        {"SELECT ad FROM K WHERE ad LIKE 'ş*'", {"şule"}},
        {"SELECT ad FROM K WHERE ad LIKE '*I*' ORDER BY ad", {"ÇINAR", "ılgın", "Irmak", "O'NEIL"}},
        {"SELECT ad FROM K WHERE ad LIKE '[!a-z]*' AND ad LIKE '?[Ğ]'", {}},
        {"SELECT ad FROM K WHERE ad LIKE '[abc' ", {}},
        {"SELECT ad FROM K WHERE ad <> 'ipek' AND ad LIKE '*pek'", {}},
        {"SELECT DISTINCT(ad) FROM K WHERE ad LIKE 'i*'", {"İpek"}},
        {"select distinct(AD) from K where AD like 'İ*'", {"İpek"}},
        {"SELECT ad FROM K WHERE ad = '" + SqlText("O'NEIL") + "'", {"O'NEIL"}},
    };
}

TEST_F(TurkishSql, EqualsLikeDistinctWithoutCase) {
    for (const auto& c : CaseBlindCases()) EXPECT_EQ(Column(c.sql), c.rows) << c.sql;
}

// The workshop's computers run the Turkish locale, whose C library lowers I to ı and raises i to
// İ: SQL words and names must read the same there ("DISTINCT" once taken for a name listed a
// dealer once per open record).
TEST_F(TurkishSql, WordsAndNamesReadTheSameUnderTheTurkishLocale) {
    // The name is copied because the pointer setlocale returns may be overwritten by the next
    // call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "tr_TR.UTF-8")) GTEST_SKIP() << "tr_TR.UTF-8 is not installed";
    for (const auto& c : CaseBlindCases()) EXPECT_EQ(Column(c.sql), c.rows) << c.sql;
    // DISTINCT must fold İpek and ipek into a single record, not list each spelling.
    EXPECT_EQ(db.OpenRecordset("SELECT DISTINCT(ad) FROM K WHERE ad LIKE 'i*'").RecordCount(), 1);
    std::setlocale(LC_ALL, before.c_str());
}

TEST_F(TurkishSql, GroupByFoldsCase) {
    // LIKE 'ipek', which has no wildcards, matches both spellings, and GROUP BY must fold them
    // into one group with a count of 2.
    auto rs = db.OpenRecordset("SELECT ad, Count(*) FROM K WHERE ad LIKE 'ipek' GROUP BY ad");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Number(1), 2);
}

}  // namespace
}  // namespace kavorin::db
