// The loadable extension gives a plain SQLite connection (the sqlite3 shell's) the collation
// and functions the data files and the program's queries need.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/ProgramFolder.h"

namespace kavorin::db {
namespace {

// Deleter for the connection handle; sqlite3_close_v2 accepts a null pointer, so a handle from a
// failed open is still released without harm.
struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

// Uses KAVORIN_BUILD_DIR when it is set and the working directory otherwise; the file name has no
// suffix because sqlite3_load_extension tries the platform's shared-library suffix itself.
std::filesystem::path ExtensionPath() {
    const char* build = std::getenv("KAVORIN_BUILD_DIR");
    return std::filesystem::path(build ? build : ".") / "kavorin_sqlite";
}

// Opens the file for reading and writing, creating it if absent; a failed open is only recorded as
// a test failure, and the handle SQLite may still have allocated is returned so that it gets
// closed.
Connection Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    return Connection(db);
}

// The first column of the first row as text; the error message when the query fails.
std::string Scalar(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return std::string("error: ") + sqlite3_errmsg(db);
    std::string out;
    // Only one step is taken: a statement that yields no row, such as a successful INSERT, returns
    // the empty text, and a NULL value returns the word NULL.
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const auto* t = sqlite3_column_text(st, 0);
        // The column text stays valid only until the statement is finalized, so it is copied into
        // out first.
        out = t ? reinterpret_cast<const char*>(t) : "NULL";
    } else if (rc != SQLITE_DONE) {
        out = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    return out;
}

// Extension loading is off on a new connection; this config call enables it for the C API only,
// not for the SQL load_extension() function. The error text is allocated by SQLite and freed with
// sqlite3_free, which accepts null.
bool Load(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_load_extension(db, ExtensionPath().c_str(), nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

TEST(SqliteExtension, APlainConnectionReadsTheDataFilesWithTurkishRules) {
    testing::ProgramFolder folder;
    const Connection db = Open(folder.MainDbPath());
    // Without the extension the file's text columns cannot be compared.
    EXPECT_EQ(Scalar(db.get(), "SELECT count(*) FROM tbluser WHERE usradsoy='ALİ';"),
              "error: no such collation sequence: TRNOCASE");
    // ASSERT stops the test here, so no case below runs against a connection that lacks the
    // extension.
    ASSERT_TRUE(Load(db.get()));
    // Success is the empty text, because Scalar returns nothing when the step ends with
    // SQLITE_DONE.
    ASSERT_EQ(Scalar(db.get(),
                     "INSERT INTO tbluser (usradsoy, usrsifre, usryetki, usraktif) "
                     "VALUES ('ışık', 'x', '0', 1);"),
              "");
    struct Case {
        const char* sql;
        const char* result;
    };
    // The patterns use '*' for any run, '#' for one digit and [!...] for a negated set. JETMINUS
    // counts days: from 2024-02-28 to 2024-03-15 is 1 day to the 29th plus 15 days, 16 in all.
    // Under TRNOCASE, Ç sorts after C and before D.
    for (const Case& c : {
             Case{"SELECT count(*) FROM tbluser WHERE usradsoy='IŞIK';", "1"},
             Case{"SELECT count(*) FROM tbluser WHERE usradsoy='ISIK';", "0"},
             Case{"SELECT 'istanbul' LIKE 'İST*';", "1"},
             Case{"SELECT 'Kadıköy' LIKE '*K[!ö]y';", "0"},
             Case{"SELECT 'A12' LIKE 'A##';", "1"},
             Case{"SELECT YEAR('2024-03-15') || '/' || MONTH('2024-03-15') || '/' || "
                  "DAY('2024-03-15');",
                  "2024/3/15"},
             Case{"SELECT JETMINUS('2024-03-15', '2024-02-28');", "16"},
             Case{"SELECT group_concat(x, ',') FROM (SELECT x FROM (SELECT 'Çay' AS x UNION "
                  "SELECT 'Cam' UNION SELECT 'Dal') ORDER BY x COLLATE TRNOCASE);",
                  "Cam,Çay,Dal"},
         }) {
        EXPECT_EQ(Scalar(db.get(), c.sql), c.result) << c.sql;
    }
}

}  // namespace
}  // namespace kavorin::db
