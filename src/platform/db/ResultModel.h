#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kavorin::db {

class Recordset;

// The rows of a query as a list grid shows them: column names and cell texts. A cell holds the
// one display conversion of the program: a date in short date form ("15.03.2024"), a time as
// stored ("14:30"), a number as plain regional text ("106,2"), Null as "".
class ResultModel {
  public:
    ResultModel() = default;
    // Reads every row of the recordset from its current position on.
    static ResultModel FromRecordset(Recordset& rs);

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    int RowCount() const {
        return static_cast<int>(cells_.size() / (columns_.empty() ? 1 : columns_.size()));
    }
    const std::vector<std::string>& Columns() const { return columns_; }
    const std::string& ColumnName(int col) const {
        return columns_.at(static_cast<std::size_t>(col));
    }
    const std::string& Cell(int row, int col) const;
    void Clear();

  private:
    std::vector<std::string> columns_;
    std::vector<std::string> cells_;  // row after row
};

}  // namespace kavorin::db
