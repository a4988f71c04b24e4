#pragma once
// A data file with a damaged page, as a bad sector leaves it: the first bytes of a table's root
// page overwritten. What the write-ahead log held is put into the file first, so that the damage
// is what every connection reads next.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kavorin::testing {

inline void DamageTable(const std::filesystem::path& file, const std::string& table) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       ("SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                        "sqlite_schema WHERE name = '" +
                        table + "'")
                           .c_str(),
                       -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << table;
    const long offset = (sqlite3_column_int(st, 0) - 1L) * sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(offset);
    const std::string garbage(64, '\xFF');
    out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

}  // namespace kavorin::testing
