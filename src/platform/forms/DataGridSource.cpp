#include "platform/forms/DataGridSource.h"

#include <utility>

#include "platform/db/DbError.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListCount.h"

namespace kavorin::forms {

namespace {

// One result of a data control, as it stood when the grid refreshed.
class ResultSource : public GridSource {
  public:
    explicit ResultSource(db::ResultModel rows) : rows_(std::move(rows)) {}
    int ColumnCount() const override { return rows_.ColumnCount(); }
    std::string ColumnName(int col) const override { return rows_.ColumnName(col); }
    int RowCount() const override { return rows_.RowCount(); }
    std::string CellText(int row, int col) const override { return rows_.Cell(row, col); }
    bool ReadAhead(int rows) const override { return rows_.ReadAhead(rows); }
    bool Counted() const override { return rows_.Counted(); }
    bool Grows() const override { return rows_.Grows(); }
    std::optional<GridCut> Cut() const override { return CutOf(rows_); }
    std::optional<std::string_view> KeptText(int row, int col) const override {
        return rows_.CellView(row, col);
    }

  private:
    db::ResultModel rows_;
};

}  // namespace

std::optional<GridCut> CutOf(const db::ResultModel& rows) {
    const db::DbError* failure = rows.CutShort();
    if (!failure) return std::nullopt;
    // Why it was cut, without what the failure would say of an action (a list read is none).
    return GridCut{rows.RowsHeld(), failure->Number(), failure->Cause()};
}

std::optional<GridCut> DataGridSource::Cut() const {
    return CutOf(data_.Result());
}

std::shared_ptr<const GridSource> DataGridSource::Snapshot() const {
    return std::make_shared<ResultSource>(data_.Result());
}

std::shared_ptr<GridSource> BindToData(FlexGrid& grid, db::DataControl& data) {
    auto source = std::make_shared<DataGridSource>(data);
    grid.BindTo(source);
    data.SetOnRefresh([&grid] { grid.Refresh(); });
    return source;
}

std::optional<db::DbError> TryGridQuery(FlexGrid& grid, db::DataControl& data) {
    try {
        data.Refresh();
        return std::nullopt;
    } catch (const db::DbError& e) {
        // The caller tells it; the grid is marked as not read, never shown as an empty list.
        grid.SetQueryFailed();
        return e;
    }
}

bool RunGridQuery(FlexGrid& grid, db::DataControl& data, ListQuery when) {
    const bool afterSave = grid.TakeQueryAfterSave() || when == ListQuery::AfterSave;
    const auto failure = TryGridQuery(grid, data);
    if (!failure) return true;
    // A failed search is told, not shown as a list without rows.
    grid.Owner().MsgBox(afterSave ? SavedButNotListedText(failure->Number(), failure->Description())
                                  : ErrorText(failure->Number(), failure->Description()),
                        vbExclamation);
    return false;
}

void QueueGridQuery(FlexGrid& grid, Timer& timer, db::DataControl& data, db::ListQuery query) {
    grid.SetRows(1);
    timer.SetEnabled(false);
    data.SetRecordSource(std::move(query));
    timer.SetEnabled(true);
}

void ReleaseBoundData(FlexGrid& grid, db::DataControl& data) {
    grid.Unbind();
    data.SetDatabase(db::Database());
    data.SetRecordSource("");
    try {
        data.Refresh();
    } catch (const db::DbError&) {
        // The control has no database any more: this only empties it, nothing is read or lost.
    }
}

}  // namespace kavorin::forms
