#pragma once
// The export button of the list and report screens: the grid's rows from its title row and its
// columns from the first visible one, as an Excel workbook when the options ask for Excel, else as
// a CSV file with the options' separator; the hourglass shows while it is written.

namespace kavorin::forms {
class FlexGrid;
class Form;
}  // namespace kavorin::forms

namespace kavorin::program {

void ExportGrid(forms::Form& screen, const forms::FlexGrid& grid);

}  // namespace kavorin::program
