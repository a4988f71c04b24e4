#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"

namespace kavorin::db {

class Database;
class Recordset;
class RowStream;

// Whether a list's rows are counted before its first rows are given (the count known from the
// start) or after them, when more are first read (RowStream.h).
enum class CountAfter { No, Yes };

// A row of a list's query as it is read, before the list keeps it.
class ReadRow {
  public:
    // A cell as the grid shows it; good until the next call.
    virtual std::string_view Text(int col) const = 0;

  protected:
    ~ReadRow() = default;
};

// Which rows a list keeps of those its query gives, asked of each row as it is read, in the
// query's order (so a filter may compare a row with those before it). A list read through one
// finds its rows as it reads them: until it is read whole, its number of rows is the rows found.
using RowFilter = std::function<bool(const ReadRow& row)>;

// The rows of a query as a list grid shows them: column names and cell texts. A cell holds the
// one display conversion of the program: a date in short date form ("15.03.2024"), a time as
// stored ("14:30"), a number as plain regional text ("106,2"), Null as "".
//
// Made by Open(), it keeps the rows as the engine gives them (read-only) and makes a cell's text
// when it is asked for. Open() reads only the first rows of a long result and knows how many
// there are; the others are read when a cell of theirs is asked for, by ReadAhead(), or before
// anything else runs on the same connection. Made from a recordset, it copies the texts.
class ResultModel {
  public:
    ResultModel() = default;
    // Reads every row of the recordset from its current position on.
    static ResultModel FromRecordset(Recordset& rs);
    // Runs a Jet SELECT text, or a search, read-only and keeps its rows.
    static ResultModel Open(const Database& db, const ListQuery& query,
                            CountAfter after = CountAfter::No);
    // The same keeping only the rows `keep` takes (RowFilter).
    static ResultModel Open(const Database& db, const ListQuery& query, RowFilter keep);
    // The rows Open() reads at once: more than a list shows on one screen.
    static constexpr long kFirstRows = 100;

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    // The rows of the result; of one counted after its first rows, the rows read until it is
    // counted (Counted()).
    int RowCount() const;
    bool Counted() const;
    // Whether its rows are found as they are read (a RowFilter's): RowCount() grows until
    // Counted().
    bool Grows() const;
    const std::vector<std::string>& Columns() const { return columns_; }
    const std::string& ColumnName(int col) const {
        return columns_.at(static_cast<std::size_t>(col));
    }
    std::string Cell(int row, int col) const;
    // The same where the model keeps it, good while this model lives (or, for rows read in
    // pieces, a copy of it).
    std::string_view CellView(int row, int col) const;
    // Reads up to `rows` more rows of the query; returns whether rows remain to be read.
    bool ReadAhead(long rows) const;
    // The failure that cut the rows short while the rest of the query was read (a lost
    // connection), and the rows held then (the first RowsHeld() rows; the others read as "").
    // Nothing while the rows are whole or still being read.
    const DbError* CutShort() const;
    int RowsHeld() const;
    void Clear();

  private:
    static ResultModel Open(const Database& db, const ListQuery& query, CountAfter after,
                            RowFilter keep);
    std::vector<std::string> columns_;
    std::vector<std::string> cells_;   // row after row (copied from a recordset)
    std::shared_ptr<RowStream> rows_;  // or the rows themselves
};

}  // namespace kavorin::db
