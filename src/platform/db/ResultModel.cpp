/*
 * Makes a grid's rows in one of two ways: it copies every cell text of a recordset into a flat
 * vector, row after row, or it keeps a RowStream opened on a translated query and asks it for
 * cells. Whether rows_ is set tells which way a model was made, and each accessor branches on
 * that.
 */
#include "platform/db/ResultModel.h"

#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Internal.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowStream.h"

namespace kavorin::db {

ResultModel ResultModel::FromRecordset(Recordset& rs) {
    ResultModel m;
    const int n = rs.FieldCount();
    m.columns_.reserve(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) m.columns_.push_back(rs.FieldName(c));
    // Reserves RecordCount() times the column count: 50 records of 4 fields reserve 200 texts.
    m.cells_.reserve(static_cast<std::size_t>(rs.RecordCount()) * static_cast<std::size_t>(n));
    for (; !rs.Eof(); rs.MoveNext())
        for (int c = 0; c < n; ++c) m.cells_.push_back(rs.Value(c).Text());
    return m;
}

ResultModel ResultModel::Open(const Database& db, const ListQuery& query, CountAfter after) {
    // An empty filter: the stream keeps every row it reads.
    return Open(db, query, after, {});
}

ResultModel ResultModel::Open(const Database& db, const ListQuery& query, RowFilter keep) {
    // A filtered stream is counted as it is read, never by a later count statement.
    return Open(db, query, CountAfter::No, std::move(keep));
}

ResultModel ResultModel::Open(const Database& db, const ListQuery& query, CountAfter after,
                              RowFilter keep) {
    // Fails before the connection is touched when the database is not open.
    db.RequireOpen();
    const std::shared_ptr<Connection>& conn = db.connection();
    ResultModel m;
    auto rows =
        RowStream::Open(conn, TranslateOn(*conn, query), kFirstRows, after, std::move(keep));
    const int n = rows->ColumnCount();
    m.columns_.reserve(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) m.columns_.push_back(rows->ColumnName(c));
    m.rows_ = std::move(rows);
    return m;
}

int ResultModel::RowCount() const {
    if (rows_) return static_cast<int>(rows_->RowCount());
    // Flat cells over the column count, so 12 cells in 3 columns give 4 rows. With no columns no
    // cells were stored, so dividing by 1 gives 0.
    return static_cast<int>(cells_.size() / (columns_.empty() ? 1 : columns_.size()));
}

bool ResultModel::Counted() const {
    // A model copied from a recordset holds all its rows, so it is always counted.
    return !rows_ || rows_->Counted();
}

bool ResultModel::Grows() const {
    return rows_ && rows_->Filtered();
}

std::string ResultModel::Cell(int row, int col) const {
    return std::string(CellView(row, col));
}

std::string_view ResultModel::CellView(int row, int col) const {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColumnCount())
        throw std::out_of_range("ResultModel::Cell");
    if (rows_) return rows_->Shown(row, col);
    // Row-major: row 2, column 1 of 3 columns is cell 7.
    return cells_[static_cast<std::size_t>(row) * columns_.size() + static_cast<std::size_t>(col)];
}

bool ResultModel::ReadAhead(long rows) const {
    return rows_ && rows_->ReadMore(rows);
}

const DbError* ResultModel::CutShort() const {
    // Only a stream can be cut short, so a copied model always gives null.
    return rows_ && rows_->Failure() ? &*rows_->Failure() : nullptr;
}

int ResultModel::RowsHeld() const {
    // A copied model holds every row it counts.
    return rows_ ? static_cast<int>(rows_->RowsRead()) : RowCount();
}

void ResultModel::Clear() {
    columns_.clear();
    cells_.clear();
    rows_.reset();
}

}  // namespace kavorin::db
