#include "platform/db/ResultModel.h"

#include <stdexcept>

#include "platform/db/Recordset.h"

namespace kavorin::db {

ResultModel ResultModel::FromRecordset(Recordset& rs) {
    ResultModel m;
    const int n = rs.FieldCount();
    m.columns_.reserve(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) m.columns_.push_back(rs.FieldName(c));
    m.cells_.reserve(static_cast<std::size_t>(rs.RecordCount()) * static_cast<std::size_t>(n));
    for (; !rs.Eof(); rs.MoveNext())
        for (int c = 0; c < n; ++c) m.cells_.push_back(rs.Value(c).Text());
    return m;
}

const std::string& ResultModel::Cell(int row, int col) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColumnCount())
        throw std::out_of_range("ResultModel::Cell");
    return cells_[static_cast<std::size_t>(row) * columns_.size() + static_cast<std::size_t>(col)];
}

void ResultModel::Clear() {
    columns_.clear();
    cells_.clear();
}

}  // namespace kavorin::db
