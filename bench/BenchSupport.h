#pragma once
// What the benchmarks share: the set-up's SQL of a data file, and the ways a list's rows are read
// (as a bound grid gets them, every text of a result, and plain SQLite on the layer's own text).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/db/DataControl.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/ResultModel.h"
#include "platform/db/SqliteEngine.h"

namespace kavorin::bench {

// The bench's data file, made on first use.
using DbOf = db::Database& (*)();

// The set-up's SQL of a data file ("prodata.sql", "smsdata.sql") in data/schema of the source
// folder: the one the environment's KAVORIN_SOURCE_DIR names, else the one the bench was built
// from.
inline std::string SchemaSql(const std::string& file) {
    const char* src = std::getenv("KAVORIN_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(src ? src : KAVORIN_SOURCE_DIR) / "data" / "schema" /
                     file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The list as a bound grid gets it: the data control runs the query, then every cell's text is
// read.
inline void BoundGrid(benchmark::State& state, DbOf db, const db::ListQuery& query) {
    db::DataControl data(db());
    data.SetRecordSource(query);
    long rows = 0;
    for (auto _ : state) {
        data.Refresh();
        const auto& result = data.Result();
        long cells = 0;
        for (int r = 0; r < result.RowCount(); ++r)
            for (int c = 0; c < result.ColumnCount(); ++c)
                cells += static_cast<long>(result.Cell(r, c).size());
        benchmark::DoNotOptimize(cells);
        rows = result.RowCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The result opened with the text of every cell made, as a grid copies them.
inline void WholeResult(benchmark::State& state, DbOf db, const std::string& jet) {
    long rows = 0;
    for (auto _ : state) {
        const db::ResultModel result = db::ResultModel::Open(db(), jet);
        rows = result.RowCount();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < result.ColumnCount(); ++c)
                benchmark::DoNotOptimize(result.Cell(r, c));
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Steps an SQLite text on plain SQLite, reading every column of every row as text; the length of
// all the texts read. `rows` (when given) gets the number of rows.
inline long StepAsText(sqlite3* handle, const std::string& sql, long* rows = nullptr) {
    long cells = 0, n = 0;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr);
    const int columns = sqlite3_column_count(st);
    for (; sqlite3_step(st) == SQLITE_ROW; ++n)
        for (int c = 0; c < columns; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            cells += t ? static_cast<long>(std::strlen(reinterpret_cast<const char*>(t))) : 0;
        }
    sqlite3_finalize(st);
    if (rows) *rows = n;
    return cells;
}

// Plain SQLite stepping the layer's own translation of the text, every column read as text.
inline void RawSqlite(benchmark::State& state, DbOf db, const std::string& jet) {
    const std::string sql = db::Recordset(db(), jet, db::Recordset::ReadOnly{}).TranslatedSql();
    long rows = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(StepAsText(kavorin::db::SqliteHandleOf(db()), sql, &rows));
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace kavorin::bench
