// The data on a PostgreSQL server against the SQLite files: the same tables, columns and
// indexes after the set-up and every schema step, and one Turkish fold on both engines. Run in
// the PostgreSQL pass of the tests only (the SQLite side is made here as well).

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include <unicode/utf8.h>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaSteps.h"
#include "platform/db/TurkishText.h"
#include "support/TestEngine.h"

namespace kavorin::db {
namespace {

using testing::CreateTestData;
using testing::OnPostgres;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::set<std::string> Column0(const Database& db, const std::string& sql) {
    std::set<std::string> out;
    for (auto rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext()) out.insert(Lower(rs.Text(0)));
    return out;
}

// "table.column" of every column, the indexes (a contains index of SQLite is a table of its own),
// of one data file.
struct Shape {
    std::set<std::string> tables, columns, indexes;
};

Shape SqliteShape(const Database& db) {
    Shape s;
    s.tables = Column0(db,
                       "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                       "'sqlite*' AND name NOT LIKE 'ara[_]*'");
    for (const std::string& t : s.tables)
        for (const std::string& c : Column0(db, "SELECT name FROM pragma_table_info('" + t + "')"))
            s.columns.insert(t + "." + c);
    s.indexes = Column0(db,
                        "SELECT name FROM sqlite_schema WHERE (type = 'index' AND name NOT LIKE "
                        "'sqlite_autoindex*') OR (type = 'table' AND sql LIKE 'CREATE VIRTUAL*')");
    return s;
}

Shape PostgresShape(const Database& db) {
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
        lite.ExecuteScript(testing::ReadText(root + f.name + ".sql"));
        ApplySchemaSteps(lite, f.steps);
        const Database server = CreateTestData(dir_ / (std::string(f.name) + ".pg"));
        server.ExecuteScript(testing::ReadText(root + "pg/" + f.name + ".sql"));
        ApplySchemaSteps(server, f.steps);
        EXPECT_EQ(SchemaVersion(server), SchemaVersion(lite)) << f.name;

        const Shape a = SqliteShape(lite), b = PostgresShape(server);
        EXPECT_EQ(a.tables, b.tables) << f.name;
        EXPECT_EQ(a.columns, b.columns) << f.name;
        EXPECT_EQ(a.indexes, b.indexes) << f.name;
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
