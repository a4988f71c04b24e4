#pragma once
// A list grid bound to a data control: the grid shows the rows of the control's last result and
// fills itself again after every Refresh().

#include <memory>
#include <optional>
#include <string>

#include "platform/db/DataControl.h"
#include "platform/forms/FlexGrid.h"

namespace kavorin::forms {

class Timer;

// The rows of a data control as a bound grid shows them.
class DataGridSource : public GridSource {
  public:
    explicit DataGridSource(const db::DataControl& data) : data_(data) {}
    int ColumnCount() const override { return data_.Result().ColumnCount(); }
    std::string ColumnName(int col) const override { return data_.Result().ColumnName(col); }
    int RowCount() const override { return data_.Result().RowCount(); }
    std::string CellText(int row, int col) const override { return data_.Result().Cell(row, col); }
    bool ReadAhead(int rows) const override { return data_.Result().ReadAhead(rows); }
    bool Counted() const override { return data_.Result().Counted(); }
    std::optional<GridCut> Cut() const override;
    // The rows of the last result, kept (they share the read rows; no text is made yet).
    std::shared_ptr<const GridSource> Snapshot() const override;

  private:
    const db::DataControl& data_;
};

// Binds the grid to the data control and lets every Refresh() of the control fill the grid.
// Returns the source the grid now shows.
std::shared_ptr<GridSource> BindToData(FlexGrid& grid, db::DataControl& data);

// The cut of a result whose rest could not be read (ResultModel::CutShort).
std::optional<GridCut> CutOf(const db::ResultModel& rows);

// When a list's query runs: after a save, a failure of the list is told as a save that was done
// and a list that was not read again.
enum class ListQuery { Plain, AfterSave };

// Runs the control's record source (the bound grid fills); a query that fails leaves the grid its
// header row only, marked as failed (FlexGrid::SetQueryFailed), and shows the failure ("Hata No",
// "Açıklama", exclamation icon) on the grid's screen. Returns whether the query ran.
// A grid marked by MarkQueryAfterSave runs its query as after a save.
bool RunGridQuery(FlexGrid& grid, db::DataControl& data, ListQuery when = ListQuery::Plain);
// The same without the message: the failure, for a screen that tells several queries' failures
// as one.
std::optional<db::DbError> TryGridQuery(FlexGrid& grid, db::DataControl& data);

// A search text changed: the grid keeps its header row only, the control takes the new query and
// the one-shot timer starts its wait again (its tick runs the query).
void QueueGridQuery(FlexGrid& grid, Timer& timer, db::DataControl& data, db::ListQuery query);

// Lets go of the data: the grid keeps the cells it shows, the control drops its database, its
// record source and its rows (a failure while doing so is ignored).
void ReleaseBoundData(FlexGrid& grid, db::DataControl& data);

}  // namespace kavorin::forms
