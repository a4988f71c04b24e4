/*
 * Applies a table of GridColumn entries to a FlexGrid: widths when the screen opens, headers and
 * alignments into row 0 after a fill, each first growing the grid so every entry has a column.
 */
#include "platform/forms/GridColumns.h"

#include "platform/forms/FlexGrid.h"

namespace kavorin::forms {

namespace {

void EnsureColumns(FlexGrid& grid, std::size_t count) {
    // Only grows: a grid with more columns than the table keeps its extra ones.
    if (grid.Cols() < static_cast<int>(count)) grid.SetCols(static_cast<int>(count));
}

}  // namespace

void SetColumnWidths(FlexGrid& grid, std::span<const GridColumn> columns) {
    EnsureColumns(grid, columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        grid.SetColWidth(static_cast<int>(c), columns[c].width);
}

void SetColumnHeaders(FlexGrid& grid, std::span<const GridColumn> columns) {
    EnsureColumns(grid, columns.size());
    // A grid with no rows has no header row, so alignments are skipped too.
    if (grid.Rows() < 1) return;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        grid.SetTextMatrix(0, col, columns[c].header);
        if (columns[c].align >= 0) grid.SetColAlignment(col, columns[c].align);
    }
}

}  // namespace kavorin::forms
