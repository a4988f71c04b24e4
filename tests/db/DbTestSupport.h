#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/TurkishText.h"

namespace kavorin::db::test {

// A fresh database file in a temporary folder, removed afterwards.
class TempDb : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("kv_db_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        db = Database::Create(dir_ / "test.db");
    }
    void TearDown() override {
        db.Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    Database db;
};

// Every row of an SQLite text run on plain SQLite, each column folded ("a|b|"): rows that differ
// only in letter case are one group, or tie in the order, and either may show.
inline std::vector<std::string> FoldedRows(const Database& db, const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(kavorin::db::SqliteHandleOf(db), sql.c_str(), -1, &st, nullptr),
              SQLITE_OK)
        << sql << "\n"
        << sqlite3_errmsg(kavorin::db::SqliteHandleOf(db));
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            row += (t ? TurkishFold(t) : "(null)") + "|";
        }
        out.push_back(row);
    }
    sqlite3_finalize(st);
    return out;
}

// A pattern and the range of texts expected of it: its low and high ends, or nullptr for none.
struct RangeCase {
    const char* pattern;
    const char* low;
    const char* high;
};

// Checks the range `rangeOf` gives each case's pattern (an optional of a struct with `low` and
// `high`).
template <class RangeOf>
void ExpectRanges(std::span<const RangeCase> cases, RangeOf rangeOf) {
    for (const RangeCase& c : cases) {
        const auto range = rangeOf(c.pattern);
        if (!c.low) {
            EXPECT_FALSE(range) << c.pattern;
            continue;
        }
        ASSERT_TRUE(range) << c.pattern;
        EXPECT_EQ(range->low, c.low) << c.pattern;
        EXPECT_EQ(range->high, c.high) << c.pattern;
    }
}

}  // namespace kavorin::db::test
