// Searches of a column for a typed term (NameSearch.h) on the run's engine: the rows are those the
// plain Jet LIKE gives, in the search's total order (the key ends it; a group shows its record
// with the least key), whichever way the engine reads them, for terms of any length, common and
// rare; and the list of the customer names that a file's schema step makes and its triggers keep.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "platform/db/ContainsSearch.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultModel.h"
#include "platform/db/Schema.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/SqlText.h"
#include "platform/db/TurkishText.h"
#include "support/ProgramFolder.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

// Every row's texts ("a|b|"), in the order the layer gives them.
std::vector<std::string> Rows(Recordset rs) {
    std::vector<std::string> out;
    for (; !rs.Eof(); rs.MoveNext()) {
        std::string row;
        for (int c = 0; c < rs.FieldCount(); ++c) row += rs.Text(c) + "|";
        out.push_back(std::move(row));
    }
    return out;
}
std::vector<std::string> Rows(const Database& db, const NameSearch& search) {
    return Rows(Recordset(db, search));
}
std::vector<std::string> Rows(const Database& db, const std::string& jet) {
    return Rows(Recordset(db, jet, Recordset::ReadOnly{}));
}

// The same search as a Jet text with a plain LIKE, which compares every row; `key` is the
// table's key.
std::string PlainJet(const NameSearch& s, const std::string& key) {
    std::string columns;
    for (const std::string& c : s.columns) columns += (columns.empty() ? "" : ",") + c;
    std::string where = s.column + " LIKE '" + SqlText(SearchPattern(s)) + "'";
    if (!s.condition.empty()) where += " AND (" + s.condition + ")";
    const std::string top = s.limit > 0 ? "TOP " + std::to_string(s.limit) + " " : "";
    if (s.grouped)
        return "SELECT " + top + columns + " FROM " + s.table + " WHERE " + key +
               " IN (SELECT Min(" + key + ") FROM " + s.table + " WHERE " + where + " GROUP BY " +
               columns + ") ORDER BY " + columns;
    std::string order;
    for (const NameSearch::Order& o : s.order)
        order += (order.empty() ? " ORDER BY " : ", ") + o.column + (o.descending ? " DESC" : "");
    return "SELECT " + top + columns + " FROM " + s.table + " WHERE " + where + order;
}

NameSearch Search(std::string column, NameSearch::Match match, std::string term) {
    NameSearch s;
    s.table = "Kayit";
    s.columns = {"Kayitno", "adsoy", "Gelyer", "Geltar", "SeriNo"};
    s.column = std::move(column);
    s.match = match;
    s.term = std::move(term);
    return s;
}

// The searches the screens make of one typed text: the device search in each order it offers,
// both directions, over every record and over the open ones; the intake's customer finder; a
// contains of the dealer in its order; a starts-with of the name and of the dealer.
std::vector<NameSearch> Searches(const std::string& typed) {
    std::vector<NameSearch> out;
    for (const char* order : {"Kayitno", "adsoy", "Geltar"})
        for (const bool descending : {false, true})
            for (const char* open : {"", "Durumu <> 'TAMAMLANDI'"}) {
                NameSearch s = Search("adsoy", NameSearch::Match::Contains, typed);
                s.order = {{order, descending}};
                s.condition = open;
                s.limit = 250;
                out.push_back(std::move(s));
            }
    NameSearch finder = Search("adsoy", NameSearch::Match::Contains, typed);
    finder.columns = {"Gelyer", "adsoy", "Adres", "Ceptel", "Evtel", "istel", "email", "mustcno"};
    finder.grouped = true;
    finder.wildcards = NameSearch::Wildcards::Literal;
    finder.limit = 200;
    out.push_back(finder);
    // A contains in the column's own order, as the part pickers list the names.
    NameSearch dealers = Search("Gelyer", NameSearch::Match::Contains, typed);
    dealers.order = {{"Gelyer", false}};
    dealers.limit = 200;
    out.push_back(std::move(dealers));
    // Newest first (the dealer's and the serial number's through the index of the folded text),
    // with a limit and without one (as the national id box lists), without one over the open
    // records too (the device search hiding the completed ones), and in the order of the column
    // itself (through the column's own index), as the finders list a number.
    for (const char* column : {"adsoy", "Gelyer", "SeriNo"}) {
        NameSearch s = Search(column, NameSearch::Match::StartsWith, typed);
        s.order = {{"Kayitno", true}};
        s.limit = 250;
        out.push_back(s);
        s.limit = 0;
        out.push_back(s);
        s.condition = "Durumu <> 'TAMAMLANDI'";
        out.push_back(s);
        s.condition.clear();
        s.order = {{column, false}};
        s.limit = 200;
        out.push_back(std::move(s));
    }
    return out;
}

// 12,000 records: names with the letters of the terms below in many places, repeated, in either
// case and Null (a third of them holding "yılmaz", more than a search counts as common), places
// in either case, dealers of a letter with and without its marks ("MÜŞTERİ" beside a "MU" whose
// "Ü" is written as a "U" and a mark after it), arrival dates and serial numbers that tie (a few
// of them the letter alone that the others begin with), a few open records.
class EverySearch : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new testing::ProgramFolder();
        const bool server = folder_->Main().OnServer();
        const std::string date = server ? "to_char(date '2000-01-01' + i % 4000, 'YYYY-MM-DD')"
                                        : "date('2000-01-01', '+' || (i % 4000) || ' days')";
        const std::string serial =
            server ? "lpad((i * 7 % 3000)::text, 5, '0')" : "printf('%05d', i * 7 % 3000)";
        folder_->Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
            "INSERT INTO Kayit (adsoy, Gelyer, Adres, Ceptel, Geltar, SeriNo, Durumu) SELECT "
            "CASE i % 11 WHEN 0 THEN 'ALİ YILMAZ' WHEN 1 THEN 'ali yılmaz' WHEN 2 THEN "
            "'ZEYNEP ÖZER' WHEN 3 THEN 'yılmaz ışık' WHEN 4 THEN 'IŞIK KAYA' WHEN 5 THEN NULL "
            "WHEN 6 THEN 'ÇAĞLA YILMAZ ' || (i % 7) WHEN 7 THEN 'AB' WHEN 8 THEN 'ZEKİ ' || (i % "
            "5) "
            "WHEN 9 THEN 'MEHMET X' ELSE 'HÜLYA ÜNAL' END, "
            "CASE i % 6 WHEN 0 THEN 'MÜŞTERİ' WHEN 1 THEN 'müşteri' WHEN 2 THEN 'BAYİ 1' "
            "WHEN 3 THEN NULL WHEN 4 THEN 'MU\u0308TLU' ELSE 'ZİRVE BAYİ' END, "
            "CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN 'ANKARA' ELSE 'ankara' END, "
            "'5' || (i % 13), " +
            date + ", CASE WHEN i % 1000 = 0 THEN 'S' ELSE 'S' || " + serial + " END" +
            ", CASE WHEN i > 11900 OR i % 97 = 0 THEN 'TEKNİK SERVİSTE' ELSE 'TAMAMLANDI' END "
            "FROM n;");
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static testing::ProgramFolder* folder_;
};
testing::ProgramFolder* EverySearch::folder_ = nullptr;

TEST_F(EverySearch, GivesThePlainLikesRowsInItsOrder) {
    const Database& db = folder_->Main();
    // One and two letters, Turkish letters in either case, common, rare, missing, the empty term,
    // wildcards that act and one written letter for letter.
    for (const char* typed :
         {"Y",  "yı",   "I",      "İ",    "ş",    "X",       "XQ",    "ZE",
          "",   "A?A",  "YILMAZ", "zek",  "ÜNAL", "NCE",     "[A]L",  "MU",
          "mü", "bayi", "s00",    "S0*1", "[!M]", "S0[0-2]", "S[!9]", "[R-T]0"}) {
        for (const NameSearch& s : Searches(typed)) {
            const std::string plain = PlainJet(s, "Kayitno");
            SCOPED_TRACE(plain);
            const std::vector<std::string> rows = Rows(db, plain);
            EXPECT_EQ(Rows(db, s), rows);
            // A list of the search counts its rows at once, as the search's own count reads them.
            EXPECT_EQ(ResultModel::Open(db, s).RowCount(), static_cast<int>(rows.size()));
        }
    }
}

// Each engine reads a search one of three ways, chosen by one rule from the structures it has
// and the count of the term's candidates up to a fixed number (4,000): the structure in its own
// order where that is the order asked for (the file's contains index in the key's order, the list
// of names in the names' order), the candidates sorted where they are fewer, a walk of the order
// where they are not (the candidates as the structure finds them, whatever the screen's
// condition keeps). The statistics are made first, so that nothing but the count decides. The
// file finds a term of three letters or more by its contains index, the server by the list of
// names. Here "YILMAZ" is held by 4,363 records, "ZE" by 2,182, "ZEKİ" by 1,091, "A" by most.
TEST_F(EverySearch, ChoosesItsWayByTheCountOfItsCandidates) {
    enum class Way { Walk, Candidates, SourceInOrder };
    const auto wayOf = [](const std::string& sql) {
        const std::string order = sql.substr(sql.rfind("ORDER BY"));
        if (order.find("kv_ad.ad") != std::string::npos ||
            order.find("ara_Kayit_adsoy") != std::string::npos)
            return Way::SourceInOrder;
        for (const char* source : {"kv_ad", "MATCH"})
            if (sql.find(source) != std::string::npos) return Way::Candidates;
        // A starts-with on the file: the range of the folded texts read through their index, or
        // left to the walk ("+").
        if (sql.find("TRFOLD(") != std::string::npos && sql.find("+TRFOLD(") == std::string::npos)
            return Way::Candidates;
        // On the server, the range of a set written for the index of the folded text.
        if (sql.find("COLLATE \"C\" >= ") != std::string::npos) return Way::Candidates;
        return Way::Walk;
    };
    struct Case {
        const char* typed;
        const char* order;
        bool descending;
        NameSearch::Match match;
        Way onFile, onServer;
        const char* condition = "";
    };
    constexpr auto kContains = NameSearch::Match::Contains;
    const Case cases[] = {
        {"YILMAZ", "Kayitno", true, kContains, Way::SourceInOrder, Way::Walk},
        {"ZEKİ", "Kayitno", true, kContains, Way::SourceInOrder, Way::Candidates},
        {"ZE", "Kayitno", true, kContains, Way::Candidates, Way::Candidates},
        {"A", "Kayitno", true, kContains, Way::Walk, Way::Walk},
        {"YILMAZ", "Geltar", false, kContains, Way::Walk, Way::Walk},
        // The structures' count: the screen's condition keeps a few dozen of them.
        {"YILMAZ", "Geltar", false, kContains, Way::Walk, Way::Walk, "Durumu <> 'TAMAMLANDI'"},
        {"ZEKİ", "Geltar", false, kContains, Way::Candidates, Way::Candidates,
         "Durumu <> 'TAMAMLANDI'"},
        {"ZEKİ", "Geltar", false, kContains, Way::Candidates, Way::Candidates},
        {"ZE", "adsoy", false, kContains, Way::SourceInOrder, Way::SourceInOrder},
        {"ZEKİ", "adsoy", false, kContains, Way::Candidates, Way::SourceInOrder},
        {"BAYİ", "Kayitno", true, NameSearch::Match::StartsWith, Way::Candidates, Way::Walk},
        {"MÜ", "Kayitno", true, NameSearch::Match::StartsWith, Way::Walk, Way::Walk},
        // A pattern that begins with a set: the range of its characters, on the server too.
        {"#", "Kayitno", true, NameSearch::Match::StartsWith, Way::Candidates, Way::Candidates},
        {"[BM]", "Kayitno", true, NameSearch::Match::StartsWith, Way::Walk, Way::Walk},
        // A set left out: the ranges around its characters ("ZİRVE BAYİ" alone, none).
        {"[!BM]", "Kayitno", true, NameSearch::Match::StartsWith, Way::Candidates, Way::Candidates},
        {"[!BMZ]", "Kayitno", true, NameSearch::Match::StartsWith, Way::Candidates,
         Way::Candidates},
        {"[!Z]", "Kayitno", true, NameSearch::Match::StartsWith, Way::Walk, Way::Walk},
    };
    folder_->Exec("ANALYZE");
    const Database& db = folder_->Main();
    for (const Case& c : cases) {
        NameSearch s = Search(c.match == kContains ? "adsoy" : "Gelyer", c.match, c.typed);
        s.order = {{c.order, c.descending}};
        s.condition = c.condition;
        s.limit = 250;
        const Recordset rs(db, s);
        SCOPED_TRACE(rs.TranslatedSql());
        EXPECT_EQ(wayOf(rs.TranslatedSql()), testing::OnPostgres() ? c.onServer : c.onFile);
        EXPECT_EQ(Rows(db, s), Rows(db, PlainJet(s, "Kayitno")));
    }
}

// A trigram index (the file's contains index, the server's of the folded names) is offered a
// pattern only where three characters in a row of which it makes trigrams narrow it: one or two
// characters, punctuation on the server, and a pattern whose wildcards leave no such run are read
// otherwise (the list of names, the term's position, LIKE as its function), the contains search
// and the starts-with alike.
TEST_F(EverySearch, OffersATrigramIndexOnlyWhatItsTrigramsNarrow) {
    const auto offered = [](const std::string& sql) {
        if (!testing::OnPostgres()) return sql.find(" MATCH ") != std::string::npos;
        for (const char* like :
             {"(\"kayit\".\"adsoy\") COLLATE \"C\" LIKE", "(\"kayit\".\"adsoy\") COLLATE \"C\" ~",
              "kv_ad.katla LIKE", "kv_ad.katla ~"})
            if (sql.find(like) != std::string::npos) return true;
        return false;
    };
    constexpr auto kContains = NameSearch::Match::Contains;
    constexpr auto kStarts = NameSearch::Match::StartsWith;
    // Whether the file's index (of any three characters) and the server's (of three letters or
    // digits) is offered the term; the file reads its index for a contains term without
    // wildcards alone.
    const struct {
        const char* typed;
        NameSearch::Match match;
        bool onFile, onServer;
    } cases[] = {
        {"ZEK", kContains, true, true},    {"YILMAZ", kContains, true, true},
        {"%", kContains, false, false},    {"-", kContains, false, false},
        {"(-)", kContains, true, false},   {"A.Ş", kContains, true, false},
        {"ZE", kContains, false, false},   {"Z?K", kContains, false, false},
        {"ZEK*İ", kContains, false, true}, {"%", kStarts, false, false},
        {"M", kStarts, false, false},      {"ALİ Y", kStarts, false, true},
        {"[!A]", kStarts, false, false},   {"#", kStarts, false, false},
    };
    for (const auto& c : cases) {
        NameSearch s = Search("adsoy", c.match, c.typed);
        s.order = {{"Kayitno", true}};
        s.limit = 250;
        const std::string sql = Recordset(folder_->Main(), s).TranslatedSql();
        EXPECT_EQ(offered(sql), testing::OnPostgres() ? c.onServer : c.onFile) << c.typed << "\n"
                                                                               << sql;
        // Walked on the server (not through the list of names), a comparison that no index is
        // offered reads the name folded as stored, not each record's name folded again.
        if (testing::OnPostgres() && !offered(sql) && sql.find("kv_ad") == std::string::npos)
            EXPECT_NE(sql.find("\"kayit\".\"katla_adsoy\""), std::string::npos) << c.typed << "\n"
                                                                                << sql;
        EXPECT_EQ(Rows(folder_->Main(), s), Rows(folder_->Main(), PlainJet(s, "Kayitno")))
            << c.typed;
    }
    // The serial number is held folded as stored on the server too: a pattern without a
    // literal start compares it.
    NameSearch serial = Search("SeriNo", kStarts, "?O");
    serial.order = {{"Kayitno", true}};
    serial.limit = 250;
    const std::string sql = Recordset(folder_->Main(), serial).TranslatedSql();
    if (testing::OnPostgres())
        EXPECT_NE(sql.find("\"kayit\".\"katla_serino\""), std::string::npos) << sql;
    EXPECT_EQ(Rows(folder_->Main(), serial), Rows(folder_->Main(), PlainJet(serial, "Kayitno")));
}

// The few places where a search is written for the engine's planner (docs/ARCHITECTURE.md lists
// each with its time with and without it): each stays in the statement it is written for.
TEST_F(EverySearch, KeepsTheSpellingsWrittenForThePlanner) {
    NameSearch shortWalk = Search("adsoy", NameSearch::Match::Contains, "A");
    shortWalk.order = {{"SeriNo", false}};
    shortWalk.limit = 250;
    NameSearch finder = Search("adsoy", NameSearch::Match::Contains, "A");
    finder.columns = {"Gelyer", "adsoy", "Adres"};
    finder.grouped = true;
    finder.limit = 200;
    NameSearch punctuation = Search("adsoy", NameSearch::Match::Contains, "(-)");
    punctuation.order = {{"Kayitno", true}};
    punctuation.limit = 250;
    NameSearch byName = Search("adsoy", NameSearch::Match::Contains, "Z?K");
    byName.order = {{"adsoy", false}};
    byName.limit = 250;
    NameSearch start = Search("Gelyer", NameSearch::Match::StartsWith, "MÜ");
    start.order = {{"Kayitno", true}};
    start.limit = 250;
    NameSearch noName = Search("adsoy", NameSearch::Match::Contains, "ÇÖ");
    noName.order = {{"Kayitno", true}};
    noName.limit = 250;
    NameSearch leftOut = Search("Gelyer", NameSearch::Match::StartsWith, "[!BM]");
    leftOut.order = {{"Kayitno", true}};
    NameSearch unclosed = Search("SeriNo", NameSearch::Match::StartsWith, "[");
    unclosed.order = {{"Kayitno", true}};
    struct Case {
        const NameSearch& search;
        const char* onFile;    // what the file's statement holds ("" nothing asked)
        const char* onServer;  // what the server's holds
        const char* notOnServer = "";
    };
    const Case cases[] = {
        // A term too short for trigrams: compared by its position, and its first keys taken
        // from the index of the order that holds the name.
        {shortWalk, "", "strpos(", ""},
        {shortWalk, "", "\"kayitno\" IN (SELECT ", ""},
        // The names of the list, each with its records, fenced; the folded test after the
        // fence, where the column's trigram index is not offered for each name.
        {byName, "", "= kv_ad.ad OFFSET 0) AS \"kayit\" WHERE ", ""},
        {byName, "", "ORDER BY kv_ad.ad", ""},
        {punctuation, "", "AS kv_ad CROSS JOIN LATERAL (SELECT * FROM \"kayit\" WHERE ", ""},
        // The grouped walk: its first pairs taken apart, their records fenced and found by
        // the pair's index with a Null compared as a value.
        {finder, "", "(SELECT DISTINCT ", ""},
        {finder, "", "LIMIT 200) AS kv_p CROSS JOIN LATERAL", ""},
        {finder, "", "OFFSET 0) AS \"kayit\"", ""},
        {finder, "", "IS NULL AND kv_p.kv_g1 IS NULL))", "IS NOT DISTINCT FROM"},
        // The key, never Null, ordered as its index gives it read backwards.
        {punctuation, "", "\"kayitno\" DESC", "DESC NULLS"},
        // A starts-with walked in another order: the range of the folded texts kept from the
        // file's index ("+"); on the server the column's range left out, the keys taken first.
        {start, "+TRFOLD(", "\"kayitno\" IN (SELECT ", "\"gelyer\" >="},
        // A term that no name holds: the file reads the names first, not every record.
        {noName, " AS kv_ad CROSS JOIN ", ""},
        // A set left out read as the ranges around it, on the file the last one closed above
        // at the end of the folded texts.
        {leftOut, "OR TRFOLD(\"Kayit\".\"Gelyer\") >= ?6 AND TRFOLD(\"Kayit\".\"Gelyer\") < ?7)",
         ""},
        // A pattern that matches no text reads no record.
        {unclosed, " WHERE 0", " WHERE false"},
    };
    folder_->Exec("ANALYZE");
    const Database& db = folder_->Main();
    for (const Case& c : cases) {
        const std::string sql = Recordset(db, c.search).TranslatedSql();
        const char* held = testing::OnPostgres() ? c.onServer : c.onFile;
        EXPECT_NE(sql.find(held), std::string::npos) << held << "\n" << sql;
        if (testing::OnPostgres() && *c.notOnServer) {
            EXPECT_EQ(sql.find(c.notOnServer), std::string::npos) << sql;
        }
        EXPECT_EQ(Rows(db, c.search), Rows(db, PlainJet(c.search, "Kayitno")));
    }
}

// The part pickers' name search of one and two letters (on a server through the index of the
// pieces of the folded names): Turkish letters in either case, a pair across a space, Nulls,
// common and missing pieces, in the name's order with the pickers' limit and without one.
TEST(PartNameSearch, GivesThePlainLikesRowsForShortTerms) {
    testing::ProgramFolder folder;
    const Database& db = folder.Main();
    folder.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
        "INSERT INTO Parca (parcakodu, parcaadi) SELECT 'P' || i, CASE i % 7 WHEN 0 THEN "
        "'DOĞAN KART ' || i WHEN 1 THEN 'ışık sensörü' WHEN 2 THEN 'IŞIK SENSÖRÜ ' || i WHEN 3 "
        "THEN NULL WHEN 4 THEN 'İNCE KABLO' WHEN 5 THEN 'Kapak ' || (i % 11) ELSE 'ÇAĞ A' END "
        "FROM n;");
    for (const char* typed : {"a", "ğa", "GA", "ı", "I", "i", "İ", "şı", "g a", "xq", "ö", ""}) {
        for (const long limit : {200L, 0L}) {
            NameSearch s;
            s.table = "Parca";
            s.columns = {"parcaid", "parcakodu", "parcaadi"};
            s.column = "parcaadi";
            s.match = NameSearch::Match::Contains;
            s.term = typed;
            s.order = {{"parcaadi", false}};
            s.limit = limit;
            const std::string plain = PlainJet(s, "parcaid");
            SCOPED_TRACE(plain);
            EXPECT_EQ(Rows(db, s), Rows(db, plain));
        }
    }
}

// Turkish letters in either case, texts with an apostrophe, Nulls and empty texts; the term
// read letter for letter or with its wildcards acting.
class NameSearches : public ::testing::Test {
  protected:
    testing::ProgramFolder folder;
    const Database& db = folder.Main();

    void Add(const char* name) {
        auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
        rs.AddNew();
        if (name) rs.Set("adsoy", name);
        rs.Update();
    }
    std::vector<std::string> Found(const std::string& typed,
                                   NameSearch::Match match = NameSearch::Match::Contains,
                                   NameSearch::Wildcards wildcards = NameSearch::Wildcards::Act) {
        NameSearch s = Search("adsoy", match, typed);
        s.columns = {"Kayitno"};
        s.wildcards = wildcards;
        std::vector<std::string> out;
        for (const std::string& row : Rows(db, s)) out.push_back(row.substr(0, row.size() - 1));
        return out;
    }
};

TEST_F(NameSearches, FindWhatTheLikeFindsWithTurkishCase) {
    const char* const names[] = {"IŞIK ELEKTRİK", "İSTANBUL BEYAZ EŞYA",
                                 "ışıl",          "Işıklar",
                                 "KALİ",          "ALİ",
                                 "I\u0307NCE",    "ali can",
                                 "O'NEIL",        "ISIK",
                                 nullptr,         "",
                                 "A*B",           "AXB"};
    for (const char* name : names) Add(name);
    const struct {
        const char* typed;
        NameSearch::Match match;
        NameSearch::Wildcards wildcards;
        std::vector<std::string> rows;
    } cases[] = {
        {"ışı", NameSearch::Match::Contains, NameSearch::Wildcards::Act, {"1", "3", "4"}},
        {"stan", NameSearch::Match::Contains, NameSearch::Wildcards::Act, {"2"}},
        {"ALİ", NameSearch::Match::Contains, NameSearch::Wildcards::Act, {"5", "6", "8"}},
        {"ali", NameSearch::Match::Contains, NameSearch::Wildcards::Act, {"5", "6", "8"}},
        {"o'ne", NameSearch::Match::Contains, NameSearch::Wildcards::Act, {"9"}},
        {"ıs", NameSearch::Match::Contains, NameSearch::Wildcards::Act, {"10"}},
        {"zzz", NameSearch::Match::Contains, NameSearch::Wildcards::Act, {}},
        {"elektrik", NameSearch::Match::Contains, NameSearch::Wildcards::Act, {"1"}},
        {"",
         NameSearch::Match::Contains,
         NameSearch::Wildcards::Act,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "13", "14"}},
        {"ışı", NameSearch::Match::StartsWith, NameSearch::Wildcards::Act, {"1", "3", "4"}},
        {"i", NameSearch::Match::StartsWith, NameSearch::Wildcards::Act, {"2"}},
        {"A*B", NameSearch::Match::StartsWith, NameSearch::Wildcards::Act, {"13", "14"}},
        {"A*B", NameSearch::Match::StartsWith, NameSearch::Wildcards::Literal, {"13"}},
        {"*", NameSearch::Match::Contains, NameSearch::Wildcards::Literal, {"13"}},
        {"[", NameSearch::Match::Contains, NameSearch::Wildcards::Literal, {}},
        {"[", NameSearch::Match::Contains, NameSearch::Wildcards::Act, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.typed, c.match, c.wildcards), c.rows)
            << c.typed << " " << static_cast<int>(c.match) << static_cast<int>(c.wildcards);
}

// Punctuation, which holds no trigram, and patterns that no index reads as they stand (a leading
// set or '#', a set of one character, punctuation after a start, a leading wildcard): every box
// finds the records that Jet's LIKE matches, whatever range or way the engine reads them by, in
// the key's order and in the column's own.
TEST_F(NameSearches, FindWhatTheLikeFindsForPunctuationAndWildcards) {
    const char* const texts[] = {
        "A.Ş. (MERKEZ)", "O'NEIL-KAYA", "%50 İNDİRİM", "_ALT_", "5*123", "5-12", "5?9", "-5",
        "#1 BAYİ",       "1A",          "50",          "ZZ",    "z-",    "[5]",  "",    nullptr};
    std::vector<std::pair<std::string, const char*>> stored;  // the key, the text
    for (const char* text : texts) {
        auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
        rs.AddNew();
        for (const char* column : {"adsoy", "Gelyer", "Ceptel", "SeriNo"})
            if (text) rs.Set(column, text);
        rs.Update();
        stored.emplace_back(std::to_string(stored.size() + 1), text);
    }
    for (const char* column : {"adsoy", "Gelyer", "Ceptel", "SeriNo"})
        for (const auto match : {NameSearch::Match::Contains, NameSearch::Match::StartsWith})
            for (const auto wildcards :
                 {NameSearch::Wildcards::Act, NameSearch::Wildcards::Literal})
                for (const char* typed :
                     {"%",    "_",  "-",   ".",    "(-)",     "A.Ş",   "'",   "#",   "#1",
                      "[!A]", "?A", "*A",  "5*",   "5?",      "5#",    "5*1", "[5]", "[A-C]",
                      "z-",   "[",  "%50", "[!5]", "[!A-CZ]", "5[!-]", "[!]"})
                    for (const char* order : {"Kayitno", column}) {
                        NameSearch s = Search(column, match, typed);
                        s.columns = {"Kayitno"};
                        s.wildcards = wildcards;
                        s.order = {{order, std::string(order) == "Kayitno"}};
                        s.limit = 200;
                        std::vector<std::string> expected;
                        for (const auto& [key, text] : stored)
                            if (text && JetLike(text, SearchPattern(s)))
                                expected.push_back(key + "|");
                        std::vector<std::string> found = Rows(db, s);
                        std::ranges::sort(found);
                        std::ranges::sort(expected);
                        EXPECT_EQ(found, expected)
                            << column << " " << typed << " " << static_cast<int>(match)
                            << static_cast<int>(wildcards) << " " << order;
                    }
}

// The customer finder shows a group of records whose texts differ only in case in the spelling of
// its record with the least key, for a term the contains index looks up and for one it cannot.
// The first records are changed afterwards, which moves them behind the others on a server.
TEST_F(NameSearches, AGroupShowsItsRecordWithTheLeastKey) {
    auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
    for (const auto& [place, name, address] :
         {std::array<const char*, 3>{"MÜŞTERİ", "YILMAZ AHMET", "ANKARA"},
          {"müşteri", "Yılmaz Ahmet", "ankara"},
          {"Müşteri", "yılmaz ahmet", "Ankara"},
          {"DEMİR", "Ahmet Yılmaz", "x"},
          {"demir", "AHMET YILMAZ", "X"}}) {
        rs.AddNew();
        rs.Set("Gelyer", place);
        rs.Set("adsoy", name);
        rs.Set("Adres", address);
        rs.Update();
    }
    folder.Exec("UPDATE Kayit SET Durumu = 'TAMAMLANDI' WHERE Kayitno IN (1, 4)");
    for (const char* term : {"YILMAZ", "Y"}) {
        NameSearch finder = Search("adsoy", NameSearch::Match::Contains, term);
        finder.columns = {"Gelyer", "adsoy", "Adres", "Ceptel"};
        finder.grouped = true;
        finder.limit = 200;
        EXPECT_EQ(Rows(db, finder), (std::vector<std::string>{"DEMİR|Ahmet Yılmaz|x||",
                                                              "MÜŞTERİ|YILMAZ AHMET|ANKARA||"}))
            << term;
    }
}

TEST_F(NameSearches, FollowEveryWrite) {
    Add("MEHMET YILMAZ");
    Add("AYŞE KAYA");
    EXPECT_EQ(Found("yılm"), std::vector<std::string>{"1"});
    EXPECT_EQ(Found("yı"), std::vector<std::string>{"1"});

    auto rs = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 1");
    rs.Edit();
    rs.Set("adsoy", "MEHMET DEMİR");
    rs.Update();
    EXPECT_TRUE(Found("yılm").empty());
    EXPECT_TRUE(Found("yı").empty());
    EXPECT_EQ(Found("demi"), std::vector<std::string>{"1"});

    auto del = db.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 2");
    del.Delete();
    EXPECT_TRUE(Found("kaya").empty());
    EXPECT_TRUE(Found("ka").empty());
}

TEST_F(NameSearches, FindPartsAndDealersByName) {
    folder.Exec(
        "INSERT INTO Parca (parcaadi) VALUES ('MOTOR KÖMÜRÜ'), ('KAPAK');"
        "INSERT INTO musteri (mstrkod, mstrunvan) VALUES ('S', 'ÇİFTÇİ TİCARET'), "
        "('X', 'ÇİFTÇİ LTD');");
    NameSearch parts;
    parts.table = "Parca";
    parts.columns = {"parcaadi"};
    parts.column = "parcaadi";
    parts.term = "kömü";
    EXPECT_EQ(Rows(db, parts), std::vector<std::string>{"MOTOR KÖMÜRÜ|"});
    NameSearch dealers;
    dealers.table = "musteri";
    dealers.columns = {"mstrunvan"};
    dealers.column = "mstrunvan";
    dealers.term = "çiftç";
    dealers.condition = "mstrkod='S'";
    EXPECT_EQ(Rows(db, dealers), std::vector<std::string>{"ÇİFTÇİ TİCARET|"});
}

TEST(ContainsTerm, WhatTheIndexCanLookFor) {
    const struct {
        const char* pattern;
        const char* term;  // nullptr: none the index can look up
    } cases[] = {
        {"*IŞI*", "ışı"},
        {"*ışı*", "ışı"},
        {"*STAN*", "stan"},
        {"*AL[İ]*", "ali"},
        {"*[*]AB*", "*ab"},
        {"*O'N*", "o'n"},
        {"*(-)*", "(-)"},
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
}

// The file's contains index makes a trigram of any three characters, the server's of three
// letters or digits of a word.
TEST(PatternTrigramsNarrow, ThreeCharactersInARowOfWhichTheIndexMakesTrigrams) {
    const struct {
        const char* pattern;
        bool everyCharacter, lettersAndDigits;
    } cases[] = {
        {"*ABC*", true, true},        {"ÇĞÜ*", true, true},    {"*1A2*", true, true},
        {"*AB*", false, false},       {"*A.Ş*", true, false},  {"*%%%*", true, false},
        {"*(-)*", true, false},       {"*O'N*", true, false},  {"*A?C*", false, false},
        {"*AB#*", false, false},      {"*A[B]C*", true, true}, {"*A[BC]D*", false, false},
        {"A*A*A*A*A*", false, false}, {"[*]AB*", true, false}, {"*", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatternTrigramsNarrow(c.pattern, Trigrams::EveryCharacter), c.everyCharacter)
            << c.pattern;
        EXPECT_EQ(PatternTrigramsNarrow(c.pattern, Trigrams::LettersAndDigits), c.lettersAndDigits)
            << c.pattern;
    }
}

// The ranges of the folded texts that a starts-with reads through the index of the folded text:
// its literal start, a set as the span of its characters, a set left out as the ranges around
// its characters (the start itself outside them, as the set needs a character); the end of a
// range a well-formed text. Exact where they hold the pattern's matches alone, so that they
// count them.
TEST(FoldedPrefixRanges, HoldEveryFoldedTextThePatternMatches) {
    const struct {
        const char* pattern;
        std::vector<FoldedRange> ranges;
        bool exact;
    } cases[] = {
        {"AB*", {{"ab", "ac"}}, true},
        {"İ*", {{"i", "j"}}, true},
        {"IŞ*", {{"ış", "ı\u0160"}}, true},
        {"A[*]*", {{"a*", "a+"}}, true},
        {"A[B]C*", {{"abc", "abd"}}, true},
        // The next character after one whose last UTF-8 byte is the highest a character ends
        // with, and after the last before the surrogates.
        {"ÿ*", {{"ÿ", "Ā"}}, true},
        {"\uD7FF*", {{"\uD7FF", "\uE000"}}, true},
        {"#*", {{"0", ":"}}, true},
        {"A#*", {{"a0", "a:"}}, true},
        {"A[BC]*", {{"ab", "ad"}}, true},
        {"[A-CD]*", {{"a", "e"}}, true},
        {"A[CX-Z]*", {{"ac", "a{"}}, false},
        {"[ÇŞ]*", {{"ç", "\u0160"}}, false},
        {"[!1]*", {{"", "1", true}, {"2", ""}}, true},
        {"A[!1]*", {{"a", "a1", true}, {"a2", "b"}}, true},
        {"[!XA-C]*", {{"", "a", true}, {"d", "x"}, {"y", ""}}, true},
        {"[!A-CB]*", {{"", "a", true}, {"d", ""}}, true},
        {"[!İ]*", {{"", "i", true}, {"j", ""}}, true},
        {"A[!]*", {{"a", "b", true}}, true},
        {"A[!\U0010FFFF]*", {{"a", "a\U0010FFFF", true}}, true},
        // More than the matches: a pattern that goes on after the ranges, or ends without '*'.
        {"#1*", {{"0", ":"}}, false},
        {"[!1]?*", {{"", "1", true}, {"2", ""}}, false},
        {"A?B*", {{"a", "b"}}, false},
        {"A[]B*", {{"a", "b"}}, false},
        {"AB", {{"ab", "ac"}}, false},
        {"A\xFF*", {{"a\uFFFD", "a\uFFFE"}}, false},
        {"*", {}, false},
        {"*AB*", {}, false},
        {"*[!1]", {}, false},
        {"?A*", {}, false},
        {"[C-A]*", {}, false},
        {"[!C-A]*", {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FoldedPrefixRanges(c.pattern), c.ranges) << c.pattern;
        EXPECT_EQ(PrefixRangesExact(c.pattern), c.exact) << c.pattern;
    }
}

// The list as "spellings|count" rows, the spellings of a name in their alphabetical order (the
// name itself is written as any of them).
std::vector<std::string> NameList(const Database& db) {
    std::vector<std::string> out;
    for (const std::string& row : test::FoldedRows(
             db, "SELECT katla || '|' || sayi FROM adlar_Kayit_adsoy WHERE sayi > 0 ORDER BY ad")) {
        std::vector<std::string> spellings;
        std::string count;
        std::size_t at = 1;
        for (std::size_t next; (next = row.find('\x01', at)) != std::string::npos; at = next + 1)
            spellings.push_back(row.substr(at, next - at));
        std::sort(spellings.begin(), spellings.end());
        std::string line;
        for (const std::string& s : spellings) line += s + "/";
        out.push_back(line + row.substr(at));
    }
    return out;
}

// Names that fold alike or only look alike (I with a combining dot above is İ to the collation
// but folds to ı and the dot), short ones, Nulls.
const char* const kNames[] = {"ALİ YILMAZ", "ali yılmaz",  "AYŞE KAYA",  "ZEYNEP ÖZER",
                              "IŞIK ÜNAL",  "ışıl yıldız", "I\u0307NCE", "İNCE",
                              "MEHMET X",   "ÇAĞLA ŞEN",   "ZEKİ YÜCE",  "O'NEIL",
                              "AB",         "Y",           "ALİ",        nullptr};

void AddNames(const testing::ProgramFolder& folder) {
    for (const char* name : kNames)
        folder.Exec(name ? "INSERT INTO Kayit (adsoy) VALUES ('" + SqlText(name) + "')"
                         : std::string("INSERT INTO Kayit (adsoy) VALUES (NULL)"));
}

TEST(NameList, HoldsEachNameOnceWithItsSpellingsAndCountWhateverIsWritten) {
    if (testing::OnPostgres()) GTEST_SKIP() << "the server's list: pg_name_search_test";
    testing::ProgramFolder folder;
    const Database& db = folder.Main();
    AddNames(folder);
    EXPECT_EQ(test::FoldedRows(db,
                               "SELECT sayi, replace(katla, char(1), '/') FROM adlar_Kayit_adsoy "
                               "WHERE ad IN ('ALİ YILMAZ', 'İNCE')"),
              (std::vector<std::string>{"2|/ali yılmaz/|", "2|/ı\u0307nce/ince/|"}));

    // Renamed, deleted, set to Null, and written in another case: the counts follow.
    folder.Exec(
        "UPDATE Kayit SET adsoy = 'AYŞE DEMİR' WHERE adsoy = 'AYŞE KAYA';"
        "DELETE FROM Kayit WHERE adsoy = 'O''NEIL';"
        "UPDATE Kayit SET adsoy = NULL WHERE adsoy = 'AB';"
        "UPDATE Kayit SET adsoy = 'Ali Yilmaz' WHERE adsoy = 'ali yılmaz' COLLATE BINARY;");
    EXPECT_EQ(test::FoldedRows(db,
                               "SELECT ad FROM adlar_Kayit_adsoy WHERE sayi > 0 AND ad IN "
                               "('AYŞE KAYA', 'O''NEIL', 'AB')"),
              std::vector<std::string>{});
    EXPECT_EQ(test::FoldedRows(db,
                               "SELECT sayi, replace(katla, char(1), '/') FROM adlar_Kayit_adsoy "
                               "WHERE ad IN ('ALİ YILMAZ', 'ALİ YİLMAZ', 'AYŞE DEMİR')"),
              (std::vector<std::string>{"1|/ali yılmaz/|", "1|/ali yilmaz/|", "1|/ayşe demir/|"}));

    // A file that had the names before the list came is given the same list at its step.
    testing::ProgramFolder old;
    old.Exec(
        "DROP TABLE adlar_Kayit_adsoy; DROP TRIGGER adlar_Kayit_adsoy_ekle;"
        "DROP TRIGGER adlar_Kayit_adsoy_sil; DROP TRIGGER adlar_Kayit_adsoy_degis;"
        "DROP INDEX Kayit_acik_adsoy; DROP INDEX Kayit_Geltar_adsoy; DROP INDEX "
        "Kayit_SeriNo_adsoy;"
        "DROP TRIGGER tbluser_degsay; ALTER TABLE tbluser DROP COLUMN degsay;"
        "PRAGMA user_version = 15;");
    AddNames(old);
    ApplySchemaSteps(old.Main(), MainFileSteps());
    testing::ProgramFolder made;
    AddNames(made);
    EXPECT_EQ(NameList(old.Main()), NameList(made.Main()));
    EXPECT_EQ(NameList(made.Main()).size(), 13u);
}

}  // namespace
}  // namespace kavorin::db
