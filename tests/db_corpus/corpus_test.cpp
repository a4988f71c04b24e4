// Runs every SELECT text the screens build (tests/db_corpus/selects.txt, made by
// collect_selects.py) against the program's schema on a small fixture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaSteps.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("KAVORIN_SOURCE_DIR");
    return dir ? dir : ".";
}

std::vector<std::string> LoadCorpus() {
    std::vector<std::string> lines;
    std::ifstream in(SourceDir() / "tests/db_corpus/selects.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool HasTable(const Database& db, const std::string& table) {
    if (db.OnServer())
        return db.OpenRecordset("SELECT to_regclass('" + table + "') IS NOT NULL").Value(0).Bool();
    auto rs = db.OpenRecordset("SELECT Count(*) FROM sqlite_master WHERE type='table' AND name='" +
                               table + "' COLLATE NOCASE");
    return rs.Integer(0) > 0;
}

// The two databases made from the schema, with a few service records: SQLite files, or on the
// server when `server` is set.
class Fixture {
  public:
    explicit Fixture(bool server = false) {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("kv_corpus_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        const auto make = [&](const char* file) {
            return server ? testing::CreateTestData(dir_ / file) : Database::Create(dir_ / file);
        };
        const std::string schema = server ? "data/schema/pg/" : "data/schema/";
        main = make("PRODATA.mdb");
        sms = make("SMSDATA.MDB");
        main.ExecuteScript(ReadFile(SourceDir() / (schema + "prodata.sql")));
        sms.ExecuteScript(ReadFile(SourceDir() / (schema + "smsdata.sql")));
        ApplySchemaSteps(main, MainFileSteps());
        ApplySchemaSteps(sms, SmsFileSteps());
        if (HasTable(main, "Kayit")) FillKayit();
    }
    ~Fixture() {
        main.Close();
        sms.Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const Database& For(const std::string& table) const {
        return table == "tblsmsdata" ? sms : main;
    }

    Database main, sms;

  private:
    void FillKayit() {
        struct Row {
            const char *adsoy, *durumu, *geltar, *onarbittar, *gelyer, *serino;
            double kalan, toplam;
        };
        const Row rows[] = {
            {"ALİ VELİ", "TEKNİK SERVİSTE", "05.01.2024", "", "MÜŞTERİ", "AB123", 0, 100},
            {"ayşe kaya", "TAMAMLANDI", "20.01.2024", "25.01.2024", "DEMİR TİCARET", "ab999", 50,
             250},
            {"MEHMET ALİOĞLU", "TESLİM EDİLECEK", "01.02.2024", "11.02.2024", "demir ticaret",
             "XY1", 80.5, 80.5},
            {"İBRAHİM IŞIK", "TEKNİK SERVİSTE", "30.12.2023", "", "MÜŞTERİ", "AB124", 0, -1},
        };
        auto rs = main.OpenRecordset("SELECT * FROM Kayit WHERE Kayitno = 0");
        for (const auto& r : rows) {
            rs.AddNew();
            rs.Set("adsoy", r.adsoy);
            rs.Set("Durumu", r.durumu);
            rs.SetDate("Geltar", r.geltar);
            rs.SetDate("Onarbittar", r.onarbittar);
            rs.Set("Gelyer", r.gelyer);
            rs.Set("SeriNo", r.serino);
            rs.Set("kalan", r.kalan);
            rs.Set("toplam", r.toplam < 0 ? Value() : Value(r.toplam));
            rs.Update();
        }
    }
    std::filesystem::path dir_;
};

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

// The same rows in the same order on the server as in the files (in any order where the
// statement names none).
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
    if (sql.find("ORDER BY") == std::string::npos) {
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
    }
    EXPECT_EQ(got, expected) << sql;
}

INSTANTIATE_TEST_SUITE_P(Selects, Corpus, ::testing::ValuesIn(LoadCorpus()));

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
        {"SELECT DISTINCT(Gelyer) FROM Kayit WHERE kalan > 0", {"DEMİR TİCARET"}},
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
