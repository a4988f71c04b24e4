// Conditions the translator adds so that an index can answer: they must never change a result.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/TurkishText.h"
#include "support/RunEngineSql.h"

namespace kavorin::db {
namespace {

// Each row pairs a pattern with the low and high texts expected for it. The high bound raises the
// last literal character to the next one in the order and lowercases it: "AB*" gives "AB" to "Ac".
// When that character has no successor, the step moves one place left: "AZ*" gives "b". Rows whose
// pattern opens with "*", "?" or a set of several characters, and the empty pattern, carry nullptr
// for both bounds.
TEST(JetLikeRange, BoundsOfLiteralStart) {
    // After "z" the range is open: no text bounds every text that starts with it.
    const char* const kAfterZ = "";
    const test::RangeCase cases[] = {
        {"AB*", "AB", "Ac"},
        {"ab*", "ab", "ac"},
        {"I*", "I", "j"},
        {"ı*", "ı", "j"},
        {"İ*", "İ", "j"},
        {"i*", "i", "j"},
        {"H*", "H", "ı"},
        {"C*", "C", "d"},
        {"Ç*", "Ç", "d"},
        {"Ğ*", "Ğ", "h"},
        {"ÖZ*", "ÖZ", "p"},
        {"53*", "53", "54"},
        {"9*", "9", "a"},
        {"AZ*", "AZ", "b"},
        {"A?C", "A", "b"},
        {"AB", "AB", "Ac"},
        {"AÉ*", "A", "b"},
        {"O'N*", "O'N", "O'o"},
        {"*AB", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"?B*", nullptr, nullptr},
        {"Z*", "Z", kAfterZ},
        {"ZZ*", "ZZ", kAfterZ},
        {"ZEK*", "ZEK", "ZEl"},
        {"ZA9Z", "ZA9Z", "ZAa"},
        {"[A]B*", "AB", "Ac"},
        {"[AB]*", nullptr, nullptr},
        {"[!A]*", nullptr, nullptr},
        // A space, punctuation mark or symbol sorts before every digit and letter.
        {"AB-*", "AB-", "AB0"},
        {"z-*", "z-", "z0"},
        {"-*", "-", "0"},
        {" Z*", " Z", "0"},
        {"5[*]*", "5*", "50"},
        {"2[?]5*", "2?5", "2?6"},
        {"%*", "%", "0"},
        // A digit: from "0" up to the first letter.
        {"#*", "0", "a"},
        {"5#*", "50", "5a"},
    };
    // ExpectRanges gets each pattern's range from JetLikePrefixRange and checks it against the
    // row.
    test::ExpectRanges(cases, [](const char* p) { return JetLikePrefixRange(p); });
}

// Brute-force check of the same function: any text that JetLike matches must sort at or above the
// low bound and below the high bound under the Turkish collator.
TEST(JetLikeRange, EveryMatchLiesInTheRange) {
    // Every text of up to three pieces, with the letters whose case or marks move them in the
    // Turkish order (decomposed İ, Ç and Ö among them).
    const std::vector<std::string> pieces = {
        "a",       "A",       "b",      "c",      "C",     "ç",       "Ç",      "C\u0327", "d",
        "g",       "ğ",       "Ğ",      "h",      "H",     "ı",       "I",      "i",       "İ",
        "I\u0307", "i\u0307", "j",      "o",      "ö",     "O\u0308", "z",      "9",       "0",
        "1",       "\u0301",  " ",      "Z",      "-",     "*",       "\u0661", "\u0292",  "\u017E",
        "z\u030C", "Z\u0307", "\u03C9", "\u4E2D", "\uFFFF"};
    // Starts from the empty text. The 41 pieces give 1 + 41 + 1681 + 68921 = 70644 texts in all.
    std::vector<std::string> texts = {""};
    // Each pass appends one piece to every text of the previous length, and to no others. from and
    // to mark where that length begins and ends in texts.
    for (std::size_t from = 0, len = 0; len < 3; ++len) {
        // The size is fixed before the inner loop because push_back grows texts while it runs.
        // Without this, the new texts would be extended again in the same pass.
        const std::size_t to = texts.size();
        for (std::size_t t = from; t < to; ++t)
            for (const auto& p : pieces) texts.push_back(texts[t] + p);
        from = to;
    }
    const TurkishCollator coll;
    for (const char* pattern :
         {"A*", "C*", "ç*",  "Ç*",  "G*",  "Ğ*",   "h*",   "I*",  "ı*",   "İ*",
          "i*", "O*", "ö*",  "9*",  "0*",  "10*",  "Iİ*",  "ıi*", "ac?*", "A9",
          "Ca", "z*", "Z*",  "zz*", "AZ*", "ÖZ*",  "az9*", "Z-*", "A-*",  "zı*",
          "-*", " *", "9-*", "#*",  "9#*", "[z]*", "9[*]*"}) {
        // Every pattern in this list has a literal start, so a missing range fails the test at
        // once.
        const auto range = JetLikePrefixRange(pattern);
        ASSERT_TRUE(range) << pattern;
        int matches = 0;
        for (const auto& t : texts) {
            if (!JetLike(t, pattern)) continue;
            ++matches;
            ASSERT_GE(coll.Compare(t, range->low), 0) << "'" << t << "' LIKE " << pattern;
            // An empty high bound means the range has no upper end, as after "z", so only the low
            // bound is checked.
            if (!range->high.empty())
                ASSERT_LT(coll.Compare(t, range->high), 0) << "'" << t << "' LIKE " << pattern;
        }
        // A pattern with no match among the texts would pass without testing anything, so at least
        // one match is required.
        EXPECT_GT(matches, 0) << pattern;
    }
}

// Table K with two collated text columns (ad, durum), one text column without a collation (kod)
// and an integer column (sayi), each with its own index.
class IndexedForms : public test::TempDb {
  protected:
    void SetUp() override {
        TempDb::SetUp();
        kavorin::testing::RunEngineSql(db, R"(
            CREATE TABLE K (id INTEGER PRIMARY KEY AUTOINCREMENT, ad TEXT COLLATE TRNOCASE,
                durum TEXT COLLATE TRNOCASE, kod TEXT, sayi INTEGER);
            CREATE INDEX K_ad ON K (ad);
            CREATE INDEX K_durum ON K (durum);
            CREATE INDEX K_kod ON K (kod);
            CREATE INDEX K_sayi ON K (sayi);
        )");
        // 25 entries: the closing nullptr adds a row whose ad and kod are NULL. The mixed case and
        // decomposed forms are there to exercise the Turkish order.
        const char* names[] = {
            "ABC",       "abd", "AC",   "ıLGIN", "Irmak",  "İpek", "ipek", "I\u0307NCE", "ÇAY",
            "C\u0327AM", "can", "ğ",    "Gül",   "HASAN",  "9A",   "10B",  "1",          "",
            "O'NEIL",    "Öz",  "ÖZER", "zeki",  "ZÜMRÜT", "zz",   nullptr};
        // The fifth slot is nullptr, so states[n % 5] leaves durum NULL on every fifth row.
        const char* states[] = {"TAMAMLANDI", "tamamlandı", "TAMAMLANDİ", "TESLİM EDİLECEK",
                                nullptr};
        int n = 0;
        for (const char* name : names) {
            // This condition selects no existing row, so the recordset serves only to add one.
            auto rs = db.OpenRecordset("SELECT * FROM K WHERE id = 0");
            rs.AddNew();
            if (name) rs.Set("ad", name);
            if (const char* s = states[n % 5]) rs.Set("durum", s);
            if (name) rs.Set("kod", name);
            // sayi is NULL when n is a multiple of 3 and n * 7 otherwise; for example, n = 1 gives
            // 7 and n = 3 gives NULL.
            rs.Set("sayi", n % 3 ? Value(n * 7) : Value());
            rs.Update();
            ++n;
        }
    }
    // The rows of a text through the layer and as the plain translation gives them.
    static std::vector<std::string> Rows(Recordset& rs) {
        // The result is flat: the field names first, then every field's text, row after row. Rows
        // and PlainRows can then be compared with a single equality.
        std::vector<std::string> out;
        for (int c = 0; c < rs.FieldCount(); ++c) out.push_back(rs.FieldName(c));
        for (; !rs.Eof(); rs.MoveNext())
            for (int c = 0; c < rs.FieldCount(); ++c) out.push_back(rs.Text(c));
        return out;
    }
    // Runs TranslateJet's SQL straight on the SQLite handle, without the recordset layer, to give
    // the reference rows.
    std::vector<std::string> PlainRows(const std::string& jet) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        const std::string sql = TranslateJet(jet).sql;
        EXPECT_EQ(
            sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(db), sql.c_str(), -1, &st, nullptr),
            SQLITE_OK);
        const int n = sqlite3_column_count(st);
        for (int c = 0; c < n; ++c) out.push_back(sqlite3_column_name(st, c));
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < n; ++c) {
                const auto* t = sqlite3_column_text(st, c);
                // Each cell is wrapped in a Value and read back with Text(). A NULL cell becomes
                // an empty string.
                const auto v = Value(t ? reinterpret_cast<const char*>(t) : "");
                out.push_back(sqlite3_column_type(st, c) == SQLITE_NULL ? "" : v.Text());
            }
        sqlite3_finalize(st);
        return out;
    }
};

// The recordset's SQL may carry added range conditions, while PlainRows uses the plain
// translation; the rows from both must be equal. The rewritten flag records whether the added
// conditions are expected.
TEST_F(IndexedForms, SameRowsAsThePlainTranslation) {
    struct Case {
        const char* jet;
        bool rewritten;
    };
    const Case cases[] = {
        {"SELECT ad FROM K WHERE ad LIKE 'AB*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'ı*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'I*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'i*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'İ*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'ç*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'C*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'ğ' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE '1*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'ö?*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'O''N*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE id > 3 AND NOT ad LIKE 'i*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'x*' OR ad LIKE 'h*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE '*' ORDER BY id", false},
        {"SELECT ad FROM K WHERE ad LIKE 'z*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'ÖZ*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'ZEK*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE '-*' ORDER BY id", true},
        {"SELECT ad FROM K WHERE ad LIKE 'O['']*' ORDER BY id", true},
        {"SELECT kod FROM K WHERE kod LIKE 'ab*' ORDER BY id", false},   // no collation
        {"SELECT sayi FROM K WHERE sayi LIKE '1*' ORDER BY id", false},  // a number column
    };
    for (const auto& c : cases) {
        auto rs = db.OpenRecordset(c.jet);
        EXPECT_EQ(Rows(rs), PlainRows(c.jet)) << c.jet;
        // A rewrite is detected by " >= ", the lower bound the translator adds.
        EXPECT_EQ(rs.TranslatedSql().find(" >= ") != std::string::npos, c.rewritten)
            << c.jet << " -> " << rs.TranslatedSql();
    }
}

// Checks that SQLite answers a prefix LIKE by searching K_ad between both bounds, rather than
// scanning the table.
TEST_F(IndexedForms, PrefixLikeSearchesTheIndex) {
    auto rs = db.OpenRecordset("SELECT ad FROM K WHERE ad LIKE 'AB*'");
    const std::string plan = "EXPLAIN QUERY PLAN " + rs.TranslatedSql();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(db), plan.c_str(), -1, &st, nullptr),
              SQLITE_OK);
    std::string detail;
    while (sqlite3_step(st) == SQLITE_ROW)
        detail += reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
    sqlite3_finalize(st);
    EXPECT_NE(detail.find("SEARCH K USING"), std::string::npos) << detail;
    EXPECT_NE(detail.find("K_ad (ad>? AND ad<?)"), std::string::npos) << detail;
}

}  // namespace
}  // namespace kavorin::db
