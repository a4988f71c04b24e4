#pragma once
// The columns of a list grid as data: header, width and alignment of each column, in order.
//
//   constexpr forms::GridColumn kColumns[] = {
//       {"", 0}, {"MARKA", 2200, forms::flexAlignLeftCenter}, {"SERİ NO", 2800, ...}};
//   forms::SetColumnWidths(Grid1, kColumns);   // once, when the screen opens
//   forms::SetColumnHeaders(Grid1, kColumns);  // after every fill of a bound grid

#include <span>
#include <string_view>

namespace kavorin::forms {

class FlexGrid;

// One column: its header text, its width in twips (0 hides it) and the alignment of its cells
// (flexAlign...; -1 leaves the grid's own).
struct GridColumn {
    std::string_view header;
    int width = 0;
    int align = -1;
};

// Gives the grid at least as many columns as the table, and each column its width.
void SetColumnWidths(FlexGrid& grid, std::span<const GridColumn> columns);
// Gives the grid at least as many columns as the table, writes each header into the first row
// (when the grid has one) and sets the alignments that the table gives.
void SetColumnHeaders(FlexGrid& grid, std::span<const GridColumn> columns);

}  // namespace kavorin::forms
