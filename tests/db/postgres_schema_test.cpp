// The data on a PostgreSQL server against the SQLite files: the same tables, columns and
// indexes after the set-up and every schema step, and one Turkish fold on both engines. Run in
// the PostgreSQL pass of the tests only (the SQLite side is made here as well).

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unicode/utf8.h>

#include "platform/AsciiCase.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/TurkishText.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

using testing::CreateTestData;
using testing::OnPostgres;

std::set<std::string> Column0(const Database& db, const std::string& sql) {
    std::set<std::string> out;
    for (auto rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
        out.insert(AsciiLower(rs.Text(0)));
    return out;
}

// "table.column" of every column, the indexes (a contains index of SQLite is a table of its own),
// of one data file.
struct Shape {
    std::set<std::string> tables, columns, indexes;
};

// The search structures of the main SQLite file alone: none (the contains indexes, tables in
// the file, are compared with the server's trigram indexes of the same names).
const std::set<std::string> kSqliteOnlyTables = {};
// The server's own indexes of its list of the customer names: the trigrams and the pieces of one
// and two characters of the spellings, where the file's search reads the list whole; the names
// with the place of arrival, from which the server's finder reads the places of the names found
// without reading their records. The parts' name in order and the folded code: the server sorts
// by the Turkish order far more slowly than the file, and counts a starts-with of the code only
// from the folded code's statistics. The open records in the order of the record number: the
// server walked every record for a term few open records hold. Every record and the on-site
// records in that order: the file's table is in that order itself. A delivery form's records in
// the order of the status with the delivery date: the server read the detailed query of a form by
// status through a cursor walking every record of each status.
const std::set<std::string> kServerOnlyIndexes = {
    "adlar_kayit_adsoy_ikililer", "adlar_kayit_adsoy_katla",
    "kayit_adsoy_gelyer",         "parca_parcaadi",
    "katla_parca_parcakodu",      "ikili_parca_parcaadi",
    "kayit_acik_kayitno",         "kayit_kayitno_katla",
    "kayit_gseveservis_kayitno",  "kayit_teslimsekli_durumu",
    "kayit_kayitno_serino"};

Shape SqliteShape(const Database& db, const std::set<std::string>& sqliteOnly) {
    Shape s;
    s.tables = Column0(db,
                       "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                       "'sqlite*' AND name NOT LIKE 'ara[_]*' AND name NOT LIKE 'kv[_]*'");
    for (const std::string& t : sqliteOnly) EXPECT_EQ(s.tables.erase(t), 1u) << t;
    for (const std::string& t : s.tables)
        for (const std::string& c : Column0(db, "SELECT name FROM pragma_table_info('" + t + "')"))
            s.columns.insert(t + "." + c);
    s.indexes = Column0(db,
                        "SELECT name FROM sqlite_schema WHERE (type = 'index' AND name NOT LIKE "
                        "'sqlite_autoindex*') OR (type = 'table' AND sql LIKE 'CREATE VIRTUAL*')");
    return s;
}

// The pieces of one and two characters of each name's spellings, which that index holds; the
// customer's name folded as stored, which the server's walk of a name pattern compares where
// the file compares the name folded in C.
const std::set<std::string> kServerOnlyColumns = {"adlar_kayit_adsoy.ikililer",
                                                  "kayit.katla_adsoy", "kayit.katla_serino"};

Shape PostgresShape(const Database& db, const std::set<std::string>& serverOnly,
                    const std::set<std::string>& serverOnlyColumns) {
    Shape s;
    s.tables = Column0(db,
                       "SELECT tablename FROM pg_tables WHERE schemaname = current_schema() AND "
                       "tablename NOT LIKE 'kv[_]*'");
    s.columns = Column0(db,
                        "SELECT table_name || '.' || column_name FROM information_schema.columns "
                        "WHERE table_schema = current_schema() AND table_name NOT LIKE 'kv[_]*' "
                        "AND column_name <> 'kv_anahtar'");
    s.indexes = Column0(db,
                        "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND "
                        "indexname NOT LIKE '*[_]pkey' AND indexname NOT LIKE '*[_]key'");
    for (const std::string& i : serverOnly) EXPECT_EQ(s.indexes.erase(i), 1u) << i;
    for (const std::string& c : serverOnlyColumns) EXPECT_EQ(s.columns.erase(c), 1u) << c;
    return s;
}

class PostgresSchema : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!OnPostgres()) GTEST_SKIP() << "the PostgreSQL pass compares the two engines";
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("kv_pgs_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // A main data file made by the set-up and every step, as an SQLite file and on the server.
    std::pair<Database, Database> MainFiles(const std::string& name) const {
        const std::string root = testing::SourceRoot().string() + "/data/schema/";
        Database lite = Database::Create(dir_ / (name + ".db"));
        lite.RunSqliteScript(testing::ReadText(root + "prodata.sql"));
        ApplySchemaSteps(lite, MainFileSteps());
        Database server = CreateTestData(dir_ / (name + ".pg"));
        server.RunServerScript(testing::ReadText(root + "pg/prodata.sql"));
        ApplySchemaSteps(server, MainFileSteps());
        return {std::move(lite), std::move(server)};
    }

    std::filesystem::path dir_;
};

TEST_F(PostgresSchema, BothEnginesEndWithTheSameTablesColumnsAndIndexes) {
    struct File {
        const char* name;
        std::span<const SchemaStep> steps;
    };
    for (const File f : {File{"prodata", MainFileSteps()}, File{"smsdata", SmsFileSteps()}}) {
        ASSERT_EQ(PostgresSteps(f.steps).size(), f.steps.size())
            << f.name << ": every SQLite step needs its PostgreSQL step (SchemaStepsPg.cpp)";
        const std::string root = testing::SourceRoot().string() + "/data/schema/";
        const Database lite = Database::Create(dir_ / (std::string(f.name) + ".db"));
        lite.RunSqliteScript(testing::ReadText(root + f.name + ".sql"));
        ApplySchemaSteps(lite, f.steps);
        const Database server = CreateTestData(dir_ / (std::string(f.name) + ".pg"));
        server.RunServerScript(testing::ReadText(root + "pg/" + f.name + ".sql"));
        ApplySchemaSteps(server, f.steps);
        EXPECT_EQ(SchemaVersion(server), SchemaVersion(lite)) << f.name;

        const Shape a = SqliteShape(lite, std::string(f.name) == "prodata"
                                              ? kSqliteOnlyTables
                                              : std::set<std::string>{}),
                    b = std::string(f.name) == "prodata"
                            ? PostgresShape(server, kServerOnlyIndexes, kServerOnlyColumns)
                            : PostgresShape(server, {}, {});
        EXPECT_EQ(a.tables, b.tables) << f.name;
        EXPECT_EQ(a.columns, b.columns) << f.name;
        EXPECT_EQ(a.indexes, b.indexes) << f.name;
        // The rows the set-up and the steps leave (the printing defaults among them).
        if (std::string(f.name) == "prodata") {
            const char* settings = "SELECT genkod & '=' & gentan FROM tblgeneltan";
            const auto rows = Column0(lite, settings);
            EXPECT_GT(rows.size(), 200u);
            EXPECT_EQ(rows, Column0(server, settings));
        }
    }
}

TEST_F(PostgresSchema, TheChangeCountersRiseOnTheSameWritesOnBothEngines) {
    const auto [lite, server] = MainFiles("counters");
    // A field a card edits raises the counter; the stock count and the counter itself do not.
    const char* writes =
        "INSERT INTO Parca (parcaid, parcakodu, paradet) VALUES (1, 'P1', 5);"
        "INSERT INTO musteri (mstrno, mstrunvan) VALUES (1, 'YILDIZ');"
        "INSERT INTO Kasa (kasaid, kasatutar) VALUES (1, 10);"
        "UPDATE Parca SET parcaadi = 'KART' WHERE parcaid = 1;"
        "UPDATE Parca SET paradet = 4 WHERE parcaid = 1;"
        "UPDATE musteri SET mstrunvan = 'YILDIZ', mstrcep = '555' WHERE mstrno = 1;"
        "UPDATE musteri SET degsay = degsay WHERE mstrno = 1;"
        "UPDATE Kasa SET kasatutar = 12 WHERE kasaid = 1;"
        "UPDATE Kasa SET kasatutar = 13 WHERE kasaid = 1;";
    lite.RunSqliteScript(writes);
    server.RunServerScript(writes);
    for (const Database* db : {&lite, &server}) {
        EXPECT_EQ(db->OpenRecordset("SELECT degsay FROM Parca").Value(0).Integer(), 1);
        EXPECT_EQ(db->OpenRecordset("SELECT degsay FROM musteri").Value(0).Integer(), 1);
        EXPECT_EQ(db->OpenRecordset("SELECT degsay FROM Kasa").Value(0).Integer(), 2);
    }
}

TEST_F(PostgresSchema, NameSearchesGiveTheSameRowsWithoutTheFilesListOfNames) {
    // The SQLite file reads these through its list of names; the server, which has none, must
    // get the plain translation (a form that names the list would fail there).
    const auto [lite, server] = MainFiles("names");
    std::string rows;
    const char* names[] = {"YILMAZ ALİ", "yıldız ayşe", "IŞIK KAYA", "İNCE ÖMER", "ÜNAL AYŞE"};
    for (int i = 1; i <= 60; ++i)
        rows += "INSERT INTO Kayit (Kayitno, adsoy, Durumu, Geltar, SeriNo) VALUES (" +
                std::to_string(i) + ", '" + names[i % 5] + "', '" +
                (i % 4 ? "TAMAMLANDI" : "TEKNİK SERVİSTE") + "', '2024-0" +
                std::to_string(1 + i / 18) + "-" + std::to_string(10 + i % 18) + "', 'S" +
                std::to_string(100 - i) + "');";
    lite.RunSqliteScript(rows);
    server.RunServerScript(rows);
    const auto list = [](const Database& db, const std::string& sql) {
        std::vector<std::string> out;
        for (auto rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
            out.push_back(rs.Text(0) + "|" + rs.Text(1));
        return out;
    };
    for (const char* term : {"Y", "ı", "AYŞE", "i?E", "XQ"})
        for (const char* tail : {" ORDER BY adsoy", " ORDER BY Kayitno DESC", " ORDER BY Geltar",
                                 " AND Durumu <> 'TAMAMLANDI' ORDER BY SeriNo"}) {
            const std::string sql = std::string("SELECT TOP 7 adsoy, Geltar FROM Kayit WHERE ") +
                                    "adsoy LIKE '*" + term + "*'" + tail;
            SCOPED_TRACE(sql);
            EXPECT_EQ(list(server, sql), list(lite, sql));
        }
}

TEST_F(PostgresSchema, TheServerFoldsTextAsTheProgramDoes) {
    // Every character of the Basic Multilingual Plane and the Cherokee and Greek ones beyond,
    // in texts of 512, through trfold on the server and TurkishFold here.
    const Database server = CreateTestData(dir_ / "fold.pg");
    std::string text;
    int count = 0, differ = 0;
    const auto check = [&] {
        std::string quoted;
        for (const char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        auto rs = server.OpenRecordset("SELECT trfold('" + quoted + "')");
        if (rs.Text(0) != TurkishFold(text)) {
            ++differ;
            ADD_FAILURE() << "fold differs in: " << text.substr(0, 40);
        }
        text.clear();
        count = 0;
    };
    for (UChar32 c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        char buf[4];
        int32_t n = 0;
        U8_APPEND_UNSAFE(buf, n, c);
        text.append(buf, static_cast<std::size_t>(n));
        if (++count == 512) check();
        if (differ > 3) break;
    }
    if (!text.empty()) check();
}

}  // namespace
}  // namespace kavorin::db
